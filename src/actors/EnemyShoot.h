#pragma once
// A scripted shooter of a level's scenery: a police officer behind the line who fires at an
// opponent on a timer of its own, with a muzzle flash and a sound, and wears down a slider
// that stands for the opponent's health. Only a shooter marked isPolice fires at all.
//
// Every piece is optional: a missing flash, slider or sound skips only its own step, and a
// flash without a muzzle point to show it at is logged once.

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Slider.h"

#include <string>
#include <string_view>

namespace overmatch {

class EnemyShoot : public Component {
public:
    static constexpr std::string_view kKindName = "EnemyShoot";
    // Seconds to the first shot; the interval after it is drawn once from [1, 2] seconds.
    static constexpr double kFirstShotDelay = 1.5;
    static constexpr float kShortestInterval = 1.0f;
    static constexpr float kLongestInterval = 2.0f;
    // Seconds a muzzle flash's copy lasts.
    static constexpr double kFlashLife = 2.0;

    Ref<GameObject> MuzzlePoint;
    TemplateRef ShootFX;
    std::string SoundShoot;  // clip
    Ref<AudioSource> Audio;
    bool isPolice = false;
    Ref<Slider> opponent;  // the target's health bar; may be empty
    float damageToPolice = 0.2f;

    void Start() override;
    // One shot: the flash, the damage to the slider, the sound.
    void Shoot();

    static void Reflect(Reflector<EnemyShoot>& r) {
        r.Field("MuzzlePoint", &EnemyShoot::MuzzlePoint)
            .Field("ShootFX", &EnemyShoot::ShootFX)
            .Field("SoundShoot", &EnemyShoot::SoundShoot)
            .Field("Audio", &EnemyShoot::Audio)
            .Field("isPolice", &EnemyShoot::isPolice)
            .Field("opponent", &EnemyShoot::opponent)
            .Field("damageToPolice", &EnemyShoot::damageToPolice)
            .Live("interval", &EnemyShoot::interval_)
            .Handler("Shoot", &EnemyShoot::Shoot);
    }

private:
    void Flash();

    float interval_ = 0;  // seconds between shots after the first; 0 for a shooter that never fires
    bool flashProblemLogged_ = false;
};

}  // namespace overmatch
