#pragma once
// The statics that live for one run of the program (a controller's `instance`, shared counters
// and flags, shared notifications), owned by the World so that a new world starts them afresh.
// Each controller keeps them in a struct of its own: world.State<GameStateManagerStatics>().

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace overmatch {

class ProgramState {
public:
    template <typename T>
    T& Get() {
        auto& slot = slots_[typeid(T)];
        if (!slot) slot = std::make_unique<Holder<T>>();
        return static_cast<Holder<T>&>(*slot).value;
    }
    void Clear() { slots_.clear(); }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <typename T>
    struct Holder : HolderBase {
        T value{};
    };
    std::unordered_map<std::type_index, std::unique_ptr<HolderBase>> slots_;
};

}  // namespace overmatch
