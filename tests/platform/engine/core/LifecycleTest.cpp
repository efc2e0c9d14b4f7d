/*
 * Steps worlds frame by frame and checks which hooks run, in what order and in which frame. Many
 * tests build objects detached, put recorders on them and then attach, load or instantiate them,
 * so that the first hooks already reach the shared journal, which is compared as a whole. Others
 * check references, copies, searches and per-world state, and one compares a long random run with
 * plain lists changed alongside the world. The last two tests stand outside the fixture and cover
 * random ranges and key presses.
 */
#include "LifecycleRecorder.h"
#include "platform/engine/content/FunctionSceneSource.h"
#include "platform/engine/content/TemplateRef.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using test::AddRecorder;
using test::Journal;
using test::Recorder;
using ::testing::ElementsAre;

// Holds the cases a copy must tell apart: a reference into the copied tree, one out of it, one to
// a component, a list that mixes both, and a plain value.
struct Holder : Component {
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    Ref<Recorder> sibling;
    std::vector<Ref<GameObject>> list;
    int count = 0;
    static void Reflect(Reflector<Holder>& r) {
        r.Field("inside", &Holder::inside)
            .Field("outside", &Holder::outside)
            .Field("sibling", &Holder::sibling)
            .Field("list", &Holder::list)
            .Field("count", &Holder::count);
    }
};

// Spawns a copy of a template whenever it is enabled: a template naming itself spawns again
// from inside each copy's own spawn.
struct EchoSpawner : Component {
    TemplateRef spawns;
    void OnEnable() override {
        // A template that does not resolve spawns nothing. Otherwise the copy's own OnEnable runs
        // inside this call, which is how the nesting builds up.
        if (GameObject* t = spawns.Resolve(world())) world().Instantiate(*t);
    }
    static void Reflect(Reflector<EchoSpawner>& r) { r.Field("spawns", &EchoSpawner::spawns); }
};

class Lifecycle : public ::testing::Test {
protected:
    // A world whose build list holds one scene per builder added.
    void AddScene(const std::string& name, FunctionSceneSource::Builder builder) {
        // The builder is moved into the source, while the name is kept to rebuild the whole list.
        // Scene indices therefore follow the order in which scenes were added, starting at 0.
        source->Add(name, std::move(builder));
        names.push_back(name);
        world.scenes().SetBuildList(names);
    }

    // The journal outlives the world: its teardown still runs hooks.
    Journal journal;
    World world;
    std::shared_ptr<FunctionSceneSource> source = std::make_shared<FunctionSceneSource>();
    std::vector<std::string> names;

    void SetUp() override { world.scenes().SetSource(source); }
};

// Awake and OnEnable run as a pair for each component, in the order of the components on an
// object, then its children, then the next root. The Start calls follow once all of these are
// done. The hidden child leaves no entry, since its object is inactive.
TEST_F(Lifecycle, SceneLoadWakesAndEnablesInTreeOrderThenStartsNextPhase) {
    AddScene("Level", [&](World& w) {
        auto& root = w.CreateDetached("Root");
        AddRecorder(root, journal, "root.a");
        AddRecorder(root, journal, "root.b");
        auto& child = w.CreateDetached("Child", &root);
        AddRecorder(child, journal, "child");
        auto& hidden = w.CreateDetached("Hidden", &root);
        hidden.SetActive(false);
        AddRecorder(hidden, journal, "hidden");
        auto& second = w.CreateDetached("Second");
        AddRecorder(second, journal, "second");
        return std::vector<GameObject*>{&root, &second};
    });
    world.scenes().LoadScene("Level");
    world.Step();
    EXPECT_THAT(journal, ElementsAre("root.a.Awake", "root.a.OnEnable", "root.b.Awake", "root.b.OnEnable",
                                     "child.Awake", "child.OnEnable", "second.Awake", "second.OnEnable",
                                     "root.a.Start", "root.b.Start", "child.Start", "second.Start"));
    EXPECT_EQ(world.scenes().activeSceneName(), "Level");
    EXPECT_EQ(world.scenes().activeSceneIndex(), 0);
}

