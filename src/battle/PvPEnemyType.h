#pragma once
// A combatant's team flags in a match: the human player's character, a computer-controlled
// teammate of the player or a computer-controlled opponent. The player templates carry
// isPlayer; the match sets one of the other two on each combatant it spawns, right after the
// spawn. Read by the match manager and by the rule that reports deaths to it.

#include "platform/engine/core/Component.h"

#include <optional>
#include <string_view>

namespace overmatch {

class PvPEnemyType : public Component {
public:
    static constexpr std::string_view kKindName = "PvPEnemyType";

    bool isPlayer = false;
    bool isPlayerAI = false;
    bool isEnemy = false;

    // Whether a death of this combatant counts against the player's team, tested in this
    // order: the player, an opponent, a teammate; none of the three: the death is not the
    // match's to count.
    std::optional<bool> PlayerTeamFlag() const {
        if (isPlayer) return true;
        if (isEnemy) return false;
        if (isPlayerAI) return true;
        return std::nullopt;
    }

    static void Reflect(Reflector<PvPEnemyType>& r) {
        r.Field("isPlayer", &PvPEnemyType::isPlayer)
            .Field("isPlayerAI", &PvPEnemyType::isPlayerAI)
            .Field("isEnemy", &PvPEnemyType::isEnemy);
    }
};

}  // namespace overmatch
