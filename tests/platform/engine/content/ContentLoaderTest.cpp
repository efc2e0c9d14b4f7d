/*
 * Loads scenes, templates and raw files through ContentLoader and checks both the objects built
 * and the errors reported. The kinds declared here describe their fields and handlers in Reflect;
 * the fixture registers them, and the loader uses those descriptions to fill fields, resolve
 * references and bind events. Errors are gathered in a list with the file, object and field they
 * concern, and a scene with an error gives no roots. The last test leaves the fixture aside and
 * reads files from disk, up to and past the size bound.
 */
#include "platform/engine/content/ContentFile.h"
#include "platform/engine/content/ContentLoader.h"
#include "platform/engine/content/KindRegistry.h"
#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/World.h"
#include "platform/engine/reflection/SceneName.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Slider.h"
#include "platform/services/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace overmatch {
namespace {

using test::TempDirectory;
using ::testing::HasSubstr;

// Starts at 1, and a number in content has to match a listed value: 7 is refused with "expected
// one of 1, 2".
enum class Side : int { Blue = 1, Red = 2 };
// The order here is the order in which an error lists the names: "Blue, Red".
constexpr EnumEntry<Side> kSideNames[] = {{"Blue", Side::Blue}, {"Red", Side::Red}};
// The argument's type picks the table for an enum; its value is not used.
constexpr std::span<const EnumEntry<Side>> EnumNameTable(Side) { return kSideNames; }

// A plain struct, not a component. Its own Reflect lets a list of them be read inside a
// component's field, and an error keeps the way down to it, as in waves[0].delay.
struct Wave {
    std::vector<Ref<GameObject>> enemies;
    float delay = 1.5f;
    static void Reflect(Reflector<Wave>& r) {
        r.Field("enemies", &Wave::enemies).Field("delay", &Wave::delay);
    }
};

class Marker : public Component {
public:
    static constexpr std::string_view kKindName = "Marker";
    // Content in these tests gives 1, 5 or 9, so a value that was really read cannot be mistaken
    // for this default.
    int count = 3;
    int hits = 0;  // running state
    int doubled() const { return hits * 2; }
    // Field names what content may set and copies carry over. Live names what is shown but not
    // authored, and it takes a member, a method or a function, so a shown value need not be
    // stored.
    static void Reflect(Reflector<Marker>& r) {
        r.Field("count", &Marker::count)
            .Live("hits", &Marker::hits)
            .Live("doubled", &Marker::doubled)
            .Live("left", [](const Marker& m) { return m.count - m.hits; });
    }
};

// Has fields of many sorts for the loader to read: numbers, a flag, text, an enum, a vector,
// references to an object and to a component, a list of structs, and names of a scene and a
// template.
class Level : public Component {
public:
    static constexpr std::string_view kKindName = "Level";
    int levelCash = 0;
    float time = 0;
    bool useTime = false;
    std::string objective;
    Side side = Side::Blue;
    Vec3 spawn;
    Ref<GameObject> player;
    Ref<Marker> marker;
    std::vector<Wave> waves;
    // A scene name is checked against the known scenes when content sets it, so "Menu" is an error
    // where "Menus" loads.
    SceneName menuScene = "Menus";
    TemplateRef camera;
    static void Reflect(Reflector<Level>& r) {
        r.Field("levelCash", &Level::levelCash)
            .Field("time", &Level::time)
            .Field("useTime", &Level::useTime)
            .Field("objective", &Level::objective)
            .Field("side", &Level::side)
            .Field("spawn", &Level::spawn)
            .Field("player", &Level::player)
            .Field("marker", &Level::marker)
            .Field("waves", &Level::waves)
            .Field("menuScene", &Level::menuScene)
            .Field("camera", &Level::camera);
    }
};

// Writes each handler call down with its argument, so a test can compare both the order of the
// calls and what the loader made of the argument in the file.
class Receiver : public Component {
public:
    static constexpr std::string_view kKindName = "Receiver";
    std::vector<std::string> calls;
    void LoadLevel(int level) { calls.push_back("LoadLevel " + std::to_string(level)); }
    void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(v)); }
    // Takes the object itself: the path given in the binding has been resolved by the time this
    // runs.
    void Show(GameObject* o) { calls.push_back(std::string("Show ") + (o ? o->name() : "null")); }
    // The parameter type makes the loader check the argument as a scene name; with a plain string
    // "Menu" would pass.
    void Go(const SceneName& scene) { calls.push_back("Go " + scene.value); }
    static void Reflect(Reflector<Receiver>& r) {
        // A binding can name these handlers; another name, such as "Fly", is a load error.
        r.Handler("LoadLevel", &Receiver::LoadLevel)
            .Handler("SetVolume", &Receiver::SetVolume)
            .Handler("Show", &Receiver::Show)
            .Handler("Go", &Receiver::Go);
    }
};

