/*
 * Turns the scenes' objects into text for the terminal and into JSON, with one pair of functions
 * for the whole tree and one for a single object. The tree pair walks down from each root by
 * recursion. The inspect pair reads the fields through the descriptions each component's kind
 * carries, so a new kind needs no change here. Text is escaped for the terminal, while JSON keeps
 * names as they are. Nothing is stored between calls.
 */
#include "terminal/Inspector.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Control.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

namespace overmatch {
namespace {

using nlohmann::json;

// Writes one line for the object and then its children, each level two spaces deeper. Inactive
// objects and disabled components stay in the tree and are marked.
void TreeLines(const GameObject& o, int depth, std::string& out) {
    std::string kinds;
    for (const auto& c : o.components()) {
        kinds += (kinds.empty() ? "" : ", ") + c->kind().name + (c->enabled() ? "" : " (disabled)");
    }
    // The empty string padded to depth * 2 makes the indent. At depth 1 a line may read "  Resume
    // [Button, Image (disabled)] (inactive)".
    out += fmt::format("{:{}}{}{}{}\n", "", depth * 2, EscapeForTerminal(o.name()),
                       kinds.empty() ? "" : " [" + EscapeForTerminal(kinds) + "]",
                       o.activeSelf() ? "" : " (inactive)");
    for (Transform* child : o.transform().children()) TreeLines(child->gameObject(), depth + 1, out);
}

// The JSON twin of TreeLines; keep the two in step. Children nest in the order the transform holds
// them.
json TreeNode(const GameObject& o) {
    json components = json::array();
    for (const auto& c : o.components())
        components.push_back({{"kind", c->kind().name}, {"enabled", c->enabled()}});
    json children = json::array();
    for (Transform* child : o.transform().children()) children.push_back(TreeNode(child->gameObject()));
    return json{{"name", o.name()},
                {"activeSelf", o.activeSelf()},
                {"activeInHierarchy", o.activeInHierarchy()},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}

}  // namespace

std::string TreeToText(World& world) {
    std::string out;
    for (const GameObject* root : world.Roots()) {
        // A root already marked for destruction is about to go, so it is left out with all below
        // it. TreeToJson does the same.
        if (!root->IsDestroyPending()) TreeLines(*root, 0, out);
    }
    return out.empty() ? "(no objects)\n" : out;
}

json TreeToJson(World& world) {
    json roots = json::array();
    for (const GameObject* root : world.Roots()) {
        if (!root->IsDestroyPending()) roots.push_back(TreeNode(*root));
    }
    return json{{"roots", std::move(roots)}};
}

std::string InspectToText(const GameObject& object) {
    std::string out = EscapeForTerminal(object.Path()) + "\n";
    out += fmt::format("  active: {} (itself {}), tag {}\n", object.activeInHierarchy() ? "yes" : "no",
                       object.activeSelf() ? "yes" : "no", QuoteForTerminal(object.tag()));
    for (const auto& c : object.components()) {
        std::string state = c->enabled() ? "enabled" : "disabled";
        // "Enabled" is the component's own switch; "running" can still be false, for instance when
        // its object is inactive.
        state += c->isActiveAndEnabled() ? ", running" : ", not running";
        if (auto* control = dynamic_cast<const Control*>(c.get()))
            state += control->IsUsable() ? ", usable" : ", not usable";
        out += fmt::format("  {} ({})\n", EscapeForTerminal(c->kind().name), state);
        // Authored fields first, as content writes them; then the running state, marked.
        for (const bool live : {false, true}) {
            for (const FieldInfo& f : c->kind().fields) {
                // A field without a write function cannot be shown and is skipped. The two passes
                // over the list put all live fields after the authored ones.
                if (!f.write || f.live != live) continue;
                out += fmt::format("    {} = {}{}\n", EscapeForTerminal(f.name),
                                   JsonForTerminal(f.write(static_cast<const Object*>(c.get()))),
                                   live ? " (live)" : "");
            }
        }
    }
    return out;
}

json InspectToJson(const GameObject& object) {
    json components = json::array();
    for (const auto& c : object.components()) {
        json fields = json::object();
        json live = json::object();
        for (const FieldInfo& f : c->kind().fields) {
            // The flag picks the object that receives the value, so one pass is enough here.
            if (f.write) (f.live ? live : fields)[f.name] = f.write(static_cast<const Object*>(c.get()));
        }
        json j{{"kind", c->kind().name},
               {"enabled", c->enabled()},
               {"running", c->isActiveAndEnabled()},
               {"fields", std::move(fields)}};
        // "live" appears only when there is something in it, and "usable" only for controls;
        // "fields" is there even when empty.
        if (!live.empty()) j["live"] = std::move(live);
        if (auto* control = dynamic_cast<const Control*>(c.get())) j["usable"] = control->IsUsable();
        components.push_back(std::move(j));
    }
    return json{{"path", object.Path()},
                {"activeSelf", object.activeSelf()},
                {"activeInHierarchy", object.activeInHierarchy()},
                {"tag", object.tag()},
                {"components", std::move(components)}};
}

}  // namespace overmatch
