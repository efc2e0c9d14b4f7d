/*
 * Tests copying a tree of objects from a template. The world keeps a plan made by the first copy
 * and uses it for later ones, so the tests check that a plan never shows an outdated template and
 * goes when the template goes. BuildUnit makes the same tree in any world, and Describe turns a
 * copy into JSON so that two copies can be compared whole. The remaining checks are that
 * references are pointed into the copy, that outside ones stay, and that running state starts
 * afresh.
 */
#include "LifecycleRecorder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using test::Recorder;

// A record inside a list, there to show that references nested in a field's value are redirected
// too.
struct Aim {
    Ref<GameObject> at;
    float weight = 0;
    static void Reflect(Reflector<Aim>& r) { r.Field("at", &Aim::at).Field("weight", &Aim::weight); }
};

// Authored fields of every shape a copy handles, with running state between them that a copy
// must leave at its start value.
struct Squad : Component {
    static constexpr std::string_view kKindName = "Squad";
    int count = 0;
    float speed = 0;
    int hits = 0;  // running state
    Vec3 offset{};
    std::string call;
    Ref<GameObject> leader;
    Ref<Recorder> radio;
    std::vector<Aim> aims;
    // Members given to Field are copied and written out by Describe. "hits" goes to Live instead,
    // which marks it as running state that a copy leaves at its default.
    static void Reflect(Reflector<Squad>& r) {
        r.Field("count", &Squad::count)
            .Field("speed", &Squad::speed)
            .Field("offset", &Squad::offset)
            .Field("call", &Squad::call)
            .Field("leader", &Squad::leader)
            .Field("radio", &Squad::radio)
            .Field("aims", &Squad::aims)
            .Live("hits", &Squad::hits);
    }
};

// Plain pointers into the built tree. They do not keep the objects alive, so a change that
// destroys one leaves its pointer unusable.
struct Pieces {
    GameObject* root;
    GameObject* alpha;
    GameObject* bravo;
    Squad* squad;
};

// Root "Unit" with a Squad; children Alpha (a Recorder) and Bravo (with a child Scout); the
// squad's references lead into the tree and to an object outside it.
Pieces BuildUnit(World& world, GameObject& outside) {
    GameObject& root = world.CreateDetached("Unit");
    root.SetTag("Enemy");
    GameObject& alpha = world.CreateDetached("Alpha", &root);
    Recorder& radio = alpha.AddComponent<Recorder>();
    radio.label = "radio";
    GameObject& bravo = world.CreateDetached("Bravo", &root);
    bravo.transform().SetLocalPosition({1, 2, 3});
    world.CreateDetached("Scout", &bravo).AddComponent<Recorder>().label = "scout";
    Squad& squad = root.AddComponent<Squad>();
    squad.count = 3;
    squad.speed = 1.5f;
    squad.hits = 4;
    squad.offset = {0, 1, 0};
    // Long enough to need memory of its own, so the copy cannot be made by just copying the bytes
    // of the string.
    squad.call = "a call sign too long to sit in the text itself";
    squad.leader = alpha;
    squad.radio = radio;
    // One reference into the tree and one out of it, so both outcomes show within a single list.
    squad.aims = {{bravo, 0.5f}, {outside, 1}};
    world.AddTemplate(root);
    return {&root, &alpha, &bravo, &squad};
}

// A copy as a reader compares it: the tree with every authored field, references written as
// paths. The copy's root is renamed first, so that a reference into the copy reads "Copy/...",
// one left on the template "Unit/..." and one outside by its own path.
nlohmann::json Describe(GameObject& object) {
    nlohmann::json out{{"name", object.name()},
                       {"tag", object.tag()},
                       {"active", object.activeSelf()},
                       {"position", FieldTraits<Vec3>::Write(object.transform().localPosition())}};
    for (const auto& c : object.components()) {
        // Only the members listed in the component's reflected fields are written, so the result
        // follows Reflect and not the memory layout.
        nlohmann::json component = WriteFields(static_cast<const Object*>(c.get()), c->kind().fields);
        component["kind"] = c->kind().name;
        component["enabled"] = c->enabled();
        // The key appears with the first component, as push_back turns an empty JSON value into an
        // array. An object without components has no such key.
        out["components"].push_back(component);
    }
    for (const Transform* child : object.transform().children()) {
        out["children"].push_back(Describe(child->gameObject()));
    }
    return out;
}

nlohmann::json DescribeCopy(World& world, const GameObject& original) {
    GameObject& copy = world.CopyDetached(original);
    copy.SetName("Copy");
    nlohmann::json described = Describe(copy);
    // Removes the copy again, so that describing leaves nothing behind for the next copy in the
    // same world.
    world.DiscardDetached(copy);
    return described;
}