class Loading : public ::testing::Test {
protected:
    World world;
    KindRegistry kinds;
    // Built from world and kinds, so it has to stay below them. It also gets pointers to scenes
    // and templates in SetUp, and those live as long as the fixture.
    ContentLoader loader{world, kinds};
    std::vector<std::string> scenes{"Splash", "Menus"};
    std::vector<std::string> templates{"PreviewCamera"};
    std::vector<ContentError> errors;

    void SetUp() override {
        kinds.Add<Level>();
        kinds.Add<Marker>();
        kinds.Add<Receiver>();
        kinds.Add<Button>();
        kinds.Add<Slider>();
        loader.SetKnownScenes(&scenes);
        loader.SetKnownTemplates(&templates);
    }

    // Adds to the fixture's errors without clearing them, so a test that loads several texts has
    // to clear the list between loads.
    std::optional<std::vector<GameObject*>> Load(const char* text) {
        return loader.LoadScene(Json::parse(text), "level.json", errors);
    }
};

TEST_F(Loading, ReadsObjectsComponentsFieldsAndReferences) {
    // The Level component refers to objects below it by their path from the root, so the
    // references can be resolved only once those children exist.
    auto roots = Load(R"({"objects": [
        {"name": "Level", "active": false, "position": [1, 2, 3], "components": [
            {"kind": "Level", "levelCash": 250, "time": 1.5, "useTime": true, "objective": "Free the hostages",
             "side": "Red", "spawn": [0, 0, 5], "player": "Level/Start", "marker": "Level/Start",
             "waves": [{"enemies": ["Level/E1", "Level/E2"], "delay": 2}], "menuScene": "Menus",
             "camera": "PreviewCamera"}],
         "children": [
            {"name": "Start", "components": [{"kind": "Marker", "count": 9}]},
            {"name": "E1"}, {"name": "E2", "tag": "Enemy"}]}]})");
    ASSERT_TRUE(roots) << (errors.empty() ? "" : errors.front().ToString());
    ASSERT_EQ(roots->size(), 1u);
    GameObject& root = *roots->front();
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(root.transform().position(), (Vec3{1, 2, 3}));
    auto* level = root.GetComponent<Level>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelCash, 250);
    EXPECT_EQ(level->time, 1.5f);
    EXPECT_TRUE(level->useTime);
    EXPECT_EQ(level->objective, "Free the hostages");
    EXPECT_EQ(level->side, Side::Red);
    EXPECT_EQ(level->spawn, (Vec3{0, 0, 5}));
    // Find starts below the root, so the path is "Start" here and "Level/Start" in the file.
    GameObject* start = &root.transform().Find("Start")->gameObject();
    EXPECT_EQ(level->player.Get(), start);
    // The same path as player, but the field is a Ref to Marker, so it resolves to the component
    // on that object.
    EXPECT_EQ(level->marker.Get(), start->GetComponent<Marker>());
    EXPECT_EQ(start->GetComponent<Marker>()->count, 9);
    ASSERT_EQ(level->waves.size(), 1u);
    EXPECT_EQ(level->waves[0].delay, 2.0f);
    // The second entry is the one with a tag, which shows that the list kept the order of the
    // file.
    EXPECT_EQ(level->waves[0].enemies[1]->tag(), "Enemy");
    EXPECT_EQ(level->camera, TemplateRef("PreviewCamera"));
}

