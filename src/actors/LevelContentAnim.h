#pragma once
// An intro animation that plays once per run of the game: the first activation of any such
// intro plays it ("Play"), and once one has ended (CompletedAnimation) every later activation,
// of any of them, shows the content without it until the game is started again.

#include "platform/engine/core/Component.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

// Program-run statics: world.State<LevelContentAnimStatics>().
struct LevelContentAnimStatics {
    bool isPlayed = false;
};

class LevelContentAnim : public Component {
public:
    static constexpr std::string_view kKindName = "LevelContentAnim";
    static constexpr std::string_view kPlayTrigger = "Play";

    Ref<Animator> anim;

    void OnEnable() override;
    void CompletedAnimation();

    static void Reflect(Reflector<LevelContentAnim>& r) {
        r.Field("anim", &LevelContentAnim::anim)
            .Live("isPlayed", [](const LevelContentAnim& a) { return a.isPlayed(); })
            .Handler("CompletedAnimation", &LevelContentAnim::CompletedAnimation);
    }

private:
    bool isPlayed() const;
};

}  // namespace overmatch
