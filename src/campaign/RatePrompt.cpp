/*
 * Shows the rating screen on chosen results and advances the caller's counter.
 */
#include "campaign/RatePrompt.h"

#include "campaign/CampaignStory.h"
#include "profile/ProfileServices.h"

namespace overmatch {

void RatePrompt::Offer(World& world, int& counter, int every, const Ref<GameObject>& screen) {
    const bool rated = PlayerPrefsManager::IsOn(Prefs(world).GetRateGame());
    // A counter of 0 divides evenly, so it shows the prompt; `every` must not be 0.
    if (!rated && counter % every == 0) {
        if (GameObject* prompt = screen.Get()) prompt->SetActive(true);
    }
    counter = NextOf(counter);
}

}  // namespace overmatch
