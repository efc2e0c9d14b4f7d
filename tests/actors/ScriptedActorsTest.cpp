// The scripted pieces of a level's scenery through the frame loop: the police shooter's timer,
// flash, damage and sound, each piece optional; the sequence object that turns towards one
// target after another.

#include "actors/EnemyShoot.h"
#include "actors/SCLevel01.h"

#include "platform/engine/core/World.h"
#include "platform/engine/media/AudioRecord.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/widgets/Slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace overmatch {
namespace {

// Builds one officer per test and judges the shooter from outside: by the shots in the audio
// record, the flash objects at the scene's root and the value of the bar. A test calls Build once,
// then moves time; until then `shooter` and `bar` are null. The world owns everything the pointers
// name.
class EnemyShootTest : public ::testing::Test {
protected:
    World world;
    EnemyShoot* shooter = nullptr;
    Slider* bar = nullptr;

    void SetUp() override {
        GameObject& flash = world.CreateDetached("Flash");
        // The shooter's ShootFX finds this template by the name "Flash". It stays detached, so
        // Flashes() counts spawned copies and not the template.
        world.AddTemplate(flash);
    }

    // A shooter with every piece; `remove` takes pieces away before it starts.
    void Build(bool police, const std::vector<std::string>& remove = {}) {
        GameObject& o = world.CreateDetached("Officer");
        shooter = &o.AddComponent<EnemyShoot>();
        shooter->isPolice = police;
        GameObject& muzzle = world.CreateDetached("Muzzle", &o);
        muzzle.transform().SetPosition({1, 2, 3});
        shooter->MuzzlePoint = &muzzle;
        shooter->ShootFX = TemplateRef("Flash");
        shooter->SoundShoot = "shot";
        AudioSource& source = o.AddComponent<AudioSource>();
        source.playOnAwake = false;
        shooter->Audio = &source;
        GameObject& health = world.CreateDetached("Health", &o);
        bar = &health.AddComponent<Slider>();
        bar->SetValue(1);
        shooter->opponent = bar;
        // A name that matches none of these pieces is ignored without a word, so a misspelt one
        // leaves the shooter complete.
        for (const std::string& piece : remove) {
            if (piece == "muzzle") shooter->MuzzlePoint = Ref<GameObject>();
            if (piece == "flash") shooter->ShootFX = TemplateRef();
            if (piece == "sound") shooter->SoundShoot.clear();
            if (piece == "audio") shooter->Audio = Ref<AudioSource>();
            if (piece == "opponent") shooter->opponent = Ref<Slider>();
        }
        // The officer joins the scene only after the pieces are removed; the step then runs its
        // first frame, so that frame already belongs to the shooter's delay.
        world.AttachToScene(o);
        world.Step();
    }

    // Counts over the whole record, which goes on growing, so a test that wants new shots compares
    // with an earlier count.
    int Shots() {
        int n = 0;
        for (const auto& e : world.State<AudioRecord>().entries) {
            if (e.action == AudioAction::PlayOneShot && e.clip == "shot") ++n;
        }
        return n;
    }
    // Counts the flashes alive now, so the number falls again as they expire. A flash parented to
    // another object would not be found among the roots.
    int Flashes() {
        int n = 0;
        for (GameObject* root : world.Roots()) {
            if (root->name() == "Flash") ++n;
        }
        return n;
    }
};

TEST_F(EnemyShootTest, AShooterThatIsNotPoliceNeverFires) {
    Build(false);
    world.Advance(10);
    EXPECT_EQ(Shots(), 0);
    EXPECT_FLOAT_EQ(bar->value(), 1);
}

TEST_F(EnemyShootTest, ThePoliceFireFirstAfterOneAndAHalfSecondsThenAtASteadyInterval) {
    Build(true);
    // 1.45 s and then 1.55 s bracket the delay of 1.5 s, with some frames of room on either side.
    world.Advance(1.45);
    EXPECT_EQ(Shots(), 0);
    world.Advance(0.1);
    EXPECT_EQ(Shots(), 1);
    EXPECT_EQ(Flashes(), 1);
    EXPECT_FLOAT_EQ(bar->value(), 0.8f);

    std::vector<double> times;
    // The first shot is already in `seen`, so `times` receives the second to the fifth. Stepping
    // one frame at a time dates each shot to within a frame.
    int seen = Shots();
    while (times.size() < 4) {
        world.Step();
        if (Shots() > seen) {
            seen = Shots();
            times.push_back(world.time());
        }
    }
    const double interval = times[1] - times[0];
    // The interval may lie anywhere from 1 to 2 s, but it must stay the same: the gap between the
    // fourth and fifth shots has to match the one between the second and third within 0.02 s, a
    // little over one frame at 60 a second.
    EXPECT_GE(interval, 1.0 - 1e-3);
    EXPECT_LE(interval, 2.0 + 1e-3);
    EXPECT_NEAR(times[3] - times[2], interval, 0.02);
    EXPECT_NEAR(bar->value(), 0.0f, 1e-5f);  // five shots at 0.2 take the whole bar
    world.Advance(2.1);
    EXPECT_LE(Flashes(), 2);  // each flash lasts 2 s
    // At most 2 s apart, this is some fifteen further shots at an empty bar, which must rest at
    // its minimum and not go below it.
    world.Advance(30);
    EXPECT_FLOAT_EQ(bar->value(), bar->minValue());
}

// One row names the piece to take away and what a single shot must still leave behind.
struct MissingPiece {
    std::string piece;
    int shots;
    int flashes;
    float value;
    bool logged;
};
// GoogleTest finds this by its name and argument types, and prints the piece in failure messages
// in place of the struct's raw bytes.
void PrintTo(const MissingPiece& c, std::ostream* os) { *os << c.piece; }

class MissingPieceTest : public EnemyShootTest, public ::testing::WithParamInterface<MissingPiece> {};

TEST_P(MissingPieceTest, AMissingPieceSkipsOnlyItsOwnStep) {
    const MissingPiece& c = GetParam();
    Build(true, {c.piece});
    // Time for exactly one shot: the first comes at 1.5 s and the second at least 1 s after it.
    world.Advance(1.55);
    EXPECT_EQ(Shots(), c.shots);
    EXPECT_EQ(Flashes(), c.flashes);
    // `bar` is the fixture's own pointer, so it can be read even when the shooter's reference to
    // it was cleared; it then stays at 1.
    EXPECT_FLOAT_EQ(bar->value(), c.value);
    EXPECT_EQ(world.log().Contains("without a muzzle flash"), c.logged);
}

// A missing muzzle and a missing flash template both cost the flash, but only the muzzle is
// logged. The sound needs both its source and its clip name. The pieces become test names, so they
// must differ and hold only characters allowed in one.
INSTANTIATE_TEST_SUITE_P(Pieces, MissingPieceTest,
                         ::testing::Values(MissingPiece{"muzzle", 1, 0, 0.8f, true},
                                           MissingPiece{"flash", 1, 0, 0.8f, false},
                                           MissingPiece{"audio", 0, 1, 0.8f, false},
                                           MissingPiece{"sound", 0, 1, 0.8f, false},
                                           MissingPiece{"opponent", 1, 1, 1.0f, false}),
                         [](const ::testing::TestParamInfo<MissingPiece>& each) { return each.param.piece; });

// Places a camera among three targets: 0 lies along +z at yaw 0, 1 along +x at yaw 90, and 2 at
// the camera's own position, where there is no direction to face.
class SCLevel01Test : public ::testing::Test {
protected:
    World world;
    SCLevel01* turner = nullptr;
    std::vector<GameObject*> targets;