// Awake depends on the object being active and not on the component being enabled. Enabling it
// later brings OnEnable, then Start in the next Step, and no second Awake.
TEST_F(Lifecycle, DisabledComponentWakesButDoesNotEnableOrStart) {
    auto& o = world.CreateDetached("O");
    auto& r = AddRecorder(o, journal, "r");
    // Must come before the attach, which is when the hooks would run.
    r.SetEnabled(false);
    world.AttachToScene(o);
    world.Step(2);
    EXPECT_THAT(journal, ElementsAre("r.Awake"));
    r.SetEnabled(true);
    world.Step();
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable", "r.Start"));
}

TEST_F(Lifecycle, SpawnRunsCreationAndActivationBeforeReturning) {
    auto& tmpl = world.CreateDetached("Enemy");
    AddRecorder(tmpl, journal, "enemy");
    // A full frame passes over the detached template, to show that stepping the world does not
    // wake it.
    world.Step();
    EXPECT_TRUE(journal.empty()) << "templates never wake";

    GameObject& copy = world.Instantiate(tmpl, {1, 2, 3}, Quat::Identity());
    // No Step has run since the copy was made, so both hooks must have run inside Instantiate.
    // Start is left for the next frame.
    EXPECT_THAT(journal, ElementsAre("enemy.Awake", "enemy.OnEnable"));
    EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
    EXPECT_TRUE(copy.activeInHierarchy());
    world.Step();
    EXPECT_THAT(journal, ElementsAre("enemy.Awake", "enemy.OnEnable", "enemy.Start"));
}

// Each copy's OnEnable spawns the next from inside its own spawn, so without a bound the recursion
// would not end. The copy beyond the bound is still made but left inactive; its OnEnable does not
// run, and the chain stops there. With the bound of 32 that the log reports, this gives 33 copies,
// 32 of them active.
TEST_F(Lifecycle, ACopyWhoseHooksSpawnItAgainStopsAtTheNestingBoundInactive) {
    auto& echo = world.CreateDetached("Echo");
    echo.AddComponent<EchoSpawner>().spawns = TemplateRef("Echo");
    world.AddTemplate(echo);
    auto& plain = world.CreateDetached("Plain");
    world.AddTemplate(plain);

    GameObject& first = world.Instantiate(echo);
    EXPECT_TRUE(first.activeInHierarchy());
    std::size_t copies = 0, active = 0;
    for (GameObject* root : world.Roots()) {
        if (root->name() != "Echo") continue;
        ++copies;
        if (root->activeInHierarchy()) ++active;
    }
    EXPECT_EQ(copies, static_cast<std::size_t>(World::kMaxSpawnNesting) + 1);
    EXPECT_EQ(active, static_cast<std::size_t>(World::kMaxSpawnNesting));
    EXPECT_TRUE(
        world.log().Contains("Instantiate: 'Echo' is spawned from the hooks of 32 copies being spawned; "
                             "it is left inactive"));
    // The nesting count must have come back down once the outer spawn returned, or this one would
    // be held back too.
    EXPECT_TRUE(world.Instantiate(plain).activeInHierarchy()) << "a spawn outside the hooks is not held back";
}

TEST_F(Lifecycle, StartsMadePendingDuringAStartRunInTheSamePass) {
    auto& level = world.CreateDetached("Level");
    level.SetActive(false);
    AddRecorder(level, journal, "level");
    auto& loader = world.CreateDetached("Loader");
    // The recorder journals the hook before it runs the action, so loader.Start precedes the
    // entries that the activation causes.
    AddRecorder(loader, journal, "loader").onStart = [&](Recorder&) { level.SetActive(true); };
    world.AttachToScene(level);
    world.AttachToScene(loader);
    // A single Step covers the whole sequence: the level wakes inside the loader's Start, and its
    // own Start still joins the pass that is running.
    world.Step();
    EXPECT_THAT(journal, ElementsAre("loader.Awake", "loader.OnEnable", "loader.Start", "level.Awake",
                                     "level.OnEnable", "level.Start"));
}

