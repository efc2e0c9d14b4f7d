#pragma once
// The build list of scenes and the active scene. A load, immediate or progressive, switches
// scenes at the start of a later frame: every object of the old scene not marked to survive
// is destroyed (with its deactivation and destroy hooks), then the new scene's objects are
// created and activated. One load is pending at a time; a newer request replaces it.

#include "platform/engine/core/AsyncOperation.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace overmatch {

class SceneSource;
class World;

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}

    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    void SetSource(std::shared_ptr<SceneSource> source) { source_ = std::move(source); }
    SceneSource* source() const { return source_.get(); }

    std::optional<int> BuildIndexOf(const std::string& name) const;
    int activeSceneIndex() const { return activeIndex_; }  // -1 before the first load
    std::string activeSceneName() const;

    // Switches at the start of the next frame. The returned operation completes when it has.
    std::shared_ptr<AsyncOperation> LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadScene(int buildIndex);
    // Progress rises over frames to 0.9, holds there at least one frame, and the switch
    // happens once `allowSceneActivation` is true.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // The values a progressive load's progress takes, one per frame; the last must be 0.9.
    void SetProgressSteps(std::vector<float> steps);

    // Loads the named scene right now, outside any frame. A pending load is replaced, as by a
    // newer request.
    bool LoadNow(const std::string& name);

    // Called by the world at the start of each frame.
    void ProcessPending();

private:
    struct Pending {
        int index = -1;
        bool progressive = false;
        std::size_t stage = 0;
        std::shared_ptr<AsyncOperation> operation;
    };
    std::shared_ptr<AsyncOperation> Request(std::optional<int> index, const std::string& label,
                                            bool progressive);
    // Fails the pending load, if any, for a newer load of `index`.
    void ReplacePending(int index);
    bool Switch(int index, std::string& error);

    World& world_;
    std::vector<std::string> buildList_;
    std::shared_ptr<SceneSource> source_;
    int activeIndex_ = -1;
    std::optional<Pending> pending_;
    std::vector<float> steps_{0.3f, 0.6f, 0.9f};
};

}  // namespace overmatch
