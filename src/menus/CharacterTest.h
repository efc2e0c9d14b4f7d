#pragma once
// A test scene's behaviour: it shows the selected campaign character, one figure per
// catalogue entry, and puts it under the follow camera.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/kit/FollowCamera.h"

#include <string_view>
#include <vector>

namespace overmatch {

class CharacterTest : public Component {
public:
    static constexpr std::string_view kKindName = "CharacterTest";

    Ref<FollowCamera> cam;
    std::vector<Ref<GameObject>> players;

    void Start() override;

    static void Reflect(Reflector<CharacterTest>& r) {
        r.Field("cam", &CharacterTest::cam).Field("players", &CharacterTest::players);
    }
};

}  // namespace overmatch
