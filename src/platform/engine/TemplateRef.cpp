/*
 * Looks a template up by name; an unset reference gives null.
 */
#include "platform/engine/TemplateRef.h"

#include "platform/engine/World.h"

namespace overmatch {

GameObject* TemplateRef::Resolve(World& world) const {
    return IsNone() ? nullptr : world.FindTemplate(name_);
}

}  // namespace overmatch
