#pragma once
// What the host reads off a game screen the way a player sees it: whether a panel is up, the
// texts a result panel shows, and health in the whole points a health bar rounds to.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string>
#include <vector>

namespace overmatch {

// Up: the panel exists and is active in the hierarchy.
bool IsUp(const Ref<GameObject>& screen);
// The texts a player reads on a panel and beneath it, in tree order; a control's own labels
// are not among them, nor an empty or disabled text.
void CollectTexts(const GameObject& object, std::vector<std::string>& out);
// Health rounded up, as a bar shows it: a living character never reads 0.
int WholePoints(float health);

}  // namespace overmatch
