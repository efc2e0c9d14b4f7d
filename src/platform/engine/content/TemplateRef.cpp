/*
 * Looks the template up by name on each call and caches nothing.
 */
#include "platform/engine/content/TemplateRef.h"

#include "platform/engine/core/World.h"

namespace overmatch {

GameObject* TemplateRef::Resolve(World& world) const {
    return IsNone() ? nullptr : world.FindTemplate(name_);
}

}  // namespace overmatch
