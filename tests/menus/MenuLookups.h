#pragma once
// What the menu fixtures share: the small parts they build screens from, and what they ask of a
// loaded menu scene by path (the object itself, a missing one failing the test at once, a
// text's content, and which of a root's children are shown).

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"

#include "platform/engine/widgets/Text.h"

#include <string>

namespace overmatch::test {

// A detached child of `parent` with a text, or with a button.
overmatch::Text& AddText(World& world, const std::string& name, GameObject& parent);
GameObject& AddButton(World& world, const std::string& name, GameObject& parent);

GameObject& ObjectAt(World& world, const std::string& path);
std::string TextAt(World& world, const std::string& path);
// The names of the children of `root` that are active themselves, in order, space-separated.
std::string ShownChildren(World& world, const std::string& root);

}  // namespace overmatch::test
