#include "platform/engine/widgets/ScreenBlocker.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace overmatch {
namespace {

// Where an object comes in tree order: its root's place among the world's roots, then its
// place among its siblings at each level down to it. A descendant comes after its ancestor.
std::vector<std::size_t> TreePlace(const GameObject& object) {
    std::vector<std::size_t> place;
    const GameObject* o = &object;
    for (; o->parent(); o = o->parent()) place.push_back(o->transform().GetSiblingIndex());
    const std::vector<GameObject*>& roots = object.world().Roots();
    place.push_back(static_cast<std::size_t>(std::find(roots.begin(), roots.end(), o) - roots.begin()));
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace

const ScreenBlocker* ScreenBlocker::Topmost(World& world) {
    const std::vector<ScreenBlocker*> up = world.FindObjectsOfType<ScreenBlocker>();
    const ScreenBlocker* top = nullptr;
    std::vector<std::size_t> topPlace;
    for (const ScreenBlocker* blocker : up) {
        std::vector<std::size_t> place = TreePlace(blocker->gameObject());
        if (!top || topPlace < place) {
            top = blocker;
            topPlace = std::move(place);
        }
    }
    return top;
}

}  // namespace overmatch
