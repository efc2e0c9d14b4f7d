/*
 * Builds small widgets and looks scene objects up by path for the menu fixtures, with the text and
 * child queries going through the one checked look-up.
 */
#include "menus/MenuLookups.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace overmatch::test {

overmatch::Text& AddText(World& world, const std::string& name, GameObject& parent) {
    return world.CreateDetached(name, &parent).AddComponent<overmatch::Text>();
}

GameObject& AddButton(World& world, const std::string& name, GameObject& parent) {
    GameObject& b = world.CreateDetached(name, &parent);
    b.AddComponent<Button>();
    return b;
}

GameObject& ObjectAt(World& world, const std::string& path) {
    GameObject* found = world.Find(path);
    EXPECT_NE(found, nullptr) << path;
    // The expectation records the path but lets the test run on, so the throw is what keeps a null
    // from being dereferenced.
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
}

std::string TextAt(World& world, const std::string& path) {
    return ObjectAt(world, path).GetComponent<overmatch::Text>()->text;
}

std::string ShownChildren(World& world, const std::string& root) {
    std::string names;
    for (const Transform* child : ObjectAt(world, root).transform().children()) {
        // Looks at the child's own flag, so children count as shown even under a hidden root.
        if (!child->gameObject().activeSelf()) continue;
        if (!names.empty()) names += " ";
        names += child->gameObject().name();
    }
    return names;
}

}  // namespace overmatch::test
