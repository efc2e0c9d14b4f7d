#pragma once
// `overmatch serve` run as a user runs it, as a child process on a free port (--port 0) with a
// profile of the test's own, and an HTTP client that talks to it. The port is read from the
// first line the program prints. The program is ended by a signal; one still running when
// the test ends is killed.

#include "platform/services/TempDirectory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace overmatch::test {

class ServedProgram {
public:
    ServedProgram(const TempDirectory& dir, const std::filesystem::path& web,
                  const std::vector<std::string>& extra = {})
        : profile_(dir / "profile.db"), errPath_(dir / "serve-stderr.txt") {
        std::vector<std::string> args{OVERMATCH_BINARY,
                                      "--profile",
                                      profile_.string(),
                                      "--content",
                                      OVERMATCH_SOURCE_DIR "/content",
                                      "serve",
                                      "--port",
                                      "0",
                                      "--web",
                                      web.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) {
            ADD_FAILURE() << "cannot make a pipe: " << std::strerror(errno);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        out_ = out[0];
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
            pid_ = -1;
            return;
        }
        firstLine_ = ReadLine();
        const std::string prefix = "Overmatch is at http://127.0.0.1:";
        if (!firstLine_.starts_with(prefix) || !firstLine_.ends_with("/")) {
            ADD_FAILURE() << "the first line is not the address: " << firstLine_ << "\n" << Errors();
            return;
        }
        port_ = std::stoi(firstLine_.substr(prefix.size()));
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        client_->set_read_timeout(90, 0);
    }

    ~ServedProgram() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (out_ >= 0) close(out_);
    }
    ServedProgram(const ServedProgram&) = delete;
    ServedProgram& operator=(const ServedProgram&) = delete;

    bool running() const { return client_ != nullptr; }
    int port() const { return port_; }
    const std::string& firstLine() const { return firstLine_; }
    const std::filesystem::path& profile() const { return profile_; }
    httplib::Client& client() { return *client_; }

    // The body of a GET /api/state.
    nlohmann::json State() {
        auto result = client_->Get("/api/state");
        if (!result || result->status != 200) {
            ADD_FAILURE() << "GET /api/state failed";
            return {};
        }
        return nlohmann::json::parse(result->body);
    }

    // POST /api/command with one line; the status and the body.
    std::pair<int, nlohmann::json> Command(const std::string& line) {
        auto result =
            client_->Post("/api/command", nlohmann::json{{"line", line}}.dump(), "application/json");
        if (!result) {
            ADD_FAILURE() << "POST /api/command " << line << " had no answer";
            return {0, {}};
        }
        return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
    }

    // Sends `signal` and waits for the program to end; its exit status, or minus the signal
    // that ended it.
    int EndWith(int signal) {
        kill(pid_, signal);
        return Wait();
    }

    // What the program printed after its first line, once it has ended.
    std::string RestOfOutput() {
        std::string rest;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(out_, buffer, sizeof buffer)) > 0) rest.append(buffer, static_cast<std::size_t>(n));
        return rest;
    }
    std::string Errors() const {
        std::ifstream in(errPath_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string ReadLine() {
        std::string line;
        char c = 0;
        while (read(out_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    int Wait() {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    std::filesystem::path profile_;
    std::filesystem::path errPath_;
    pid_t pid_ = -1;
    int out_ = -1;
    bool ended_ = false;
    std::string firstLine_;
    int port_ = 0;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace overmatch::test
