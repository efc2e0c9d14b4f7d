#pragma once
// A local server that answers as the translation endpoint does, on a thread of its own, for the
// web client and the translation tool to talk to. Each request's raw target is kept in order;
// the answer is the test's to choose. By default it echoes: the one segment "<tl>:<q>".
//
// A stalled answer keeps its connection open without a byte until the server is destroyed,
// so the client's time-out is what ends it; that wait is the server thread's, never the test's.

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace overmatch::test {

class TranslationServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool stall = false;
    };
    // The decoded target and source text of a request.
    using Answer = std::function<Reply(const std::string& tl, const std::string& q)>;

    static Reply Echo(const std::string& tl, const std::string& q) {
        return {200, nlohmann::json::array(
                         {nlohmann::json::array({nlohmann::json::array({tl + ":" + q, q})}), nullptr, "en"})
                         .dump()};
    }

    explicit TranslationServer(Answer answer = Echo) : answer_(std::move(answer)) {
        server_.Get("/translate_a/single",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        Reply reply;
                        {
                            std::lock_guard lock(mutex_);
                            targets_.push_back(request.target);
                        }
                        reply = answer_(request.get_param_value("tl"), request.get_param_value("q"));
                        if (reply.stall) {
                            std::unique_lock lock(mutex_);
                            released_.wait(lock, [this] { return closing_; });
                            return;
                        }
                        response.status = reply.status;
                        response.set_content(reply.body, "application/json");
                    });
        // One request per connection, so that stopping never waits for an idle client to leave.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop that comes before the accept loop runs would be lost, and the loop never end.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~TranslationServer() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    TranslationServer(const TranslationServer&) = delete;
    TranslationServer& operator=(const TranslationServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Each request's path and query as they were sent.
    std::vector<std::string> targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }

private:
    Answer answer_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool closing_ = false;
    std::vector<std::string> targets_;
};

}  // namespace overmatch::test
