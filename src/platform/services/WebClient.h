#pragma once
// The web client of one world, as program-run state: WebClient::In(world). Transfers run on
// libcurl's multi interface, which the frame loop drives without blocking: each frame sends and
// reads what the sockets allow and completes the requests that have finished, so a routine
// awaiting one goes on in that frame's routine phase. Nothing runs on another thread.
//
// Every request has a connect and a total time-out; only http and https are spoken and
// redirects are not followed, so an address is fetched as it was given or not at all.

#include "platform/engine/core/FrameService.h"
#include "platform/services/WebRequest.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace overmatch {

class World;

class WebClient final : public FrameService {
public:
    struct Settings {
        double connectTimeoutSeconds = 10;
        double totalTimeoutSeconds = 30;
    };

    WebClient() = default;
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The world's client, registered with its frame loop on first use.
    static WebClient& In(World& world);

    Settings settings;

    // Starts a GET of `url`; the request is done in a later frame. An address libcurl refuses
    // fails at once.
    std::shared_ptr<WebRequest> Get(std::string url);
    std::size_t pendingCount() const { return transfers_.size(); }
    // Blocks until a pending transfer has something to do or `seconds` have passed, so a loop
    // of frames that only waits for the network does not spin. Returns at once with none pending.
    void WaitForActivity(double seconds);

    // RFC 3986's escaping of a query value: every byte but the unreserved letters, digits and
    // "-._~" as %XX, so a space is "%20" and "&", "=", "+" cannot end the value.
    static std::string EscapeQueryValue(std::string_view value);
    // Why the library would not take `address` as a URL (a bad port, an unclosed bracket, ...);
    // empty when it would.
    static std::string AddressProblem(std::string_view address);

    void OnFrame(World& world) override;

private:
    struct Transfer;

    void Finish(void* easy, int result);

    World* world_ = nullptr;
    void* multi_ = nullptr;  // CURLM*, made with the first request
    std::map<void*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace overmatch