TEST_F(Loading, TemplateCopiesPlacedInASceneTakeTheirOverrides) {
    // Kept apart from the fixture's errors, so that the message printed for a failed scene load is
    // about the scene.
    std::vector<ContentError> own;
    GameObject* enemy =
        loader.LoadTemplate(Json::parse(R"({"name": "Enemy", "components": [{"kind": "Marker", "count": 1}],
                        "children": [{"name": "Gun"}]})"),
                            "Enemy.json", own);
    ASSERT_NE(enemy, nullptr);
    // A scene's "template" key finds its template among those added to the world. The known
    // template list does not hold "Enemy"; it is what a TemplateRef field is checked against.
    world.AddTemplate(*enemy);
    // The player path uses the copy's new name and goes on to "Gun", which is written only in the
    // template, so the copy has to be made before references are resolved.
    auto roots = Load(R"({"objects": [{"name": "Wave", "components": [
            {"kind": "Level", "player": "Wave/Boss/Gun"}], "children": [
            {"template": "Enemy", "name": "Boss", "position": [4, 0, 0],
             "components": [{"kind": "Marker", "count": 5}]}]}]})");
    ASSERT_TRUE(roots) << (errors.empty() ? "" : errors.front().ToString());
    GameObject& boss = roots->front()->transform().Find("Boss")->gameObject();
    // The Marker given in the scene changes the copied one; a second Marker would mean that it had
    // been added beside it.
    EXPECT_EQ(boss.GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(boss.GetComponent<Marker>()->count, 5);
    EXPECT_EQ(enemy->GetComponent<Marker>()->count, 1) << "the template keeps its own values";
    EXPECT_EQ(roots->front()->GetComponent<Level>()->player->name(), "Gun");
}

TEST_F(Loading, LiveFieldsAreShownButNeitherAuthoredNorCopied) {
    auto roots = Load(R"({"objects": [{"name": "Target", "components": [{"kind": "Marker", "count": 5}]}]})");
    ASSERT_TRUE(roots) << (errors.empty() ? "" : errors.front().ToString());
    GameObject& original = *roots->front();
    Marker& marker = *original.GetComponent<Marker>();
    // With a count of 5 this makes doubled 4 and left 3, the values expected below.
    marker.hits = 2;

    const ComponentKind& kind = KindOf<Marker>();
    struct Shown {
        const char* field;
        int value;
    };
    for (const Shown& s : {Shown{"hits", 2}, Shown{"doubled", 4}, Shown{"left", 3}}) {
        SCOPED_TRACE(s.field);
        const FieldInfo* field = kind.FindField(s.field);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->live);
        EXPECT_EQ(field->write(static_cast<const Object*>(&marker)), Json(s.value));
    }
    EXPECT_FALSE(kind.FindField("count")->live);
    // WriteFields is handed all of the kind's fields and leaves the live ones out, so only count
    // is written.
    EXPECT_EQ(WriteFields(static_cast<const Object*>(&marker), kind.fields), Json({{"count", 5}}))
        << "content is written without the running state";

    // The original has 2 hits at this point; the copy takes over count but begins with the default
    // hits.
    GameObject& copy = world.Instantiate(original);
    EXPECT_EQ(copy.GetComponent<Marker>()->count, 5);
    EXPECT_EQ(copy.GetComponent<Marker>()->hits, 0) << "a copy starts with its own running state";
}