TEST(TreeCopy, ACopyAfterTheTemplateChangedEqualsAFirstCopyOfTheChangedTemplate) {
    // Each change alters something a stale plan could get wrong: field values, references, the
    // number of records, or the shape of the tree.
    const std::vector<std::pair<std::string, std::function<void(World&, Pieces&)>>> changes = {
        {"a field set", [](World&, Pieces& p) { p.squad->count = 9; }},
        {"a reference moved within the tree", [](World&, Pieces& p) { p.squad->leader = *p.bravo; }},
        {"a reference in a record moved", [](World&, Pieces& p) { p.squad->aims[1].at = *p.alpha; }},
        {"a record added",
         [](World&, Pieces& p) {
             p.squad->aims.push_back({*p.root, 2});
         }},
        {"a name, tag, flag and pose changed",
         [](World&, Pieces& p) {
             p.alpha->SetName("Lead");
             p.bravo->SetTag("Rear");
             p.bravo->SetActive(false);
             p.alpha->GetComponent<Recorder>()->SetEnabled(false);
             p.alpha->transform().SetLocalPosition({4, 0, 0});
         }},
        {"a component added", [](World&, Pieces& p) { p.alpha->AddComponent<Squad>().count = 5; }},
        {"a child added", [](World& w, Pieces& p) { w.CreateDetached("Extra", p.alpha); }},
        {"a child moved", [](World&, Pieces& p) { p.bravo->transform().SetParent(&p.alpha->transform()); }},
        {"a child marked for destruction", [](World& w, Pieces& p) { w.Destroy(*p.alpha); }},
        {"a child removed",
         [](World& w, Pieces& p) {
             w.Destroy(*p.alpha);
             // Destruction is carried out at the end of a frame, so the step makes the child
             // really go. From here on only the root is used.
             w.Step();
         }},
        {"a component removed",
         [](World& w, Pieces& p) {
             w.Destroy(*p.alpha->GetComponent<Recorder>());
             w.Step();
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        World planned;
        GameObject& outside = planned.CreateObject("Outside");
        Pieces p = BuildUnit(planned, outside);
        // This copy makes the plan while the template is still unchanged; without it the next copy
        // would have nothing outdated to fall back on.
        const nlohmann::json before = DescribeCopy(planned, *p.root);
        change(planned, p);
        const nlohmann::json after = DescribeCopy(planned, *p.root);

        World fresh;
        // Must have the same name as in the other world, because references outside the tree are
        // compared as paths.
        GameObject& freshOutside = fresh.CreateObject("Outside");
        Pieces q = BuildUnit(fresh, freshOutside);
        change(fresh, q);
        // This world makes its first copy after the change, so no earlier plan can affect it and
        // it serves as the reference.
        EXPECT_EQ(after, DescribeCopy(fresh, *q.root));
        // Guards the comparison above: if a change did not show at all, two equal copies would
        // prove nothing.
        EXPECT_NE(after, before) << "the change shows in the copy";
    }
}

TEST(TreeCopy, ReferencesLeadIntoTheCopyOrStayOutsideAndRunningStateStartsAfresh) {
    World world;
    GameObject& outside = world.CreateObject("Outside");
    Pieces p = BuildUnit(world, outside);
    // Two rounds, because the first copy and a copy from a ready plan are made differently and
    // both have to redirect references.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the copy that makes the plan" : "a copy from the plan");
        GameObject& copy = world.Instantiate(*p.root, {}, Quat::Identity());
        auto* squad = copy.GetComponent<Squad>();
        ASSERT_NE(squad, nullptr);
        // Children keep their order, so Alpha, which was created first, is child 0 and Bravo child
        // 1.
        GameObject& alpha = copy.transform().GetChild(0)->gameObject();
        GameObject& bravo = copy.transform().GetChild(1)->gameObject();
        EXPECT_EQ(squad->leader.Get(), &alpha);
        EXPECT_EQ(squad->radio.Get(), alpha.GetComponent<Recorder>());
        EXPECT_EQ(squad->aims[0].at.Get(), &bravo);
        EXPECT_EQ(squad->aims[1].at.Get(), &outside);
        EXPECT_EQ(squad->call, p.squad->call);
        EXPECT_EQ(squad->offset, p.squad->offset);
        // The template holds 4 here, so zero can only be the default value.
        EXPECT_EQ(squad->hits, 0) << "running state is not copied";
        EXPECT_EQ(bravo.transform().GetChild(0)->gameObject().GetComponent<Recorder>()->label, "scout");
        EXPECT_EQ(p.squad->leader.Get(), p.alpha) << "the template is untouched";
    }
}

TEST(TreeCopy, ATemplateDestroyedTakesItsPlanWithIt) {
    World world;
    GameObject& outside = world.CreateObject("Outside");
    Pieces first = BuildUnit(world, outside);
    // The copy is thrown away at once; it is made so that the old template has a plan.
    world.DiscardDetached(world.CopyDetached(*first.root));
    world.DiscardDetached(*first.root);
    EXPECT_EQ(world.FindTemplate("Unit"), nullptr);

    // The new template is made where the old one was freed; a plan that outlived the old one
    // would copy its shape and read freed objects.
    GameObject& root = world.CreateDetached("Unit");
    world.CreateDetached("Only", &root).AddComponent<Recorder>().label = "only";
    world.AddTemplate(root);
    GameObject& copy = world.Instantiate(root, {}, Quat::Identity());
    ASSERT_EQ(copy.transform().childCount(), 1u);
    EXPECT_EQ(copy.transform().GetChild(0)->gameObject().name(), "Only");
    // The old template had two children and a Squad on its root; neither may appear in a copy of
    // the new one.
    EXPECT_TRUE(copy.components().empty());
}

}  // namespace
}  // namespace overmatch
