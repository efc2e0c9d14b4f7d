/*
 * Reads single facts off live game objects for the host: whether one is up, which texts it shows,
 * and health as whole points.
 */
#include "terminal/ScreenReading.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/widgets/Control.h"
#include "platform/engine/widgets/Text.h"

#include <cmath>

namespace overmatch {

bool IsUp(const Ref<GameObject>& screen) {
    const GameObject* o = screen.Get();
    return o && o->activeInHierarchy();
}

void CollectTexts(const GameObject& object, std::vector<std::string>& out) {
    // Whether the control is enabled is not tested here, unlike in Screen.cpp.
    if (!object.activeInHierarchy() || object.GetComponent<Control>()) return;
    for (const Text* text : object.GetComponents<Text>()) {
        if (text->enabled() && !text->text.empty()) out.push_back(text->text);
    }
    for (const Transform* child : object.transform().children()) CollectTexts(child->gameObject(), out);
}

// 0.2 gives 1 and 41.5 gives 42, while exactly 0 stays 0.
int WholePoints(float health) { return static_cast<int>(std::ceil(health)); }

}  // namespace overmatch