    void SetUp() override {
        GameObject& camera = world.CreateDetached("Camera");
        turner = &camera.AddComponent<SCLevel01>();
        for (Vec3 at : {Vec3{0, 0, 10}, Vec3{10, 0, 0}, Vec3{0, 0, 0}}) {
            GameObject& t = world.CreateDetached("Target" + std::to_string(targets.size()));
            t.transform().SetPosition(at);
            turner->lookAtObjects.emplace_back(t);
            targets.push_back(&t);
            world.AttachToScene(t);
        }
        // Starting at yaw 90 leaves a quarter turn to target 0, so any turn towards it shows as a
        // yaw below 90.
        camera.transform().SetRotation(Quat::Euler(0, 90, 0));
        world.AttachToScene(camera);
    }

    float Yaw() const { return turner->transform().rotation().EulerAngles().y; }
};

TEST_F(SCLevel01Test, ItTurnsByAShareOfTheAngleLeftAndKeepsFacingTheLastTarget) {
    turner->speed = 3;  // a share of 0.05 at 60 frames a second
    world.Step();
    // The share is 3 / 60 = 0.05, and 0.05 of 90 degrees is 4.5, which leaves 85.5.
    EXPECT_NEAR(Yaw(), 85.5f, 0.05f);
    world.Step();
    EXPECT_NEAR(Yaw(), 85.5f * 0.95f, 0.05f);  // the turn slows as it closes in
    world.Advance(5);
    EXPECT_NEAR(Yaw(), 0.0f, 0.5f);

    turner->NextObject(1);
    world.Advance(5);
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
    // Five more seconds show that it rests on target 1 and does not move on to another by itself.
    world.Advance(5);
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
}

TEST_F(SCLevel01Test, AFractionAboveOneFacesTheTargetWithoutTurningPastIt) {
    turner->speed = 1000;
    // 1000 / 60 is a share of about 16.7; it counts as the whole angle, so one frame ends at yaw
    // 0.
    world.Step();
    EXPECT_NEAR(Yaw(), 0.0f, 0.01f);
}

TEST_F(SCLevel01Test, NoTargetToFaceTurnsNothing) {
    // With no speed the first frame can choose target 0 without turning, so the yaw is still 90
    // when the cases begin. No frame runs between raising the speed and the first NextObject.
    turner->speed = 0;
    world.Step();  // its start chooses target 0
    turner->speed = 10;
    struct Case {
        const char* what;
        int index;
    };
    for (const Case& c : {Case{"a target where it stands", 2}, Case{"an index past the list", 3},
                          Case{"a negative index", -1}}) {
        SCOPED_TRACE(c.what);
        turner->NextObject(c.index);
        world.Advance(1);
        EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
    }
    EXPECT_TRUE(world.log().Contains("no target 3 among 3"));
    // The list keeps its entry, so index 0 is still in range but refers to an object that is gone,
    // a different case from a bad index.
    world.Destroy(*targets[0]);
    world.Step();  // gone at the end of the frame
    turner->NextObject(0);
    world.Advance(1);
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
}

}  // namespace
}  // namespace overmatch
