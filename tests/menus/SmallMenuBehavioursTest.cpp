// The small behaviours menu scenes attach to their objects: the rate dialog, the tip line,
// the show/hide button behaviour, the self-hiding object and the character test scene.

#include "menus/CharacterTest.h"
#include "menus/HideSceneObject.h"
#include "menus/OnOffManager.h"
#include "menus/RateUs.h"
#include "menus/Tips.h"

#include "platform/engine/core/World.h"
#include "platform/engine/media/AudioRecord.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/RecordingDevice.h"
#include "profile/CatalogueServices.h"
#include "profile/ProfileServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using ::testing::ElementsAre;

// The fixture gives each test its own World, with an empty in-memory profile and a device that
// lists the calls made on it, so nothing carries over from one test to the next.
class SmallMenuBehavioursTest : public ::testing::Test {
protected:
    World world;

    RecordingDevice* recording = nullptr;

    // The profile store goes in first, because Prefs(world) works on whatever store
    // ProfileServices holds at that moment. The device is owned by the world; the fixture keeps
    // only a plain pointer to it, so a test that installs another device has to use its own
    // reference instead of device().
    void SetUp() override {
        world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
        auto owned = std::make_unique<RecordingDevice>();
        // The address has to be taken before the move, as owned is null afterwards.
        recording = owned.get();
        world.SetDevice(std::move(owned));
    }

    RecordingDevice& device() { return *recording; }
    // Counts whatever the audio record holds, not clicks alone, so a test that relies on it must
    // play no other sound.
    std::size_t clicks() { return world.State<AudioRecord>().entries.size(); }

    void LoadCatalogue() {
        auto data = std::make_shared<GameData>();
        data->storeAddress = "https://store.test";
        world.State<CatalogueServices>().gameData = data;
    }

    // The dialog is switched off before the component is added and both pages are set while it is
    // still off. The first SetActive(true) in a test is therefore a real opening, with the page
    // pointers already in place.
    RateUs& BuildRateDialog() {
        GameObject& dialog = world.CreateObject("RateDialog");
        dialog.SetActive(false);
        RateUs& rate = dialog.AddComponent<RateUs>();
        rate.likeScreen = &world.CreateObject("Like", &dialog);
        rate.rateScreen = &world.CreateObject("Rate", &dialog);
        return rate;
    }
};

TEST_F(SmallMenuBehavioursTest, TheRateDialogOpensOnItsFirstPageEveryTime) {
    RateUs& rate = BuildRateDialog();
    // The second pass is the one that matters: the first leaves the like page hidden and the rate
    // page shown, so the expectations hold again only if activating the dialog resets both pages.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        rate.gameObject().SetActive(true);
        EXPECT_TRUE(rate.likeScreen->activeSelf());
        EXPECT_FALSE(rate.rateScreen->activeSelf());
        // The player says yes: the scene's binding turns the page; then "later" closes it.
        rate.likeScreen->SetActive(false);
        rate.rateScreen->SetActive(true);
        rate.gameObject().SetActive(false);
    }
    // Opening, turning the page and closing have stored nothing; SetRatePref alone moves the flag
    // from 0 to 3.
    EXPECT_EQ(Prefs(world).GetRateGame(), 0);
    rate.SetRatePref();
    EXPECT_EQ(Prefs(world).GetRateGame(), 3);
}

// Reads the rated flag at the moment a page is opened.
class FlagReadingDevice : public RecordingDevice {
public:
    explicit FlagReadingDevice(World& world) : world_(world) {}
    // The flag is read before the call is passed on, so flagWhenOpened holds what was stored at
    // the time the page was asked for.
    bool OpenURL(const std::string& address) override {
        flagWhenOpened = Prefs(world_).GetRateGame();
        return RecordingDevice::OpenURL(address);
    }
    // Starts at -1 so that a page that was never opened differs from one opened while the flag was
    // still 0.
    int flagWhenOpened = -1;

private:
    World& world_;
};

TEST_F(SmallMenuBehavioursTest, RatingStoresTheFlagBeforeTheStorePageAndClosesTheDialog) {
    // Replaces the device from SetUp. The reference is taken before ownership moves to the world
    // and is used for the rest of the test.
    auto owned = std::make_unique<FlagReadingDevice>(world);
    FlagReadingDevice& reading = *owned;
    world.SetDevice(std::move(owned));
    LoadCatalogue();
    RateUs& rate = BuildRateDialog();
    rate.gameObject().SetActive(true);
    rate.RateUsButton();
    // Reading 3 here, and not 0 or -1, proves the order: the flag is stored first and the page
    // opened second.
    EXPECT_EQ(reading.flagWhenOpened, 3);
    EXPECT_THAT(reading.calls(),
                ElementsAre("open https://store.test/store/apps/details?id=com.overmatch.game"));
    EXPECT_FALSE(rate.gameObject().activeSelf());

    // Without a store address the page cannot open; the flag is kept all the same.
    world.State<CatalogueServices>().gameData.reset();
    // Puts the flag back to 0, so that the 3 found below can only come from the second press.
    Prefs(world).SetRateGame(0);
    rate.gameObject().SetActive(true);
    rate.RateUsButton();
    EXPECT_EQ(Prefs(world).GetRateGame(), 3);
    EXPECT_FALSE(rate.gameObject().activeSelf());
    // The count is still the one from the first press: without the catalogue data no second page
    // was asked for.
    EXPECT_EQ(reading.calls().size(), 1u);
}

