#pragma once
// A long-running engine operation (a progressive scene load, a web request) that routines can
// await. Progress rises from 0 to 1; `isDone` is set once, with `error` empty on success.

#include <memory>
#include <string>

namespace overmatch {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && error_.empty(); }
    const std::string& error() const { return error_; }

    // A scene load holds at 0.9 until activation is allowed (it is by default).
    bool allowSceneActivation = true;

    void SetProgress(float p) { progress_ = p; }
    void Complete() {
        progress_ = 1.0f;
        done_ = true;
    }
    void Fail(std::string error) {
        error_ = error.empty() ? "failed" : std::move(error);
        done_ = true;
    }

private:
    float progress_ = 0.0f;
    bool done_ = false;
    std::string error_;
};

}  // namespace overmatch
