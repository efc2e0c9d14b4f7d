#pragma once
// The level details panel of the level selection: the mission number, and from the
// catalogue of the story the profile's Map names, the objective (typed), the experience,
// the reward and the energy cost of the level.

#include "platform/effects/Typewriter.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Text.h"

#include <string_view>

namespace overmatch {

class LevelObjective : public Component {
public:
    static constexpr std::string_view kKindName = "LevelObjective";
    // Seconds before the objective starts to type.
    static constexpr double kTypeDelay = 0.1;

    Ref<Text> missionCounterText;
    Ref<Text> expText;
    Ref<Text> levelCashText;
    Ref<Text> energyCost;
    Ref<Typewriter> objectiveText;
    int counter = 0;  // the level index last shown

    // index is level − 1.
    void SetObjectiveIndex(int index);
    void StopTexting();

    static void Reflect(Reflector<LevelObjective>& r) {
        r.Field("missionCounterText", &LevelObjective::missionCounterText)
            .Field("expText", &LevelObjective::expText)
            .Field("levelCashText", &LevelObjective::levelCashText)
            .Field("energyCost", &LevelObjective::energyCost)
            .Field("objectiveText", &LevelObjective::objectiveText)
            .Handler("SetObjectiveIndex", &LevelObjective::SetObjectiveIndex)
            .Handler("StopTexting", &LevelObjective::StopTexting);
    }
};

}  // namespace overmatch
