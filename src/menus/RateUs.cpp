/*
 * Shows the first page on each opening and stores the rate flag in the profile. The rating button
 * goes through SetRatePref too, so rating and refusing leave the same flag.
 */
#include "menus/RateUs.h"

#include "platform/engine/core/DeviceServices.h"
#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"
#include "profile/StorePages.h"

namespace overmatch {

void RateUs::OnEnable() {
    if (GameObject* like = likeScreen.Get()) like->SetActive(true);
    if (GameObject* rate = rateScreen.Get()) rate->SetActive(false);
}

void RateUs::RateUsButton() {
    SetRatePref();
    OpenAppDetailsPage(world(), world().device().applicationIdentifier());
    gameObject().SetActive(false);
}

void RateUs::SetRatePref() { Prefs(world()).SetRateGame(PlayerPrefsManager::FlagOn); }

}  // namespace overmatch
