#pragma once
// The turnable figure of the menu screens: one figure of a screen's list on show, and a fresh
// preview camera spawned at a set pose and aimed at a look-at point. A screen keeps the fields
// (it authors them) and hands them to this helper for the moment of the call.
//
// One preview camera is on show at a time, whichever screen spawned it: a new one replaces it,
// so a screen that was left without dropping its camera never leaves a second camera drawing
// behind the screen in front.

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <vector>

namespace overmatch {

class Component;

// Program-run state: world.State<PreviewCameraStatics>().
struct PreviewCameraStatics {
    Ref<GameObject> onShow;  // the last preview camera spawned; empty once it is destroyed
};

class CharacterPreview {
public:
    CharacterPreview(Component& screen, const std::vector<Ref<GameObject>>& figures,
                     const TemplateRef& camera, const Ref<GameObject>& cameraPose,
                     const Ref<GameObject>& lookAt, Ref<GameObject>& cam)
        : screen_(screen),
          figures_(figures),
          camera_(camera),
          cameraPose_(cameraPose),
          lookAt_(lookAt),
          cam_(cam) {}

    // Hides every figure that is set.
    void HideFigures() const;
    // Shows figure `index` (an index outside the list is logged and no figure is shown) and
    // replaces the preview camera, the screen's own and any other on show, with a fresh copy;
    // a screen that is hidden only loses its old camera.
    void Show(int index) const;
    // Destroys the screen's preview camera, if it has one.
    void DestroyCamera() const;

private:
    void SpawnCamera() const;

    Component& screen_;
    const std::vector<Ref<GameObject>>& figures_;
    const TemplateRef& camera_;
    const Ref<GameObject>& cameraPose_;
    const Ref<GameObject>& lookAt_;
    Ref<GameObject>& cam_;
};

}  // namespace overmatch
