#pragma once
// The energy keeper: one live instance for the whole run, surviving scene loads, that sets
// the profile's energy to full when it starts. Energy never runs down, so nothing else of
// the keeper is needed; a second keeper (a scene loaded again) removes its own object.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class EnergyBar;
class World;

// Program-run statics: world.State<EnergyBarStatics>().
struct EnergyBarStatics {
    Ref<EnergyBar> instance;  // the live keeper; empty before the first and after it is destroyed
};

class EnergyBar : public Component {
public:
    static constexpr std::string_view kKindName = "EnergyBar";
    static constexpr int kFullEnergy = 10;

    static EnergyBar* instance(World& world);

    void Awake() override;
    void Start() override;
};

}  // namespace overmatch
