// The counting implementations behind the dispatch baseline, kept out of the benchmark's
// translation unit on purpose (see BaselineTickable.h).

#include "BaselineTickable.h"

#include "platform/engine/core/Component.h"

#include <array>
#include <cstddef>

namespace overmatch {
namespace {

class BaselineCounter final : public BaselineTickable {
public:
    void Tick() override { ++count_; }
    std::uint64_t count() const override { return count_; }

private:
    std::uint64_t count_ = 0;
};

class BehaviourSizedCounter final : public BaselineTickable {
public:
    void Tick() override { ++count_; }
    std::uint64_t count() const override { return count_; }

private:
    // Stands in for the Component base a behaviour's own members come after.
    std::array<std::byte, sizeof(Component) - sizeof(BaselineTickable)> header_{};
    std::uint64_t count_ = 0;
};

}  // namespace

std::unique_ptr<BaselineTickable> MakeBaselineCounter(bool behaviourSized) {
    if (behaviourSized) return std::make_unique<BehaviourSizedCounter>();
    return std::make_unique<BaselineCounter>();
}

}  // namespace overmatch
