#pragma once
// A handle to one listener of a Signal or an Event. The listener belongs to a component and
// ends by itself when that component is destroyed; Disconnect ends it sooner. The handle does
// not own the listener: dropping it changes nothing, and it may outlive the signal.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"

#include <memory>

namespace overmatch {

class Connection {
public:
    // What a signal keeps for each listener; shared with the handles to it.
    struct State {
        Ref<Component> owner;
        bool connected = true;

        bool Live() const { return connected && owner.IsValid(); }
    };

    Connection() = default;
    explicit Connection(std::weak_ptr<State> state) : state_(std::move(state)) {}

    // The listener is not called again, not even later in a raise that is under way.
    void Disconnect() {
        if (auto s = state_.lock()) s->connected = false;
    }
    bool IsConnected() const {
        auto s = state_.lock();
        return s && s->Live();
    }

private:
    std::weak_ptr<State> state_;
};

}  // namespace overmatch
