#pragma once
// The launch the straight launchers share: a copy of a projectile template at the launcher's
// position and rotation, flying along its forward direction. A missing template or a template
// without a Rigidbody is logged: no copy, or a copy that does not fly.

#include <string_view>

namespace overmatch {

class Component;
class GameObject;
class TemplateRef;

// The copy, or null when there is no template to copy.
GameObject* Launch(Component& launcher, const TemplateRef& bullet, float speed);

}  // namespace overmatch
