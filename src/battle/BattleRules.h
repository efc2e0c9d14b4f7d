#pragma once
// Team battle's rules for the shooter kit's characters, added to the kit's hooks (KitRules)
// after the campaign's, once per world (a second install adds nothing):
//   - in any play mode but the campaign's (1), every character starts with health and maximum
//     230 and regenerates 2 points a second;
//   - in team battle (mode 2), a character takes no hits for 3 s after each activation; a
//     script's or a designer's kill still kills;
//   - outside the campaign, a death goes once to the match manager with its team flag
//     (PvPEnemyType: the player, an opponent, a teammate, in that order); a character with
//     none of the flags, or a death without a match, is not counted;
//   - outside the campaign, the crosshair is drawn only while the match runs.
// The kit deactivates a dead body 5 s after the death by itself (CharacterHealth's
// bodyRemovalDelay); the match never reuses it.

namespace overmatch {

class World;

inline constexpr float kTeamBattleHealth = 230;
inline constexpr float kTeamBattleRegeneration = 2;
inline constexpr double kSpawnProtectionSeconds = 3;

void InstallBattleRules(World& world);

}  // namespace overmatch
