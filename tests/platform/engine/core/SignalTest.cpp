/*
 * Tests Signal and the Connection handles it returns. Listeners are connected with a component as
 * owner and are called by Raise in the order they were connected, until the handle is disconnected
 * or the owner is destroyed. The tests cover changes made during a raise, nested raises and a
 * handle that outlives its signal. What the listeners received is read back from a journal in the
 * fixture.
 */
#include "platform/engine/core/Signal.h"
#include "platform/engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using ::testing::ElementsAre;

struct Listener : Component {};

// A shared notification kept with the world's program-run state.
struct RadialStatics {
    Signal<int> finished;
};

class Signals : public ::testing::Test {
protected:
    Listener& MakeListener(const std::string& name) { return w.CreateObject(name).AddComponent<Listener>(); }
    // A listener that journals its label and the raised value.
    std::function<void(int)> Note(std::string label) {
        return [this, label](int v) { journal.push_back(label + " " + std::to_string(v)); };
    }

    std::vector<std::string> journal;
    World w;
    // Refers to state held by the world, so it must be declared after it.
    Signal<int>& finished = w.State<RadialStatics>().finished;
};

TEST_F(Signals, ConnectionEndsWhenItsOwnerIsDestroyed) {
    auto& gone = MakeListener("Gone");
    auto& kept = MakeListener("Kept");
    Connection goneConnection = finished.Connect(gone, Note("gone"));
    // The returned handle is dropped on purpose: letting go of it does not end the connection.
    finished.Connect(kept, Note("kept"));

    w.Destroy(gone.gameObject());
    finished.Raise(1);  // destruction waits for the end of the frame
    w.Step();
    finished.Raise(2);

    EXPECT_THAT(journal, ElementsAre("gone 1", "kept 1", "kept 2"));
    EXPECT_FALSE(goneConnection.IsConnected());
    EXPECT_EQ(finished.listenerCount(), 1u);
}

TEST_F(Signals, DisconnectedListenerIsNotCalledAndTheHandleMayOutliveTheSignal) {
    auto& owner = MakeListener("Owner");
    Connection c;
    {
        Signal<int> local;
        c = local.Connect(owner, Note("local"));
        EXPECT_TRUE(c.IsConnected());
        c.Disconnect();
        local.Raise(1);
        EXPECT_FALSE(c.IsConnected());
        // Connects again so that the handle is live when the signal goes out of scope; it must
        // then read as disconnected, and Disconnect must do nothing.
        c = local.Connect(owner, Note("again"));
    }
    EXPECT_FALSE(c.IsConnected());
    c.Disconnect();
    EXPECT_TRUE(journal.empty());
}

TEST_F(Signals, RaiseWalksTheListenersConnectedWhenItBegan) {
    auto& owner = MakeListener("Owner");
    Connection later;
    finished.Connect(owner, [&](int v) {
        journal.push_back("first " + std::to_string(v));
        if (v == 1) {
            later.Disconnect();
            finished.Connect(owner, Note("added"));
        }
    });
    later = finished.Connect(owner, Note("later"));
    finished.Connect(owner, Note("last"));

    finished.Raise(1);
    finished.Raise(2);
    // During the first raise "later" is cut off before its turn and "added" joins too late to be
    // called. The second raise reaches "added", after the older listeners.
    EXPECT_THAT(journal, ElementsAre("first 1", "last 1", "first 2", "last 2", "added 2"));
}

TEST_F(Signals, ListenerMayRaiseAgainAndDestroyItsOwnObject) {
    auto& owner = MakeListener("Owner");
    finished.Connect(owner, [&](int v) {
        journal.push_back("raised " + std::to_string(v));
        if (v < 3) finished.Raise(v + 1);
        // The nested calls return through here from 3 back to 1, so the owner is destroyed three
        // times over. It lives until the end of the frame, which keeps the running listener valid.
        w.Destroy(owner.gameObject());
    });
    finished.Raise(1);
    w.Step();
    finished.Raise(9);
    EXPECT_THAT(journal, ElementsAre("raised 1", "raised 2", "raised 3"));
}

}  // namespace
}  // namespace overmatch
