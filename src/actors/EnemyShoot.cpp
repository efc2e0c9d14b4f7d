/*
 * Fires on a repeating timer: each shot may show a muzzle flash, lower the opponent's slider and
 * play a sound, and a part whose reference is not set is left out without stopping the others.
 */
#include "actors/EnemyShoot.h"

#include "platform/engine/core/World.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/widgets/Slider.h"

namespace overmatch {

void EnemyShoot::Start() {
    if (!isPolice) return;
    // Drawn once per shooter, so each keeps an even rhythm while several tend to fall out of step.
    interval_ = world().random().Range(kShortestInterval, kLongestInterval);
    InvokeRepeating(&EnemyShoot::Shoot, kFirstShotDelay, interval_);
}

void EnemyShoot::Shoot() {
    if (!ShootFX.IsNone()) Flash();
    // No separate health is kept here: the slider's value is the count, so from 10 with a damage
    // of 2 the next shot sets 8.
    if (Slider* bar = opponent.Get()) bar->SetValue(bar->value() - damageToPolice);
    if (AudioSource* source = Audio.Get(); source && !SoundShoot.empty()) source->PlayOneShot(SoundShoot);
}

void EnemyShoot::Flash() {
    const GameObject* muzzle = MuzzlePoint.Get();
    GameObject* flash = ShootFX.Resolve(world());
    if (!muzzle || !flash) {
        // Shoot repeats, so the flag keeps the same warning from being logged at every shot.
        if (!flashProblemLogged_) {
            flashProblemLogged_ = true;
            world().log().Warning("EnemyShoot on '{}': {}; it shoots without a muzzle flash",
                                  gameObject().Path(),
                                  muzzle ? "no template '" + ShootFX.name() + "' for the flash"
                                         : std::string("no muzzle point to show the flash at"));
        }
        return;
    }
    GameObject& copy = world().Instantiate(*flash, muzzle->transform().position(), Quat::Identity());
    // Each flash is a new copy, so without this delayed removal they would pile up.
    world().Destroy(copy, kFlashLife);
}

}  // namespace overmatch