// Frame 2 activates the object from another's Update, which runs Awake and OnEnable on the spot.
// Frame 3 then runs Start and the first Update, and the test stops there, so exactly one Update is
// recorded. The trigger's own updates are not journalled.
TEST_F(Lifecycle, ObjectActivatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    auto& late = world.CreateDetached("Late");
    late.SetActive(false);
    auto& lateRec = AddRecorder(late, journal, "late");
    lateRec.journalUpdates = true;
    auto& trigger = world.CreateDetached("Trigger");
    AddRecorder(trigger, journal, "trigger").onUpdate = [&](Recorder& self) {
        if (world.frameCount() == 2) late.SetActive(true);
        (void)self;
    };
    world.AttachToScene(late);
    world.AttachToScene(trigger);
    world.Step(3);
    EXPECT_THAT(journal, ElementsAre("trigger.Awake", "trigger.OnEnable", "trigger.Start", "late.Awake",
                                     "late.OnEnable", "late.Start", "late.Update"));
}

// OnDisable runs inside the SetActive call, so it is recorded before the rest of the interrupted
// OnEnable. The second component has not been reached by then and gets no hook at all, not even
// Awake.
TEST_F(Lifecycle, HookThatDeactivatesItsOwnObjectRunsNestedHooksAtOnceAndFinishes) {
    auto& o = world.CreateDetached("O");
    auto& first = AddRecorder(o, journal, "first");
    AddRecorder(o, journal, "second");
    first.onEnable = [&](Recorder& self) {
        self.gameObject().SetActive(false);
        journal.push_back("first.OnEnable.after");
    };
    world.AttachToScene(o);
    EXPECT_THAT(journal,
                ElementsAre("first.Awake", "first.OnEnable", "first.OnDisable", "first.OnEnable.after"));
    EXPECT_FALSE(o.activeInHierarchy());
    // The object is inactive now, so this frame adds no Start. Reactivation repeats the enable and
    // disable hooks, but not Awake.
    world.Step();
    o.SetActive(true);
    EXPECT_THAT(journal,
                ElementsAre("first.Awake", "first.OnEnable", "first.OnDisable", "first.OnEnable.after",
                            "first.OnEnable", "first.OnDisable", "first.OnEnable.after"))
        << "the second component waits until the object stays active";
}