TEST_F(Loading, BadFilesNameTheFileObjectAndFieldAndBuildNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is looked for inside the first error, so where a text holds two faults the
    // order counts: the one with "extra" also refers to a missing L/A, yet the unknown key has to
    // be reported first.
    const Case cases[] = {
        {R"({"objects": [{"name": "L", "components": [{"kind": "Nope"}]}]})",
         "level.json: object 'L': field 'components[0]': unknown component kind 'Nope'"},
        {R"({"objects": [{"name": "L", "components": [{"kind": "Level", "cash": 1}]}]})",
         "object 'L': field 'components[0].Level.cash': unknown field"},
        {R"({"objects": [{"name": "L", "components": [{"kind": "Marker", "hits": 2}]}]})",
         "field 'components[0].Marker.hits': this field is running state that the game keeps; content cannot "
         "set it"},
        {R"({"objects": [{"name": "L", "components": [{"kind": "Level", "levelCash": "lots"}]}]})",
         "field 'components[0].Level.levelCash': expected a number, found string"},
        {R"({"objects": [{"name": "L", "components": [{"kind": "Level", "levelCash": 2.5}]}]})",
         "expected a whole number"},
        {R"({"objects": [{"name": "L", "components": [{"kind": "Level", "levelCash": 1e12}]}]})",
         "out of range"},
        {R"({"objects": [{"name": "L", "components": [{"kind": "Level", "side": "Green"}]}]})",
         "unknown value \"Green\"; expected one of Blue, Red"},
        {R"({"objects": [{"name": "L", "components": [{"kind": "Level", "side": 7}]}]})",
         "field 'components[0].Level.side': unknown value 7; expected one of 1, 2"},
        {R"({"objects": [{"name": "L", "components": [{"kind": "Level", "player": "L/Ghost"}]}]})",
         "field 'components[0].Level.player': reference 'L/Ghost' resolves to nothing"},
        {R"({"objects": [{"name": "L", "components": [{"kind": "Level", "marker": "L"}]}]})",
         "object 'L' has no component of the referenced kind"},
        {R"({"objects": [{"name": "L", "components": [{"kind": "Level", "player": "L/A"}]},
                         {"name": "X", "children": []}], "extra": 1})",
         "unknown key 'extra'"},
        {R"({"objects": [{"name": "L", "children": [{"name": "A"}, {"name": "A"}],
                          "components": [{"kind": "Level", "player": "L/A"}]}]})",
         "reference 'L/A' is ambiguous: 2 objects have that path"},
        {R"({"objects": [{"template": "Missing"}]})", "template 'Missing' does not exist"},
        {R"({"objects": [{"name": "L", "components": [{"kind": "Level", "menuScene": "Menu"}]}]})",
         "field 'components[0].Level.menuScene': scene 'Menu' is not in build.json"},
        {R"({"objects": [{"name": "L", "components": [{"kind": "Level", "camera": "PreviewCam"}]}]})",
         "field 'components[0].Level.camera': template 'PreviewCam' is not in the pack"},
        {R"({"objects": [{"name": "L", "components": [{"kind": "Level", "waves": [{"delay": "x"}]}]}]})",
         "field 'components[0].Level.waves[0].delay': expected a number"},
        {R"({"objects": [{"name": "L", "position": [1, 2]}]})",
         "field 'position': expected an array of 3 numbers"},
        {R"({"objects": [{"active": true}]})", "an object needs a \"name\""},
        {R"({"objects": [{"name": "Canvas", "children": [{"name": "Home/Play"}]}]})",
         "level.json: object 'Canvas/Home/Play': field 'name': a name must not hold '/'"},
        {R"({"objects": [{"template": "PreviewCamera", "name": "a/b"}]})",
         "object 'a/b': field 'name': a name must not hold '/'"},
        {R"({"objects": {}})", "a scene file is an object with an \"objects\" array"},
        {R"([1, 2])", "a scene file is an object"},
    };
    for (const auto& c : cases) {
        // Without this, front() would still be the message of an earlier case.
        errors.clear();
        // Taken before the load so that a refused file can be shown to leave no root behind, even
        // when the fault lies deep in an otherwise good tree.
        const std::size_t objectsBefore = world.Roots().size();
        auto roots = Load(c.text);
        EXPECT_FALSE(roots) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_THAT(errors.front().ToString(), HasSubstr(c.message)) << c.text;
        EXPECT_EQ(world.Roots().size(), objectsBefore);
    }
}

