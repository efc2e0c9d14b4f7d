#include "platform/services/WebClient.h"

#include "platform/engine/core/World.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <mutex>

namespace overmatch {

struct WebClient::Transfer {
    std::shared_ptr<WebRequest> request;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

std::size_t Append(char* data, std::size_t size, std::size_t count, void* text) {
    static_cast<std::string*>(text)->append(data, size * count);
    return size * count;
}

long Milliseconds(double seconds) { return static_cast<long>(std::clamp(seconds, 0.001, 86400.0) * 1000.0); }

}  // namespace

WebClient::~WebClient() {
    if (world_) world_->RemoveFrameService(*this);
    for (auto& [easy, transfer] : transfers_) {
        curl_multi_remove_handle(Multi(multi_), easy);
        curl_easy_cleanup(easy);
        transfer->request->Fail("the web client closed before the answer came");
    }
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

WebClient& WebClient::In(World& world) {
    auto& client = world.State<WebClient>();
    if (!client.world_) {
        client.world_ = &world;
        world.AddFrameService(client);
    }
    return client;
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (!multi_) multi_ = curl_multi_init();
    CURL* easy = curl_easy_init();
    if (!multi_ || !easy) {
        if (easy) curl_easy_cleanup(easy);
        request->Fail("the web client could not start a transfer");
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(settings.totalTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request->text_);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "overmatch");
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        request->Fail("the web client could not start a transfer");
        return request;
    }
    transfers_.emplace(easy, std::move(transfer));
    return request;
}

void WebClient::WaitForActivity(double seconds) {
    if (transfers_.empty()) return;
    curl_multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(Milliseconds(seconds)), nullptr);
}

std::string WebClient::AddressProblem(std::string_view address) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (!url) return "out of memory";
    const CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0);
    return code == CURLUE_OK ? "" : curl_url_strerror(code);
}

std::string WebClient::EscapeQueryValue(std::string_view value) {
    std::string escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~')
            escaped += c;
        else
            escaped += fmt::format("%{:02X}", byte);
    }
    return escaped;
}

void WebClient::OnFrame(World&) {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg == CURLMSG_DONE)
            Finish(message->easy_handle, static_cast<int>(message->data.result));
    }
}

void WebClient::Finish(void* easy, int result) {
    const auto found = transfers_.find(easy);
    if (found == transfers_.end()) return;
    const std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers_.erase(found);
    WebRequest& request = *transfer->request;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request.responseCode_);
    curl_multi_remove_handle(Multi(multi_), easy);
    curl_easy_cleanup(easy);
    const auto code = static_cast<CURLcode>(result);
    if (code != CURLE_OK) {
        request.Fail(transfer->error[0] != '\0' ? std::string(transfer->error)
                                                : std::string(curl_easy_strerror(code)));
    } else if (request.responseCode_ >= 400) {
        request.Fail(fmt::format("the answer's status is {}", request.responseCode_));
    } else {
        request.Complete();
    }
}

}  // namespace overmatch