// The whole tree gets OnDisable, parent first, before any part of it gets OnDestroy. A parent's
// OnDestroy thus comes after its children were disabled.
TEST_F(Lifecycle, DeactivationAndDestroyRunHooksParentFirstAtTheEndOfTheFrame) {
    auto& root = world.CreateDetached("Root");
    AddRecorder(root, journal, "root");
    auto& child = world.CreateDetached("Child", &root);
    AddRecorder(child, journal, "child");
    world.AttachToScene(root);
    world.Step();
    // Drops the hooks of the setup, so that the checks below see only what the destroy causes.
    journal.clear();

    Ref<GameObject> ref(child);
    world.Destroy(root);
    EXPECT_TRUE(ref) << "destroy is deferred to the end of the frame";
    EXPECT_TRUE(journal.empty());
    world.Step();
    EXPECT_THAT(journal,
                ElementsAre("root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.Find("Root"), nullptr);
}

// The object was never active, so it was never woken; its removal then passes without OnDisable or
// OnDestroy.
TEST_F(Lifecycle, NeverActivatedObjectGetsNoDestroyHook) {
    auto& o = world.CreateDetached("O");
    o.SetActive(false);
    AddRecorder(o, journal, "o");
    world.AttachToScene(o);
    world.Destroy(o);
    world.Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(Lifecycle, DestroyingObjectsDuringUpdateSkipsThemAndKeepsTheWalkSound) {
    std::vector<GameObject*> objects;
    int updates = 0;
    for (int i = 0; i < 4; ++i) {
        auto& o = world.CreateDetached("O" + std::to_string(i));
        auto& r = o.AddComponent<Recorder>();
        // The index is captured by value, since the loop variable is gone by the time the action
        // runs. The list is captured by reference and is complete before the first object is
        // attached.
        r.onUpdate = [&, i](Recorder& self) {
            ++updates;
            // The first one destroys itself and the next object, and deactivates the third.
            if (i == 0) {
                world.Destroy(self.gameObject());
                world.Destroy(*objects[1]);
                objects[2]->SetActive(false);
            }
        };
        objects.push_back(&o);
    }
    for (auto* o : objects) world.AttachToScene(*o);
    world.Step();
    // Objects 0, 1 and 3 tick in the first frame. In the second, 0 and 1 are gone and 2 is
    // inactive, so object 3 brings the total to 4.
    EXPECT_EQ(updates, 3) << "destroyed-this-frame still ticks; the deactivated one is skipped";
    world.Step();
    EXPECT_EQ(updates, 4) << "only the last one is left ticking";
    // The deactivated object is still a root, so it counts beside the one that ticks.
    EXPECT_EQ(world.Roots().size(), 2u);
}

// Roots leave in any order, a few at a time or many at once, and come back by reparenting:
// the rest keep the order they became roots in, and the enabled components the order they
// were enabled in, whatever was taken out before them.
TEST_F(Lifecycle, RootsAndComponentsTakenOutInAnyOrderLeaveTheOthersInOrder) {
    // A fixed seed makes every run take the same path, so a failing round can be repeated.
    Random random(3);
    // These two lists are the model: each change to the world is made to them as well, and after
    // the frame both sides must agree.
    std::vector<GameObject*> roots;
    std::vector<Recorder*> enabled;
    // Does nothing for an absent item. That happens when a destroyed object's recorder had already
    // been disabled and so had left the list.
    auto erase = [](auto& list, auto* item) {
        if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
    };
    // The upper end of Range is exclusive, so the index is valid as long as the list is not empty.
    // A round adds 40 entries, removes at most 35 by destroying and 4 by disabling, so neither
    // list runs out.
    auto any = [&](auto& list) {
        return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
    };
    int made = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int i = 0; i < 40; ++i) {
            // Seven names shared by all objects make duplicates certain, so the search by name
            // below has to return the earliest root among several.
            auto& o = world.CreateObject("R" + std::to_string(made++ % 7));
            enabled.push_back(&o.AddComponent<Recorder>());
            roots.push_back(&o);
        }
        for (int n = random.Range(5, 36); n > 0; --n) {
            GameObject* doomed = any(roots);
            world.Destroy(*doomed);
            erase(roots, doomed);
            erase(enabled, doomed->GetComponent<Recorder>());
        }
        for (int n = 0; n < 4; ++n) {
            Recorder* r = any(enabled);
            r->SetEnabled(false);
            erase(enabled, r);
        }
        GameObject* moved = any(roots);
        GameObject* under = any(roots);
        // An object cannot become its own parent, so the round skips the move if both draws gave
        // the same one.
        if (moved != under) {
            moved->transform().SetParent(&under->transform());
            erase(roots, moved);
            moved->transform().SetParent(nullptr);
            // A root that was put under a parent and then released counts as new and goes to the
            // end. Its recorder keeps its place in the enabled list, since it was not disabled on
            // the way.
            roots.push_back(moved);
        }
        // The destroyed objects leave in this frame's sweep; before it the lists could not be
        // compared.
        world.Step();
        EXPECT_EQ(world.Roots(), roots);
        EXPECT_EQ(world.FindObjectsOfType<Recorder>(), enabled);
        auto firstR3 =
            std::find_if(roots.begin(), roots.end(), [](GameObject* o) { return o->name() == "R3"; });
        EXPECT_EQ(world.Find("R3"), firstR3 == roots.end() ? nullptr : *firstR3);
    }
}

TEST_F(Lifecycle, ComponentSpawnedDuringUpdateWaitsForTheNextFrame) {
    auto& spawner = world.CreateDetached("Spawner");
    int spawnedUpdates = 0;
    spawner.AddComponent<Recorder>().onUpdate = [&](Recorder&) {
        // Spawns in the first frame alone, so the count below comes from a single new component.
        if (world.frameCount() != 1) return;
        auto& fresh = world.CreateObject("Fresh");
        fresh.AddComponent<Recorder>().onUpdate = [&](Recorder&) { ++spawnedUpdates; };
    };
    world.AttachToScene(spawner);
    world.Step();
    // The new component was added while the first frame's updates were running and must not join
    // them; its first Update comes in frame 2.
    EXPECT_EQ(spawnedUpdates, 0);
    world.Step();
    EXPECT_EQ(spawnedUpdates, 1);
}

TEST_F(Lifecycle, CopyPointsInternalReferencesIntoTheCopyAndKeepsOutsideOnes) {
    auto& world_object = world.CreateObject("Elsewhere");
    auto& tmpl = world.CreateDetached("Squad");
    auto& gun = world.CreateDetached("Gun", &tmpl);
    auto& rec = gun.AddComponent<Recorder>();
    auto& h = tmpl.AddComponent<Holder>();
    h.inside = gun;
    h.outside = world_object;
    h.sibling = rec;
    h.list = {gun, world_object};
    h.count = 7;

    // References to objects within the template must now lead to their counterparts in the copy.
    // The reference to the object elsewhere must keep its target, and in the list this is decided
    // entry by entry.
    GameObject& copy = world.Instantiate(tmpl, {}, Quat::Identity());
    auto* ch = copy.GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    GameObject* copiedGun = &copy.transform().GetChild(0)->gameObject();
    EXPECT_EQ(ch->inside.Get(), copiedGun);
    EXPECT_EQ(ch->sibling.Get(), copiedGun->GetComponent<Recorder>());
    EXPECT_EQ(ch->outside.Get(), &world_object);
    EXPECT_EQ(ch->list[0].Get(), copiedGun);
    EXPECT_EQ(ch->list[1].Get(), &world_object);
    EXPECT_EQ(ch->count, 7);
    EXPECT_EQ(h.inside.Get(), &gun) << "the template is untouched";
}

TEST_F(Lifecycle, ReferenceToADestroyedComponentReadsEmpty) {
    auto& o = world.CreateObject("O");
    auto& r = o.AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    // The reference converts to the base kind and must go empty together with the original.
    Ref<Component> base = ref;
    world.Destroy(r);
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(base);
    // Empty because the target is gone differs from never having been set, and the reference can
    // still tell the two apart.
    EXPECT_FALSE(ref.IsUnset());
    EXPECT_TRUE(o.components().empty());
    // The freed slot is reused; the stale reference must not see the newcomer.
    auto& other = world.CreateObject("Other").AddComponent<Recorder>();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<Recorder>(other));
}

