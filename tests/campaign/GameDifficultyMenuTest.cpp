// The difficulty screen: which toggle shows the stored value, and a choice that is stored,
// locks the toggles, shows, and closes the screen 0.3 s later.

#include "campaign/GameDifficultyMenu.h"

#include "platform/engine/core/World.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/ProfileServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

// A case opens the screen with Open, which wires four toggles, a click sound and the menu onto one
// object, then stores a difficulty, calls SetGameDifficulty or switches the screen off and on.
// What the menu did is read back from the toggles, the stored preference, the audio record and the
// log. The store lives in memory and belongs to the case's own world, so no choice carries over to
// the next case.
class GameDifficultyMenuTest : public ::testing::Test {
protected:
    World world;
    GameObject* screen = nullptr;
    GameDifficultyMenu* menu = nullptr;
    std::array<Toggle*, 4> toggles{};

    void SetUp() override {
        world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
    }

    // The menu sits on the screen it closes, as the menus scene has it.
    void Open() {
        // The screen is built detached and joins the scene only when its fields are set, so the
        // menu's first step finds its toggles and sound in place.
        GameObject& s = world.CreateDetached("Difficulty");
        screen = &s;
        menu = &s.AddComponent<GameDifficultyMenu>();
        const char* names[] = {"Easy", "Medium", "Hard", "Impossible"};
        for (int i = 0; i < 4; ++i) toggles[i] = &world.CreateDetached(names[i], &s).AddComponent<Toggle>();
        menu->easyToggle = toggles[0];
        menu->mediumToggle = toggles[1];
        menu->HardToggle = toggles[2];
        menu->ImpossibleToggle = toggles[3];
        menu->buttonAudioSource = &world.CreateDetached("Click", &s).AddComponent<AudioSource>();
        menu->buttonAudioSource->playOnAwake = false;
        menu->gameDifficultyScreen = s;
        world.AttachToScene(s);
        world.Step();
    }

    std::vector<bool> On() const {
        std::vector<bool> on;
        for (Toggle* t : toggles) on.push_back(t->isOn());
        return on;
    }
    std::vector<bool> Interactable() const {
        std::vector<bool> v;
        for (Toggle* t : toggles) v.push_back(t->interactable);
        return v;
    }
};

TEST_F(GameDifficultyMenuTest, TheStoredDifficultyShowsOnItsToggleAndOddValuesOnNone) {
    const std::pair<int, std::vector<bool>> cases[] = {
        {0, {true, false, false, false}},  {1, {false, true, false, false}},
        {2, {false, false, true, false}},  {3, {false, false, false, true}},
        {7, {false, false, false, false}}, {-1, {false, false, false, false}},
    };
    Open();
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        // All four are forced on first, so an expected false can only come from the menu switching
        // that toggle off.
        for (Toggle* t : toggles) t->SetIsOn(true);
        Prefs(world).SetGameDifficulty(stored);
        // The menu picks up the stored value when its screen is enabled, so a value stored after
        // Open needs this off and on to show.
        screen->SetActive(false);
        screen->SetActive(true);
        EXPECT_EQ(On(), expected);
    }
}

TEST_F(GameDifficultyMenuTest, AChoiceIsStoredShownAndTheScreenClosesAfterTheDelay) {
    Prefs(world).SetGameDifficulty(1);
    Open();
    // Counted after Open, so the one extra entry below belongs to the choice.
    const std::size_t soundsBefore = world.State<AudioRecord>().entries.size();

    menu->SetGameDifficulty(2);

    EXPECT_EQ(Prefs(world).GetGameDifficulty(), 2);
    EXPECT_EQ(On(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Interactable(), std::vector<bool>(4, false));
    ASSERT_EQ(world.State<AudioRecord>().entries.size(), soundsBefore + 1);
    EXPECT_EQ(world.State<AudioRecord>().entries.back().action, AudioAction::Play);

    // 0.25 s falls short of the 0.3 s delay and the next 0.1 s brings it to 0.35 s, past it. The
    // toggles unlock with the closing, ready for the next visit.
    world.Advance(0.25);
    EXPECT_TRUE(screen->activeSelf());
    world.Advance(0.1);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(Interactable(), std::vector<bool>(4, true));
}

TEST_F(GameDifficultyMenuTest, ClosingTheScreenDuringTheDelayDoesNotLeaveTheTogglesLocked) {
    Open();
    menu->SetGameDifficulty(3);
    // Closed by other means before the 0.3 s are up. The second that follows outlasts the delay,
    // and the reopened screen must stay open to a new choice while showing the value 3, which was
    // stored at once.
    screen->SetActive(false);
    world.Advance(1.0);
    screen->SetActive(true);
    EXPECT_EQ(Interactable(), std::vector<bool>(4, true));
    EXPECT_EQ(On(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(GameDifficultyMenuTest, ADifficultyOutsideTheFourIsLoggedAndIgnored) {
    // A known value is stored first, so a write of 4 would be noticed. Valid difficulties run from
    // 0 to 3, which makes 4 the first one past the end.
    Prefs(world).SetGameDifficulty(1);
    Open();
    menu->SetGameDifficulty(4);
    EXPECT_EQ(Prefs(world).GetGameDifficulty(), 1);
    EXPECT_EQ(Interactable(), std::vector<bool>(4, true));
    EXPECT_TRUE(world.log().Contains("no difficulty 4"));
}

}  // namespace
}  // namespace overmatch
