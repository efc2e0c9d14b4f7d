#pragma once
// A person's wish that the time a command lets pass stop at the current frame (Ctrl-C during a
// `wait` or `until`): the console asks before each frame, and what the game did so far stays.

namespace overmatch {

class StopRequest {
public:
    virtual ~StopRequest() = default;
    // True once, for a stop asked for since the last Clear or Take.
    virtual bool Take() = 0;
    virtual void Clear() = 0;

protected:
    StopRequest() = default;
    StopRequest(const StopRequest&) = default;
    StopRequest& operator=(const StopRequest&) = default;
};

}  // namespace overmatch