// The three objects differ in one point each: A is active and enabled, B is inactive, and C's
// recorder is disabled. Only A's is found, and nothing is left once A is inactive too.
TEST_F(Lifecycle, FindObjectsOfTypeSeesOnlyEnabledComponentsOnActiveObjects) {
    auto& a = world.CreateObject("A");
    auto& ra = a.AddComponent<Recorder>();
    auto& b = world.CreateObject("B");
    b.AddComponent<Recorder>();
    auto& c = world.CreateObject("C");
    c.AddComponent<Recorder>().SetEnabled(false);
    b.SetActive(false);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(), std::vector<Recorder*>{&ra});
    EXPECT_EQ(world.FindObjectOfType<Component>(), &ra) << "base kinds find derived ones";
    a.SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
}

struct NamedScreen : Component {
    static constexpr std::string_view kKindName = "NamedScreen";
};
struct DerivedScreen : NamedScreen {
    static constexpr std::string_view kKindName = "DerivedScreen";
};

// The search compares the kind's own name, unlike FindObjectsOfType, which also accepts derived
// kinds. A DerivedScreen is therefore no answer for NamedScreen.
TEST_F(Lifecycle, FindObjectOfKindFindsTheFirstLiveComponentOfExactlyThatKindName) {
    EXPECT_EQ(world.FindObjectOfKind("NamedScreen"), nullptr);
    auto& hidden = world.CreateObject("Hidden");
    hidden.AddComponent<NamedScreen>();
    hidden.SetActive(false);
    auto& derived = world.CreateObject("Derived").AddComponent<DerivedScreen>();
    EXPECT_EQ(world.FindObjectOfKind("NamedScreen"), nullptr)
        << "inactive objects and derived kinds are not it";
    EXPECT_EQ(world.FindObjectOfKind("DerivedScreen"), &derived);

    auto& first = world.CreateObject("First").AddComponent<NamedScreen>();
    auto& second = world.CreateObject("Second").AddComponent<NamedScreen>();
    EXPECT_EQ(world.FindObjectOfKind("NamedScreen"), &first);
    // Disabling the first passes the answer on to the second. Once that is destroyed, the first
    // still exists but does not count, so nothing is found.
    first.SetEnabled(false);
    EXPECT_EQ(world.FindObjectOfKind("NamedScreen"), &second);
    world.Destroy(second.gameObject());
    world.Step();
    EXPECT_EQ(world.FindObjectOfKind("NamedScreen"), nullptr);
    EXPECT_EQ(world.FindObjectOfKind("NoSuchKind"), nullptr);
}

