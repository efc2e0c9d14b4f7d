/*
 * Plays clips through AudioSource components and checks the entries they leave in the AudioRecord,
 * which is state of the World shared by its sources. Each entry holds the object's name, the
 * action, the clip and whether it could be heard, while isPlaying is checked separately on the
 * source.
 */
#include "platform/engine/core/World.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/widgets/Button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using ::testing::ElementsAre;
using Entry = AudioRecord::Entry;

class Audio : public ::testing::Test {
protected:
    // A source whose fields are set before its object first becomes active.
    AudioSource& MakeSource(const std::string& name, std::string clip, bool playOnAwake) {
        auto& o = w.CreateObject(name);
        // Adding the component to an inactive object holds back its awakening. Otherwise
        // playOnAwake would be acted on before the clip and the flag are set.
        o.SetActive(false);
        auto& s = o.AddComponent<AudioSource>();
        s.clip = std::move(clip);
        s.playOnAwake = playOnAwake;
        o.SetActive(true);
        return s;
    }
    const std::vector<Entry>& record() { return w.State<AudioRecord>().entries; }

    World w;
};

TEST_F(Audio, CallsAreRecordedInOrder) {
    auto& music = MakeSource("Music", "theme", false);
    auto& ui = MakeSource("UI", "", false);
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    ui.PlayOneShot("click");
    // A one-shot names its own clip and leaves isPlaying false, so the source's empty clip does
    // not matter.
    EXPECT_FALSE(ui.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_THAT(record(), ElementsAre(Entry{"Music", AudioAction::Play, "theme", true},
                                      Entry{"UI", AudioAction::PlayOneShot, "click", true},
                                      Entry{"Music", AudioAction::Stop, "theme", true}));
}

TEST_F(Audio, CallsAreAudibleOnlyWhenAPlayerWouldHearThem) {
    struct Case {
        const char* what;
        bool mute;
        float volume;
        bool enabled, active, audible;
    };
    const Case cases[] = {
        {"plain", false, 1.0f, true, true, true},      {"muted", true, 1.0f, true, true, false},
        {"silent", false, 0.0f, true, true, false},    {"disabled", false, 1.0f, false, true, false},
        {"inactive", false, 1.0f, true, false, false},
    };
    for (const Case& c : cases) {
        auto& s = MakeSource(c.what, "shot", false);
        s.mute = c.mute;
        s.volume = c.volume;
        s.SetEnabled(c.enabled);
        s.gameObject().SetActive(c.active);
        s.Play();
        // An inaudible Play is still recorded, so the last entry belongs to this row.
        EXPECT_EQ(record().back().audible, c.audible) << c.what;
        // Mute and zero volume silence a source without stopping it: "muted" expects audible false
        // but isPlaying true, whereas "disabled" expects both false.
        EXPECT_EQ(s.isPlaying(), c.enabled && c.active) << c.what;
    }
}

TEST_F(Audio, PlayOnAwakePlaysItsClipEachTimeTheSourceBecomesActive) {
    auto& music = MakeSource("Music", "theme", true);
    // With no clip to play, this source must add no entry to the record checked below.
    MakeSource("Empty", "", true);
    EXPECT_TRUE(music.isPlaying());
    // Deactivation ends playback without a Stop entry, so the record holds just the two Plays.
    music.gameObject().SetActive(false);
    EXPECT_FALSE(music.isPlaying());
    music.gameObject().SetActive(true);
    EXPECT_THAT(record(), ElementsAre(Entry{"Music", AudioAction::Play, "theme", true},
                                      Entry{"Music", AudioAction::Play, "theme", true}));
}

TEST_F(Audio, ButtonBindingPlaysAOneShot) {
    auto& ui = MakeSource("UI", "", false);
    auto& button = w.CreateObject("Ok").AddComponent<Button>();
    const HandlerInfo* oneShot = KindOf<AudioSource>().FindHandler("PlayOneShot");
    ASSERT_TRUE(oneShot);
    ASSERT_FALSE(button.onClick.bindings().Add(Binding::Call(ui, *oneShot, std::string("click"))));
    button.Click();
    EXPECT_THAT(record(), ElementsAre(Entry{"UI", AudioAction::PlayOneShot, "click", true}));
}

}  // namespace
}  // namespace overmatch
