// The information dialog: its three overloads, what closing it hides, the caller's list that it
// shares and empties, and the notification each close raises.

#include "campaign/InfoDialoge.h"

#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Text.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

// Shows messages on a hand-built dialog and checks what is hidden when it closes. The fixture
// gives it a hidden panel with a text line and four active screens to serve as extras. A single
// object and a list are held in separate fields, which outlive later messages until HideDialoges
// hides them with the panel, forgets them and raises Closed. The calls made since the last close
// therefore decide together what the next close hides.
class InfoDialogeTest : public ::testing::Test {
protected:
    World world;
    InfoDialoge* dialog = nullptr;
    GameObject* panel = nullptr;
    std::vector<GameObject*> screens;  // "S0" ... "S3", active

    void SetUp() override {
        GameObject& root = world.CreateObject("Dialog");
        dialog = &root.AddComponent<InfoDialoge>();
        panel = &world.CreateObject("Panel", &root);
        // Starts hidden, so that a visible panel can only be the work of ShowInformation.
        panel->SetActive(false);
        dialog->infoDialogeMenu = panel;
        dialog->infoText = &world.CreateObject("Line", panel).AddComponent<Text>();
        for (int i = 0; i < 4; ++i) screens.push_back(&world.CreateObject("S" + std::to_string(i)));
    }
    std::string line() const { return dialog->infoText->text; }
    // The flags follow the order of the screens: the first is S0, the last S3.
    std::vector<bool> ScreensActive() const {
        std::vector<bool> active;
        for (GameObject* s : screens) active.push_back(s->activeSelf());
        return active;
    }
};

TEST_F(InfoDialogeTest, AMessageWithoutExtrasKeepsTheEarlierMessagesObject) {
    dialog->ShowInformation("A", screens[0]);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(line(), "A");
    // No object is passed here, and S0 stays held from message A, which is why the close below
    // hides it.
    dialog->ShowInformation("B");
    EXPECT_EQ(line(), "B");
    dialog->HideDialoges();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(ScreensActive(), (std::vector<bool>{false, true, true, true}));
    // Closing forgets the extras: the next close hides only the panel.
    screens[0]->SetActive(true);
    dialog->ShowInformation("C");
    dialog->HideDialoges();
    EXPECT_EQ(ScreensActive(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(InfoDialogeTest, ClosingHidesTheCallersListInOrderAndEmptiesIt) {
    // The list is a shared handle: the dialog works on the caller's own list, so its emptying
    // shows through this variable.
    InfoDialoge::ObjectList list = InfoDialoge::MakeList({screens[0], screens[1], screens[2], screens[3]});
    dialog->ShowInformation("You Skipped the Level !", list);
    dialog->HideDialoges();
    EXPECT_EQ(ScreensActive(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(list->empty());
}

TEST_F(InfoDialogeTest, EachExtrasOverloadReplacesOnlyItsOwnField) {
    dialog->ShowInformation("first", screens[0]);
    dialog->ShowInformation("list", InfoDialoge::MakeList({screens[1]}));  // a temporary list
    dialog->ShowInformation("second", screens[2]);
    InfoDialoge::ObjectList later = InfoDialoge::MakeList({screens[3]});
    InfoDialoge::ObjectList replaced = InfoDialoge::MakeList({screens[1]});
    dialog->ShowInformation("replaced", replaced);
    dialog->ShowInformation("later", later);
    dialog->HideDialoges();
    EXPECT_EQ(line(), "later");
    // S2 took the place of S0 in the single field, and the list with S3 took the place of both
    // lists with S1. Just the last holder of each field is hidden.
    EXPECT_EQ(ScreensActive(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(replaced->size(), 1u);  // no longer the dialog's: left as it was
    EXPECT_TRUE(later->empty());
}

TEST_F(InfoDialogeTest, DestroyedExtrasAreSkippedAndAnEmptyMessageShowsAnEmptyLine) {
    // The temporary handle is gone after this call, yet S1 is hidden later, so the dialog must
    // keep the list alive itself.
    dialog->ShowInformation("", InfoDialoge::MakeList({screens[0], screens[1]}));
    dialog->ShowInformation("", screens[2]);
    world.Destroy(*screens[0]);
    world.Destroy(*screens[2]);
    // Lets the destruction take effect before the dialog closes.
    world.Step();
    EXPECT_EQ(line(), "");
    dialog->HideDialoges();
    // S1 stands behind the destroyed S0 in the list, so a dead entry must be passed over without
    // ending the walk. The destroyed screens themselves are not read again.
    EXPECT_FALSE(screens[1]->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
}

// A listener sees the dialog already closed, so it may show the next message at once.
TEST_F(InfoDialogeTest, EachCloseRaisesTheClosedNotificationAfterHidingEverything) {
    // Any component will do; Connect needs one as the listener, and Text has no other part here.
    Component& listener = world.CreateObject("Listener").AddComponent<Text>();
    std::vector<std::vector<bool>> seen;
    InfoDialoge::Closed(world).Connect(listener, [&] {
        std::vector<bool> active = ScreensActive();
        // The panel's flag goes last, after those of the four screens.
        active.push_back(panel->activeSelf());
        seen.push_back(active);
    });
    dialog->ShowInformation("A", InfoDialoge::MakeList({screens[0]}));
    dialog->HideDialoges();
    // Closing a dialog that is already closed notifies again. S0 is still hidden from the first
    // close, so both snapshots are equal.
    dialog->HideDialoges();
    EXPECT_EQ(seen, (std::vector<std::vector<bool>>{{false, true, true, true, false},
                                                    {false, true, true, true, false}}));
}

}  // namespace
}  // namespace overmatch
