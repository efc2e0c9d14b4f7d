#pragma once
// Keys and named input buttons that went down this frame. The host (or a test) presses them
// between frames; the next frame sees them, and they are gone after it.

#include <set>
#include <string>
#include <string_view>

namespace overmatch {

class Input {
public:
    // Goes down in the next frame.
    void Press(std::string name) { queued_.insert(std::move(name)); }
    bool GetKeyDown(std::string_view name) const { return down_.count(std::string(name)) > 0; }
    bool GetButtonDown(std::string_view name) const { return GetKeyDown(name); }

    void BeginFrame() {
        down_ = std::move(queued_);
        queued_.clear();
    }

private:
    std::set<std::string> queued_;
    std::set<std::string> down_;
};

}  // namespace overmatch
