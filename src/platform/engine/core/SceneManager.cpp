/*
 * Turns load requests into scene switches. The four load calls go through Request, which keeps at
 * most one pending load; ProcessPending advances it by one step per call and finally runs Switch.
 * LoadNow reaches Switch directly, and the outcome of a requested load is reported through its
 * operation.
 */
#include "platform/engine/core/SceneManager.h"

#include "platform/engine/core/SceneSource.h"
#include "platform/engine/core/World.h"

namespace overmatch {

std::optional<int> SceneManager::BuildIndexOf(const std::string& name) const {
    // If a name is listed twice, the lower index wins.
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::string SceneManager::activeSceneName() const {
    return activeIndex_ >= 0 && static_cast<std::size_t>(activeIndex_) < buildList_.size()
               ? buildList_[activeIndex_]
               : std::string();
}

void SceneManager::SetProgressSteps(std::vector<float> steps) {
    // The comparison is exact, and a rejected list leaves the earlier steps in force.
    if (steps.empty() || steps.back() != 0.9f) {
        world_.log().Error("a progressive load's progress steps must end at 0.9");
        return;
    }
    steps_ = std::move(steps);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(const std::string& name) {
    return Request(BuildIndexOf(name), "'" + name + "'", false);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadScene(int buildIndex) {
    return Request(buildIndex, "index " + std::to_string(buildIndex), false);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Request(BuildIndexOf(name), "'" + name + "'", true);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Request(buildIndex, "index " + std::to_string(buildIndex), true);
}

std::shared_ptr<AsyncOperation> SceneManager::Request(std::optional<int> index, const std::string& label,
                                                      bool progressive) {
    auto op = std::make_shared<AsyncOperation>();
    // Catches both an unknown name, which arrives as nullopt, and a number out of range; a load
    // already pending is left untouched.
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= buildList_.size()) {
        // Nothing switches; a routine awaiting the load goes on and sees the error.
        world_.log().Error("scene {} is not in the build list", label);
        op->Fail("scene " + label + " is not in the build list");
        return op;
    }
    ReplacePending(*index);
    pending_ = Pending{*index, progressive, 0, op};
    return op;
}

void SceneManager::ReplacePending(int index) {
    if (!pending_) return;
    world_.log().Warning("loading scene '{}' replaces the pending load of '{}'", buildList_[index],
                         buildList_[pending_->index]);
    pending_->operation->Fail("replaced by a newer scene load");
    pending_.reset();
}

void SceneManager::ProcessPending() {
    if (!pending_) return;
    Pending& p = *pending_;
    // With steps {0.5, 0.9}, two calls report 0.5 and 0.9, and the third is the first that may
    // switch.
    if (p.progressive && p.stage < steps_.size()) {
        p.operation->SetProgress(steps_[p.stage++]);
        return;
    }
    // The load stays pending and is checked again on each call until activation is allowed.
    if (!p.operation->allowSceneActivation) return;
    // Taken out before the switch, so that a load requested while Switch runs becomes the new
    // pending one and is not cleared afterwards.
    Pending done = std::move(*pending_);
    pending_.reset();
    std::string error;
    if (Switch(done.index, error)) {
        done.operation->Complete();
    } else {
        done.operation->Fail(error);
    }
}

bool SceneManager::LoadNow(const std::string& name) {
    auto index = BuildIndexOf(name);
    if (!index) {
        world_.log().Error("scene '{}' is not in the build list", name);
        return false;
    }
    // The pending load is given up before the switch is tried, so it is lost even if this one
    // fails.
    ReplacePending(*index);
    std::string error;
    return Switch(*index, error);
}

bool SceneManager::Switch(int index, std::string& error) {
    const std::string& name = buildList_[static_cast<std::size_t>(index)];
    if (!source_) {
        error = "no scene source to build '" + name + "'";
        world_.log().Error("{}", error);
        return false;
    }
    // Build first: a scene that fails to build leaves the current one running.
    auto roots = source_->Build(world_, name, error);
    if (!roots) {
        world_.log().Error("scene '{}' could not be loaded: {}", name, error);
        return false;
    }
    // Runs after the build, so the new roots must still be detached here; they join the scene
    // below.
    world_.UnloadSceneObjects();
    ++world_.sceneSerial_;
    activeIndex_ = index;
    for (GameObject* root : *roots) {
        // Skips null entries, objects already placed in a scene and objects that have a parent.
        if (root && root->IsDetached() && !root->parent()) world_.AttachToScene(*root);
    }
    return true;
}

}  // namespace overmatch
