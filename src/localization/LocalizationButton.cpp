/*
 * Fires the animator's "Start" trigger at each activation until LanguageSeen has stored the flag
 * that makes OnEnable return early.
 */
#include "localization/LocalizationButton.h"

#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"

namespace overmatch {

void LocalizationButton::OnEnable() {
    if (PlayerPrefsManager::IsOn(Prefs(world()).GetShowLanguage())) return;
    if (Animator* animator = anim.Get()) animator->SetTrigger("Start");
}

void LocalizationButton::LanguageSeen() { Prefs(world()).SetShowLanguage(PlayerPrefsManager::FlagOn); }

}  // namespace overmatch
