/*
 * Checks what component lookups answer when asked for a concrete kind or for one of its base
 * types. Most checks go through a table: a case pairs a query type with the expected first hit and
 * full list, and the same table is run on objects built directly and on objects loaded from JSON.
 * Other tests compare pointers, covering components that wait to be destroyed, searches through
 * parents, children and the whole world, and a large number of generated kinds. Throughout,
 * results are expected in the order in which components were added to their object.
 */
#include "platform/engine/content/ContentLoader.h"
#include "platform/engine/content/KindRegistry.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace overmatch {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two abstract levels above the leaves, and kinds beside them that are none of them.
struct Shape : Component {
    virtual int Corners() const = 0;
};
struct Polygon : Shape {
    virtual bool Regular() const = 0;
};
struct Square : Polygon {
    static constexpr std::string_view kKindName = "Square";
    int Corners() const override { return 4; }
    bool Regular() const override { return true; }
};
struct Kite : Polygon {
    static constexpr std::string_view kKindName = "Kite";
    int Corners() const override { return 4; }
    bool Regular() const override { return false; }
};
struct Circle : Shape {
    static constexpr std::string_view kKindName = "Circle";
    int Corners() const override { return 0; }
};
struct Label : Component {
    static constexpr std::string_view kKindName = "Label";
};
struct Unused : Component {};

// What GetComponent and GetComponents answer for T, as the kind names of the components.
struct Lookup {
    std::string first;
    std::vector<std::string> all;
};
// Reduces both queries to kind names, so that answers from different worlds can be compared with
// one table. When nothing matches, the name stays empty and so does the list, which is what the
// Unused row expects.
template <typename T>
Lookup LookUp(const GameObject& o) {
    Lookup found;
    if (const T* t = o.GetComponent<T>()) found.first = t->kind().name;
    for (const T* t : o.GetComponents<T>()) found.all.push_back(t->kind().name);
    return found;
}

// The plain function pointer hides the template argument, so that queries for different types fit
// in one vector and can be run in any order.
struct Case {
    const char* query;
    Lookup (*lookUp)(const GameObject&);
    Lookup expected;
};

// Kinds asked about before and after one another, and in both orders, must agree.
void ExpectLookups(const GameObject& o, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Names the query in any failure below, as the loop gives them all the same source
        // position.
        SCOPED_TRACE(c.query);
        const Lookup found = c.lookUp(o);
        EXPECT_EQ(found.first, c.expected.first);
        EXPECT_EQ(found.all, c.expected.all);
    }
}

// The expected answers hold for an object with Label, Kite, Circle and Square added in that order.
// Shape, for example, skips Label, so its first hit is Kite and its list is Kite, Circle, Square.
// A change to the order here must be matched in MakeShapes and in the JSON scene.
const std::vector<Case>& ShapeCases() {
    static const std::vector<Case> cases{
        {"Shape", &LookUp<Shape>, {"Kite", {"Kite", "Circle", "Square"}}},
        {"Polygon", &LookUp<Polygon>, {"Kite", {"Kite", "Square"}}},
        {"Square", &LookUp<Square>, {"Square", {"Square"}}},
        {"Circle", &LookUp<Circle>, {"Circle", {"Circle"}}},
        {"Label", &LookUp<Label>, {"Label", {"Label"}}},
        {"Component", &LookUp<Component>, {"Label", {"Label", "Kite", "Circle", "Square"}}},
        {"Unused", &LookUp<Unused>, {"", {}}},
    };
    return cases;
}

GameObject& MakeShapes(World& world) {
    auto& o = world.CreateObject("Shapes");
    o.AddComponent<Label>();
    o.AddComponent<Kite>();
    o.AddComponent<Circle>();
    o.AddComponent<Square>();
    return o;
}

TEST(ComponentLookup, FindsKindsThroughAbstractBasesInTheOrderTheComponentsWereAdded) {
    World world;
    ExpectLookups(MakeShapes(world), ShapeCases());
    // Asked again in another world, in the opposite order, the answers are the same.
    World other;
    std::vector<Case> reversed(ShapeCases().rbegin(), ShapeCases().rend());
    ExpectLookups(MakeShapes(other), reversed);
}

