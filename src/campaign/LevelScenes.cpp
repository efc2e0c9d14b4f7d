#include "campaign/LevelScenes.h"

namespace overmatch {
namespace {

// The last level of each level scene.
constexpr int kLastLevelOfFirst = 7;
constexpr int kLastLevelOfSecond = 13;
constexpr int kLastLevelOfThird = 20;

}  // namespace

std::optional<std::string> LevelScenes::SceneOf(int level) const {
    if (level <= kLastLevelOfFirst) return first.value;
    if (level <= kLastLevelOfSecond) return second.value;
    if (level <= kLastLevelOfThird) return third.value;
    return std::nullopt;
}

}  // namespace overmatch