TEST_F(Loading, EventBindingsCallHandlersAndSwitchPanels) {
    // The first binding switches off Home, the parent of the clicked button, and the four after it
    // must still run. Volume uses eventValue, which passes on the slider's own value in place of a
    // fixed argument.
    auto roots = Load(R"({"objects": [{"name": "Canvas", "components": [{"kind": "Receiver"}], "children": [
        {"name": "Home", "children": [{"name": "Play", "components": [{"kind": "Button", "onClick": [
            {"target": "Canvas/Home", "action": "deactivate"},
            {"target": "Canvas/Levels", "action": "activate"},
            {"target": "Canvas", "component": "Receiver", "handler": "LoadLevel", "argument": 2},
            {"target": "Canvas", "component": "Receiver", "handler": "Show", "argument": "Canvas/Levels"},
            {"target": "Canvas", "component": "Receiver", "handler": "Go", "argument": "Menus"}]}]}]},
        {"name": "Levels", "active": false},
        {"name": "Volume", "components": [{"kind": "Slider", "onValueChanged": [
            {"target": "Canvas", "component": "Receiver", "handler": "SetVolume", "eventValue": true}]}]}]}]})");
    ASSERT_TRUE(roots) << (errors.empty() ? "" : errors.front().ToString());
    // The loader hands the roots back to its caller, who attaches them. The tests that only read
    // fields do without this step; here the tree is to be clicked.
    world.AttachToScene(*roots->front());
    GameObject* canvas = roots->front();
    auto* play = canvas->transform().Find("Home/Play")->gameObject().GetComponent<Button>();
    EXPECT_TRUE(play->Click());
    EXPECT_FALSE(canvas->transform().Find("Home")->gameObject().activeSelf());
    EXPECT_TRUE(canvas->transform().Find("Levels")->gameObject().activeSelf());
    canvas->transform().Find("Volume")->gameObject().GetComponent<Slider>()->PlayerSetValue(0.5f);
    // The two panel actions go to the objects directly and leave no call here. "Show Levels"
    // proves that the path became an object, and std::to_string prints 0.5 with six decimals.
    EXPECT_EQ(canvas->GetComponent<Receiver>()->calls,
              (std::vector<std::string>{"LoadLevel 2", "Show Levels", "Go Menus", "SetVolume 0.500000"}));
    // Index 2 is the LoadLevel binding, after the two panel actions. Writing it gives back the
    // same JSON that was read, so bindings survive a round trip.
    EXPECT_EQ(FieldTraits<Event<>>::Write(play->onClick)[2],
              Json::parse(
                  R"({"target": "Canvas", "component": "Receiver", "handler": "LoadLevel", "argument": 2})"));
}