// Destroy takes a component out of lookups at once, though it leaves the object's component list
// only in the next Step. With Kite pending, Polygon moves on to Square; with both pending it finds
// nothing, while Shape still finds Circle.
TEST(ComponentLookup, LeavesOutComponentsWaitingToBeDestroyed) {
    World world;
    auto& o = world.CreateObject("O");
    auto& kite = o.AddComponent<Kite>();
    auto& square = o.AddComponent<Square>();
    o.AddComponent<Circle>();
    world.Destroy(kite);
    EXPECT_EQ(o.GetComponent<Polygon>(), &square) << "pending, not yet gone";
    EXPECT_THAT(o.GetComponents<Polygon>(), ElementsAre(&square));
    EXPECT_EQ(o.GetComponent<Kite>(), nullptr);
    world.Destroy(square);
    EXPECT_EQ(o.GetComponent<Polygon>(), nullptr);
    EXPECT_THAT(o.GetComponents<Shape>(), ElementsAre(o.GetComponent<Circle>()));
    world.Step();
    // After the sweep, Circle is the single component left of the three.
    EXPECT_EQ(o.components().size(), 1u);
    EXPECT_EQ(o.GetComponent<Shape>(), o.GetComponent<Circle>());
}

TEST(ComponentLookup, FindsKindsThatContentAddedThroughTheirBases) {
    World world;
    KindRegistry kinds;
    kinds.Add<Square>();
    kinds.Add<Kite>();
    kinds.Add<Circle>();
    kinds.Add<Label>();
    kinds.Add<Button>();
    ContentLoader loader(world, kinds);
    std::vector<ContentError> errors;
    // The inner object lists its components in the order MakeShapes uses, so the shared table
    // applies unchanged. Its parent holds a Button, which gives the upward search for Control
    // something to find.
    auto roots = loader.LoadScene(nlohmann::json::parse(R"({"objects": [
        {"name": "Panel", "components": [{"kind": "Label"}, {"kind": "Button"}], "children": [
            {"name": "Shapes", "components": [
                {"kind": "Label"}, {"kind": "Kite"}, {"kind": "Circle"}, {"kind": "Square"}]}]}]})"),
                                  "shapes.json", errors);
    // A missing result ends the test here, since the roots are dereferenced next. The message
    // reads the first error only if there is one.
    ASSERT_TRUE(roots) << (errors.empty() ? "" : errors.front().ToString());
    GameObject& panel = *roots->front();
    GameObject& shapes = panel.transform().GetChild(0)->gameObject();
    ExpectLookups(shapes, ShapeCases());
    EXPECT_EQ(panel.GetComponent<Control>(), panel.GetComponent<Button>())
        << "an engine kind's abstract base";
    EXPECT_EQ(shapes.GetComponentInParent<Control>(), panel.GetComponent<Button>());
    // Panel has no Polygon of its own, so the search must go down to the child and take Kite, the
    // first one there.
    EXPECT_EQ(panel.GetComponentInChildren<Polygon>(true), shapes.GetComponent<Kite>());
    EXPECT_EQ(panel.GetComponentsInChildren<Shape>(true).size(), 3u);

    // The searches above start from an object; the ones below go through the world, so the loaded
    // tree is attached to the scene first.
    world.AttachToScene(panel);
    const std::vector<Polygon*> polygons = world.FindObjectsOfType<Polygon>();
    EXPECT_THAT(polygons, ElementsAre(shapes.GetComponent<Kite>(), shapes.GetComponent<Square>()));
    EXPECT_THAT(world.FindObjectsOfType<Unused>(), IsEmpty());
}

// Each value of N gives a separate type, so one template yields as many kinds as a test asks for.
template <int N>
struct Numbered : Shape {
    int Corners() const override { return N; }
};

// Adds one component per number, then looks each type up again and expects the very same pointers.
template <int... N>
void ExpectEachNumberedFound(std::integer_sequence<int, N...>) {
    World world;
    auto& o = world.CreateObject("Many");
    // Elements of a braced list are evaluated left to right, so the components are added in the
    // order 0, 1, 2 and so on. The comparison with the Shape list relies on that order.
    const std::vector<Shape*> added{&o.AddComponent<Numbered<N>>()...};
    const std::vector<Shape*> found{o.GetComponent<Numbered<N>>()...};
    EXPECT_EQ(found, added);
    EXPECT_EQ(o.GetComponents<Shape>(), added);
    // These types derive from Shape directly, so a query for Polygon must stay empty however many
    // there are.
    EXPECT_EQ(o.GetComponent<Polygon>(), nullptr);
}

TEST(ComponentLookup, FindsKindsHoweverManyTheProcessDescribes) {
    // Hundreds of kinds more than the rest of the tests: the answers about the later ones are
    // kept apart from the first ones'.
    ExpectEachNumberedFound(std::make_integer_sequence<int, 300>{});
}

}  // namespace
}  // namespace overmatch
