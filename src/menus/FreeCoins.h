#pragma once
// What a menu screen's free-coins video pays, and how a screen tells the player something: in
// its own information dialog, or (a screen built without one) in the log.

#include "platform/engine/reflection/Ref.h"

#include <string>

namespace overmatch {

class Component;
class InfoDialoge;
class TopBarScript;

inline constexpr int kFreeCoinsCash = 50;

void ShowScreenMessage(Component& screen, const Ref<InfoDialoge>& dialog, const std::string& message);
// The reward of a watched free-coins video: the cash, the message, the top bar refreshed.
void PayFreeCoins(Component& screen, const Ref<InfoDialoge>& dialog, const Ref<TopBarScript>& topBar);

}  // namespace overmatch