TEST_F(Loading, BadBindingsAreLocatedErrors) {
    struct Case {
        const char* binding;
        const char* message;
    };
    // Each binding is put on a Button that stands second on object C, hence components[1] in the
    // messages. Marker is a registered kind that C does not carry, which is a different fault from
    // an unknown kind.
    const Case cases[] = {
        {R"({"target": "C", "component": "Receiver", "handler": "LoadLevel", "argument": "two"})",
         "field 'components[1].Button.onClick[0]': Receiver.LoadLevel: expected a whole number argument"},
        {R"({"target": "C", "component": "Receiver", "handler": "Fly"})",
         "'Fly' is not a handler of Receiver"},
        {R"({"target": "C", "component": "Marker", "handler": "LoadLevel"})", "object 'C' has no Marker"},
        {R"({"target": "C/Nope", "action": "activate"})", "reference 'C/Nope' resolves to nothing"},
        {R"({"target": "C", "action": "explode"})", "\"action\" is one of activate, deactivate, toggle"},
        {R"({"target": "C", "component": "Receiver", "handler": "LoadLevel", "eventValue": true})",
         "this event carries no value to pass"},
        {R"({"target": "C", "component": "Receiver", "handler": "LoadLevel"})",
         "takes an int, the binding gives no"},
        {R"({"target": "C", "handler": "LoadLevel", "colour": 1})", "unknown binding key 'colour'"},
        {R"({"target": "C", "component": "Receiver", "handler": "Go", "argument": "Menu"})",
         "field 'components[1].Button.onClick[0]': Receiver.Go: scene 'Menu' is not in build.json"},
    };
    for (const auto& c : cases) {
        errors.clear();
        // Wraps the binding as the single entry of onClick, so an error about it is located at
        // onClick[0].
        std::string text = std::string(R"({"objects": [{"name": "C", "components": [{"kind": "Receiver"},
            {"kind": "Button", "onClick": [)") +
                           c.binding + "]}]}]}";
        EXPECT_FALSE(Load(text.c_str())) << c.binding;
        ASSERT_FALSE(errors.empty()) << c.binding;
        EXPECT_THAT(errors.front().ToString(), HasSubstr(c.message)) << c.binding;
    }
}

TEST_F(Loading, EveryErrorOfAFileIsReportedNotOnlyTheFirst) {
    auto roots = Load(R"({"objects": [
        {"name": "A", "components": [{"kind": "Level", "levelCash": "x", "time": "y"}]},
        {"name": "B", "components": [{"kind": "Nope"}]}]})");
    EXPECT_FALSE(roots);
    // Two bad fields in one component and an unknown kind on another object: loading goes on past
    // a fault within a component and between objects.
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(Loading, DeepNestingIsRefusedNotOverflowed) {
    std::string text = R"({"objects": [)";
    // Opens 200 objects inside one another, and the next loop closes as many. The text is
    // well-formed JSON, so the refusal has to come from the loader's own depth limit and not from
    // the parser.
    for (int i = 0; i < 200; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < 200; ++i) text += "]}";
    text += "]}";
    auto roots = loader.LoadScene(Json::parse(text), "deep.json", errors);
    EXPECT_FALSE(roots);
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front().ToString(), HasSubstr("nested deeper"));
}

TEST(ContentFiles, MissingEndlessAndOversizedFilesAreContentErrors) {
    TempDirectory dir;
    // The device gives bytes without end and has no useful file size, so the reader has to stop by
    // counting what it reads, not by asking for the size first.
    std::filesystem::create_symlink("/dev/zero", dir / "endless.json");
    {
        // The braces around this stream close it, so all of its bytes are on disk before the file
        // is copied.
        std::ofstream big(dir / "big.json", std::ios::binary);
        // Spaces before a JSON value are ignored, so this is a valid file of exactly kMaxBytes
        // that reads as the number 1.
        big << std::string(ContentFile::kMaxBytes - 1, ' ') << '1';
    }
    std::filesystem::copy_file(dir / "big.json", dir / "bigger.json");
    // One byte over the bound. A space after the value is still valid JSON, so size is the only
    // ground for refusing the file.
    std::ofstream(dir / "bigger.json", std::ios::app) << ' ';
    // A path that exists but is no file: it has to give the same error as a missing one.
    std::filesystem::create_directory(dir / "folder.json");
    struct Case {
        std::filesystem::path path;
        const char* message;  // "" when the file reads
    };
    const Case cases[] = {
        {"/nonexistent/x.json", "x.json: cannot be read"},
        {dir / "endless.json", "x.json: is larger than 4 MiB, the most a content file may hold"},
        {dir / "bigger.json", "x.json: is larger than 4 MiB, the most a content file may hold"},
        {dir / "big.json", ""},
        {dir / "folder.json", "x.json: cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::vector<ContentError> errors;
        // The second argument is the name that errors show; the real path does not appear in them.
        const auto json = ContentLoader::ReadJsonFile(c.path, "x.json", errors);
        if (!*c.message) {
            ASSERT_TRUE(json);
            EXPECT_EQ(*json, 1) << "a file of exactly the bound reads";
            continue;
        }
        EXPECT_FALSE(json);
        // One fault gives one error: a file that cannot be read or is too large is not also
        // reported as bad JSON.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].ToString(), c.message);
    }
}

}  // namespace
}  // namespace overmatch
