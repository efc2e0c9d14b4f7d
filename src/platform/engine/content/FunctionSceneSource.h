/*
 * Keeps builder functions by scene name and runs the matching one on each Build; an unknown name
 * gives an error text and no scene.
 */
#pragma once
// A scene source whose scenes are C++ functions that build their root objects.

#include "platform/engine/core/SceneSource.h"

#include <functional>
#include <map>

namespace overmatch {

class FunctionSceneSource : public SceneSource {
public:
    using Builder = std::function<std::vector<GameObject*>(World&)>;
    // Adding a name again replaces its earlier builder.
    void Add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

    std::optional<std::vector<GameObject*>> Build(World& world, const std::string& name,
                                                  std::string& error) override {
        auto it = builders_.find(name);
        if (it == builders_.end()) {
            error = "no builder for scene '" + name + "'";
            return std::nullopt;
        }
        // The stored builder must not be empty: calling an empty std::function throws.
        return it->second(world);
    }

private:
    std::map<std::string, Builder> builders_;
};

}  // namespace overmatch
