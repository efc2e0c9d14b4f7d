#pragma once
// The choice of map for team battle. A map button stores the match size it offers and then
// loads its match scene, so one scene serves every size from 2v2 to 5v5; a button that stores
// no size leaves the scene to play its own.

#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/reflection/SceneName.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"

#include <memory>
#include <string>
#include <string_view>

namespace overmatch {

class PvPEnvironmentSelection : public Component {
public:
    static constexpr std::string_view kKindName = "PvPEnvironmentSelection";

    Ref<GameObject> Loading;
    Ref<Image> loadingRadial;
    Ref<Text> loadingText;
    std::shared_ptr<AsyncOperation> ao;

    void OnEnable() override;

    // "2v2" ... "5v5": the size of the next match scene loaded. Anything else is logged and
    // clears the choice, so the scene plays its own size.
    void MatchSize(const std::string& size);
    void LevelName(const SceneName& levelName);

    static void Reflect(Reflector<PvPEnvironmentSelection>& r);
};

}  // namespace overmatch
