#pragma once
// One GET request of the web client, awaited by a routine like any engine operation. It is done
// once the answer has come in whole (`text()` holds its body) or the transfer failed: no
// connection, a time-out, a reset, or an answer whose status is 400 or more, `error()` saying which.

#include "platform/engine/core/AsyncOperation.h"

#include <string>

namespace overmatch {

class WebRequest final : public AsyncOperation {
public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    // 0 until an answer's status line has come.
    long responseCode() const { return responseCode_; }
    const std::string& text() const { return text_; }

private:
    friend class WebClient;

    std::string url_;
    long responseCode_ = 0;
    std::string text_;
};

}  // namespace overmatch