TEST_F(SmallMenuBehavioursTest, TheTipLineShowsASingleSpaceWhateverTheTips) {
    // Built detached so that the old text and the tips are in place before AttachToScene brings
    // the line to life. The text is then changed by hand, so the second check shows that ShowTip
    // itself writes the space, whatever the tips list holds.
    GameObject& line = world.CreateDetached("Tip");
    line.AddComponent<Text>().text = "Old tip";
    line.AddComponent<Tips>().tips = {"Reload behind cover.", "Aim for the head."};
    world.AttachToScene(line);
    EXPECT_EQ(line.GetComponent<Text>()->text, " ");
    line.GetComponent<Text>()->text = "changed";
    line.GetComponent<Tips>()->ShowTip();
    EXPECT_EQ(line.GetComponent<Text>()->text, " ");

    // A tip line without its text only logs.
    world.CreateObject("Bare").AddComponent<Tips>();
    EXPECT_TRUE(world.log().Contains("no Text on this object"));
}

// Five calls give five clicks, though only two of them change the panel: hiding it while hidden,
// showing it, showing it again, hiding it, and hiding a null panel. The click therefore depends
// neither on a change of state nor on there being a panel.
TEST_F(SmallMenuBehavioursTest, ShowingAndHidingAlwaysClickEvenWhenNothingChanges) {
    GameObject& buttons = world.CreateObject("Buttons");
    OnOffManager& onOff = buttons.AddComponent<OnOffManager>();
    onOff.buttonAudioSource = &buttons.AddComponent<AudioSource>();
    GameObject& panel = world.CreateObject("Panel");
    panel.SetActive(false);

    onOff.SetFasle(&panel);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(clicks(), 1u);
    onOff.SetActive(&panel);
    EXPECT_TRUE(panel.activeSelf());
    onOff.SetActive(&panel);
    EXPECT_TRUE(panel.activeSelf());
    onOff.SetFasle(&panel);
    EXPECT_FALSE(panel.activeSelf());
    onOff.SetFasle(nullptr);
    EXPECT_EQ(clicks(), 5u);

    GameObject& self = world.CreateObject("Self");
    self.AddComponent<HideSceneObject>().HideThis();
    EXPECT_FALSE(self.activeSelf());
}

// The stored character number is used as an index into players. With three figures, 0 and 2 are
// valid, while 3 (one past the end) and -1 show nobody, leave the camera without a target and log
// a message.
TEST_F(SmallMenuBehavioursTest, TheCharacterTestShowsTheSelectedFigureUnderTheCameraAndSkipsOneOutOfRange) {
    struct Case {
        int selected;
        int shown;  // -1: none
    };
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, -1}, Case{-1, -1}}) {
        SCOPED_TRACE(c.selected);
        // A separate world for each case keeps the log empty at the start, so a message from an
        // earlier case cannot satisfy the log check.
        World w;
        w.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
        Prefs(w).SetCurrentlySelectedAntiTerroristCharacter(c.selected);
        GameObject& scene = w.CreateDetached("Test");
        CharacterTest& test = scene.AddComponent<CharacterTest>();
        test.cam = &w.CreateDetached("Camera", &scene).AddComponent<FollowCamera>();
        std::vector<CharacterMotor*> motors;
        for (int i = 0; i < 3; ++i) {
            GameObject& figure = w.CreateDetached("Player" + std::to_string(i), &scene);
            // Figures start hidden, so one that is active afterwards was switched on by the scene.
            figure.SetActive(false);
            motors.push_back(&figure.AddComponent<CharacterMotor>());
            test.players.push_back(figure);
        }
        // The preference, camera and players must all be set before this, since attaching and the
        // first step are what run the component.
        w.AttachToScene(scene);
        w.Step();
        // For c.shown == -1 the comparison is false for each i, so all three figures must be
        // hidden.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(test.players[i]->activeSelf(), i == c.shown) << i;
        EXPECT_EQ(test.cam->target.Get(), c.shown >= 0 ? motors[c.shown] : nullptr);
        EXPECT_EQ(w.log().Contains("no figure for character"), c.shown < 0);
    }
}

}  // namespace
}  // namespace overmatch
