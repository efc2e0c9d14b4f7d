/*
 * Shared by the shop screens: shows a message in the screen's dialog, or logs it under the
 * screen's kind and path, and pays out the free-coins reward.
 */
#include "menus/FreeCoins.h"

#include "campaign/InfoDialoge.h"
#include "menus/TopBarScript.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "profile/ProfileServices.h"

namespace overmatch {

void ShowScreenMessage(Component& screen, const Ref<InfoDialoge>& dialog, const std::string& message) {
    if (InfoDialoge* info = dialog.Get()) {
        info->ShowInformation(message);
    } else {
        screen.world().log().Warning("{} '{}': no information dialog for \"{}\"", screen.kind().name,
                                     screen.gameObject().Path(), message);
    }
}

// The 50 in the message is typed out, so it must be changed together with kFreeCoinsCash. The top
// bar is refreshed last, after the cash is written.
void PayFreeCoins(Component& screen, const Ref<InfoDialoge>& dialog, const Ref<TopBarScript>& topBar) {
    Prefs(screen.world()).SetCash(kFreeCoinsCash);
    ShowScreenMessage(screen, dialog, "You received coins 50 cash");
    if (TopBarScript* bar = topBar.Get()) bar->Initialization();
}

}  // namespace overmatch
