/*
 * Shows one of a screen's figures and gives the screen a camera to view it with. Show only
 * activates, so a figure shown earlier stays visible until HideFigures is called. The camera on
 * show is also recorded in world state shared by the previews, which lets a new one replace
 * another screen's.
 */
#include "menus/CharacterPreview.h"

#include "platform/effects/OrbitCamera.h"
#include "platform/engine/core/World.h"

namespace overmatch {

void CharacterPreview::HideFigures() const {
    for (const Ref<GameObject>& figure : figures_) {
        if (GameObject* f = figure.Get()) f->SetActive(false);
    }
}

void CharacterPreview::Show(int index) const {
    World& world = screen_.world();
    // A bad index or an unset figure is only logged; the camera is still replaced below.
    if (index < 0 || static_cast<std::size_t>(index) >= figures_.size()) {
        world.log().Error("'{}': no preview figure {} (the screen has {}); none is shown",
                          screen_.gameObject().Path(), index, figures_.size());
    } else if (GameObject* figure = figures_[static_cast<std::size_t>(index)].Get()) {
        figure->SetActive(true);
    } else {
        world.log().Warning("'{}': preview figure {} is not set", screen_.gameObject().Path(), index);
    }
    // Done even for a hidden screen, which is therefore left without a camera of its own.
    DestroyCamera();
    // A screen set up while hidden (the home screen handing over to the level selection at
    // once) gets its camera when it is shown; one now would take the place of the one in front.
    if (screen_.gameObject().activeInHierarchy()) SpawnCamera();
}

void CharacterPreview::DestroyCamera() const {
    if (GameObject* old = cam_.Get()) screen_.world().Destroy(*old);
    cam_.Reset();
}

void CharacterPreview::SpawnCamera() const {
    World& world = screen_.world();
    // The reference is shared through the world, so the camera destroyed here may belong to
    // another preview.
    Ref<GameObject>& onShow = world.State<PreviewCameraStatics>().onShow;
    if (GameObject* other = onShow.Get()) world.Destroy(*other);
    onShow.Reset();
    GameObject* original = camera_.Resolve(world);
    // The previous camera is already gone at this point, so a missing template leaves none on
    // show.
    if (!original) {
        world.log().Error("'{}': no preview camera template '{}'", screen_.gameObject().Path(),
                          camera_.name());
        return;
    }
    GameObject* pose = cameraPose_.Get();
    GameObject& copy =
        pose ? world.Instantiate(*original, pose->transform().position(), pose->transform().rotation())
             : world.Instantiate(*original);
    // Two references to one copy: cam_ lets this preview destroy it later, onShow lets the next
    // preview to spawn a camera do so.
    cam_ = copy;
    onShow = copy;
    if (OrbitCamera* orbit = copy.GetComponent<OrbitCamera>()) {
        orbit->SetTarget(lookAt_.Get());
    } else {
        world.log().Warning("'{}': the preview camera '{}' cannot be turned (no OrbitCamera)",
                            screen_.gameObject().Path(), camera_.name());
    }
}

}  // namespace overmatch