TEST_F(Lifecycle, ProgramStateStartsAfreshInEachWorld) {
    // A type local to the test is enough as a key: State hands out the world's one instance of it,
    // and repeated calls reach the same object.
    struct Statics {
        int counter = 0;
        Ref<Recorder> instance;
    };
    {
        World first;
        first.State<Statics>().counter = 5;
        auto& r = first.CreateObject("O").AddComponent<Recorder>();
        first.State<Statics>().instance = r;
        first.Destroy(r);
        first.Step();
        EXPECT_FALSE(first.State<Statics>().instance) << "an instance reads empty once destroyed";
    }
    World second;
    EXPECT_EQ(second.State<Statics>().counter, 0);
}

// Integer ranges exclude their upper end, so Range(3, 9) gives 3 to 8; for floats the check admits
// both ends.
TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int x = a.Range(3, 9);
        EXPECT_EQ(x, b.Range(3, 9));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 9);
        differs |= x != c.Range(3, 9);
        float f = a.Range(-1.0f, 1.0f);
        // The value is dropped, but the draw is needed: a and b agree only while both make the
        // same calls in the same order.
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its start";
}

// The key is pressed between the first and second frame. The second frame's Update sees it go
// down, and the third no longer does, though no release was sent.
TEST(Input, KeysGoDownForOneFrame) {
    World w;
    bool seen = false;
    int frames = 0;
    auto& o = w.CreateObject("O");
    o.AddComponent<Recorder>().onUpdate = [&](Recorder& r) {
        ++frames;
        if (r.world().input().GetKeyDown("space")) seen = true;
    };
    w.Step();
    w.input().Press("space");
    w.Step();
    EXPECT_TRUE(seen);
    // Cleared so that the next check speaks for the third frame alone.
    seen = false;
    w.Step();
    EXPECT_FALSE(seen);
    EXPECT_EQ(frames, 3);
}

}  // namespace
}  // namespace overmatch
