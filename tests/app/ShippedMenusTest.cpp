// The shipped menus as a player meets them: the settings toggles of the menu's settings panel
// and of a level's pause screen show what the profile holds, and showing it neither stores
// anything nor clicks, as a change by the player would; a new name shows on the home screen's
// figure together with the top bar.

#include "ShippedLevels.h"

#include "platform/engine/media/AudioRecord.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/Toggle.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace overmatch {
namespace {

class ShippedMenus : public test::ShippedLevels {
protected:
    bool IsOn(const std::string& path) {
        Toggle* toggle = Object(path).GetComponent<Toggle>();
        if (!toggle) ADD_FAILURE() << path << " is no toggle";
        return toggle && toggle->isOn();
    }

    int Clicks() {
        int clicks = 0;
        for (const AudioRecord::Entry& e : world.State<AudioRecord>().entries) {
            if (e.source == "Audio/Click" && e.action == AudioAction::Play) ++clicks;
        }
        return clicks;
    }

    void OpenMenus() {
        ASSERT_TRUE(session.Start("Menus"));
        ASSERT_TRUE(Active("Canvas/Home"));
    }

    std::string TextOf(const std::string& path) {
        Text* text = Object(path).GetComponent<Text>();
        return text ? text->text : "(no text)";
    }

    // The three flags as stored, after the screen showed them.
    std::array<int, 3> Stored() {
        PlayerPrefsManager p = prefs();
        return {p.GetAmbientSound(), p.GetAmbientMusic(), p.GetAmbientColor()};
    }
};

TEST_F(ShippedMenus, ThePauseScreenAndTheSettingsPanelShowTheStoredValuesSilently) {
    struct Case {
        int sound, music, color;
    };
    // Every mix of on and off, and a flag other than 3, which reads as off.
    const Case cases[] = {{3, 3, 3}, {3, 3, 0}, {3, 0, 3}, {0, 3, 3}, {0, 0, 0}, {0, 0, 3}, {1, 3, 1}};
    // A named player, so that no name dialog covers the home screen's settings button.
    prefs().SetIsPlayerNameSet(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("stored sound {}, music {}, colour {}", c.sound, c.music, c.color));
        prefs().SetAmbientSound(c.sound);
        prefs().SetAmbientMusic(c.music);
        prefs().SetAmbientColor(c.color);
        const std::array<int, 3> stored{c.sound, c.music, c.color};

        Play(1);
        world.State<AudioRecord>().entries.clear();
        ASSERT_EQ(Run("tap Canvas/PlayControls/Pause"), "");
        ASSERT_TRUE(Active("Canvas/PauseScreen"));
        EXPECT_EQ(IsOn("Canvas/PauseScreen/Sound"), c.sound == 3);
        EXPECT_EQ(IsOn("Canvas/PauseScreen/Music"), c.music == 3);
        EXPECT_EQ(IsOn("Canvas/PauseScreen/Color"), c.color == 3);
        EXPECT_EQ(Stored(), stored);
        EXPECT_EQ(Clicks(), 0);

        OpenMenus();
        world.State<AudioRecord>().entries.clear();
        ASSERT_EQ(Run("tap =GameObject.Activate:Canvas/Settings"), "");
        ASSERT_TRUE(Active("Canvas/Settings"));
        EXPECT_EQ(IsOn("Canvas/Settings/Sound"), c.sound == 3);
        EXPECT_EQ(IsOn("Canvas/Settings/Music"), c.music == 3);
        EXPECT_EQ(IsOn("Canvas/Settings/Color"), c.color == 3);
        EXPECT_EQ(Stored(), stored);
        EXPECT_EQ(Clicks(), 0);
    }
}

TEST_F(ShippedMenus, ANewNameShowsOnTheHomeFigureWithTheTopBar) {
    prefs().SetIsPlayerNameSet(3);
    prefs().SetPlayerName("Rook");
    prefs().SetCurrentlySelectedAntiTerroristCharacter(0);
    OpenMenus();
    ASSERT_TRUE(Active("Figures/Soldier_0"));
    EXPECT_EQ(TextOf("Figures/Soldier_0/Label"), "Rook");

    ASSERT_EQ(Run("tap Canvas/Home/Name"), "");
    ASSERT_EQ(Run("until Canvas/NameDialog/Ok active within 5"), "");
    ASSERT_EQ(Run("type Canvas/NameDialog/Input Viper"), "");
    ASSERT_EQ(Run("tap Canvas/NameDialog/Ok"), "");
    EXPECT_FALSE(Active("Canvas/NameDialog"));
    EXPECT_EQ(TextOf("Canvas/Home/TopBar/Name"), "Viper");
    EXPECT_EQ(TextOf("Figures/Soldier_0/Label"), "Viper") << "the figure still shows the old name";
}

}  // namespace
}  // namespace overmatch
