// The name dialog: what it shows when it opens and when, the refused empty name, a name of a
// single space, and the top bars that show a new name at once.

#include "menus/NameManager.h"

#include "menus/TopBarScript.h"
#include "platform/engine/core/World.h"
#include "platform/engine/media/AudioRecord.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Image.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/RecordingDevice.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

// Each test gets its own world with an in-memory profile and a dialog that has already opened by
// the end of SetUp. The menu behind it holds one visible and one hidden top bar, so a test can
// tell which bars a new name reaches at once.
class NameManagerTest : public ::testing::Test {
protected:
    World world;
    GameObject* dialog = nullptr;
    NameManager* manager = nullptr;
    GameObject* menu = nullptr;  // an open screen with a top bar behind the dialog
    RecordingDevice* device = nullptr;

    void SetUp() override {
        // The world takes ownership of the device, so only a raw pointer is kept for reading
        // vibrations; it must not be used after the world is gone.
        auto owned = std::make_unique<RecordingDevice>();
        device = owned.get();
        world.SetDevice(std::move(owned));
        // The store has to be in place before the first Prefs write, and "Agent" before the bars
        // and the dialog are built, because both show the stored name.
        world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
        Prefs(world).SetPlayerName("Agent");
        menu = &world.CreateObject("Menu");
        AddTopBar(*menu, "TopBar");
        // This bar is filled while still visible and hidden afterwards, so it holds "Agent" and
        // would reveal a refresh that also reached closed screens.
        GameObject& hidden = world.CreateObject("Hidden", menu);
        AddTopBar(hidden, "TopBar");
        hidden.SetActive(false);

        // The dialog is built detached so that attaching it, the last step, opens it with every
        // reference set. Attaching it earlier would open it half wired.
        GameObject& d = world.CreateDetached("NameDialog");
        dialog = &d;
        manager = &d.AddComponent<NameManager>();
        manager->namePanel = d;
        manager->nameText = &world.CreateDetached("Prompt", &d).AddComponent<Typewriter>();
        // The stale text and the inactive prompt are deliberately wrong starting values: the first
        // test then shows that opening clears the text and turns the object on.
        manager->nameText->gameObject().AddComponent<Text>().text = "left over";
        manager->nameText->gameObject().SetActive(false);
        GameObject& input = world.CreateDetached("Input", &d);
        manager->nameInput = &input.AddComponent<InputField>();
        manager->placeholderText = &world.CreateDetached("Placeholder", &input).AddComponent<Text>();
        manager->okButton = &world.CreateDetached("Ok", &d);
        manager->required = &world.CreateDetached("Required", &d);
        manager->buttonAudioSource = &d.AddComponent<AudioSource>();
        world.AttachToScene(d);
    }

    void AddTopBar(GameObject& parent, const std::string& name) {
        GameObject& bar = world.CreateObject(name, &parent);
        auto& script = bar.AddComponent<TopBarScript>();
        script.nameText = &world.CreateObject("Name", &bar).AddComponent<Text>();
        script.cashText = &world.CreateObject("Cash", &bar).AddComponent<Text>();
        script.energyBar = &world.CreateObject("Energy", &bar);
        script.energyBar->AddComponent<Button>();
        script.energyBarImg = &script.energyBar->AddComponent<Image>();
        // Called by hand because the component joined an object already in the scene, before its
        // references were set.
        script.Initialization();
    }

    // Reads the object's own flag and ignores its parents, so a child such as Required can still
    // be checked after the dialog has closed. A wrong path dereferences null instead of failing
    // the test.
    bool Active(const std::string& path) { return world.Find(path)->activeSelf(); }
    std::string TextAt(const std::string& path) { return world.Find(path)->GetComponent<Text>()->text; }
    int vibrations() { return device->vibrations(); }
    // Counts every sound the world recorded; the dialog's source is the only one this fixture
    // creates.
    std::size_t clicks() { return world.State<AudioRecord>().entries.size(); }

    void Confirm(const std::string& typed) {
        manager->nameInput->SetText(typed);
        manager->SetName();
    }
};

TEST_F(NameManagerTest, OpeningTypesThePromptAndOffersTheFieldAndButtonAfterTwoSeconds) {
    EXPECT_TRUE(Active("NameDialog/Prompt"));
    EXPECT_EQ(TextAt("NameDialog/Prompt"), "");
    EXPECT_EQ(TextAt("NameDialog/Input/Placeholder"), "Agent");
    EXPECT_FALSE(Active("NameDialog/Input"));
    EXPECT_FALSE(Active("NameDialog/Ok"));
    EXPECT_FALSE(Active("NameDialog/Required"));

    // The checks fall at 1.5, 1.95 and 2.05 seconds, so the prompt must be complete by the first
    // and the field must appear within 0.05 seconds of the two-second mark.
    world.Advance(1.5);
    EXPECT_EQ(TextAt("NameDialog/Prompt"), NameManager::kPrompt);
    world.Advance(0.45);
    EXPECT_FALSE(Active("NameDialog/Input"));
    EXPECT_FALSE(Active("NameDialog/Ok"));
    world.Advance(0.1);
    EXPECT_TRUE(Active("NameDialog/Input"));
    EXPECT_TRUE(Active("NameDialog/Ok"));

    // Opening again starts over, with the stored name as the placeholder.
    Prefs(world).SetPlayerName("Rook");
    dialog->SetActive(false);
    dialog->SetActive(true);
    EXPECT_FALSE(Active("NameDialog/Input"));
    EXPECT_EQ(TextAt("NameDialog/Prompt"), "");
    EXPECT_EQ(TextAt("NameDialog/Input/Placeholder"), "Rook");
}

TEST_F(NameManagerTest, AnEmptyNameVibratesShowsTheMarkerAndStoresNothing) {
    world.Advance(2.1);
    // Written explicitly so that the 0 expected below shows the refused name left the flag alone.
    Prefs(world).SetIsPlayerNameSet(0);
    Confirm("");
    EXPECT_EQ(vibrations(), 1);
    EXPECT_TRUE(Active("NameDialog/Required"));
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(Prefs(world).GetPlayerName(), "Agent");
    EXPECT_EQ(Prefs(world).GetIsPlayerNameSet(), 0);
    EXPECT_EQ(manager->name, "");
    // The click sounds even when the name is refused.
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(NameManagerTest, AnyOtherTextIsStoredAsTypedAndEveryOpenTopBarShowsIt) {
    struct Case {
        const char* typed;
    };
    // Only the empty string is refused: a lone space and the padding around "Night Owl" must come
    // back untrimmed.
    for (const Case& c : {Case{" "}, Case{"  Night Owl  "}}) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        // The first pass finds the dialog already open; the second needs this because the accepted
        // name of the first closed it.
        dialog->SetActive(true);
        world.Advance(2.1);
        // The refusal turns the Required marker on, so the check below that it is off covers a
        // marker that really was showing.
        Confirm("");
        Confirm(c.typed);
        EXPECT_EQ(Prefs(world).GetPlayerName(), c.typed);
        EXPECT_EQ(Prefs(world).GetIsPlayerNameSet(), 3);
        EXPECT_EQ(manager->name, c.typed);
        EXPECT_FALSE(dialog->activeSelf());
        EXPECT_FALSE(Active("NameDialog/Required"));
        EXPECT_EQ(TextAt("Menu/TopBar/Name"), c.typed);
        // A hidden screen's bar refreshes itself when it opens.
        EXPECT_EQ(TextAt("Menu/Hidden/TopBar/Name"), "Agent");
    }
}

}  // namespace
}  // namespace overmatch
