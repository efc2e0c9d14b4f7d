#pragma once
// A notification that components listen to: a shared "radial finished" kept in the world's
// ProgramState, or the code listeners of a widget's Event. Each listener belongs to a component
// and is never called once that component is destroyed.
//
// Raise walks the listeners connected when it began: one connected during the raise waits for
// the next raise, one disconnected during it is not called after its disconnection. Listeners
// may raise the signal again; each raise walks its own snapshot.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Connection.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace overmatch {

template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    // Listeners hold pointers into their owners; a copy would call them from two places.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection Connect(Component& owner, Listener listener) {
        Prune();
        auto entry = std::make_shared<Entry>();
        entry->owner = Ref<Component>(owner);
        entry->call = std::move(listener);
        entries_.push_back(entry);
        return Connection(entry);
    }

    void Raise(Args... args) {
        const auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->Live()) entry->call(args...);
        }
        Prune();
    }

    void DisconnectAll() {
        for (const auto& entry : entries_) entry->connected = false;
        entries_.clear();
    }

    // Listeners that a raise would call now.
    std::size_t listenerCount() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->Live(); }));
    }

private:
    struct Entry : Connection::State {
        Listener call;
    };

    void Prune() {
        std::erase_if(entries_, [](const auto& e) { return !e->Live(); });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace overmatch
