#pragma once
// The game's rules for the shooter kit's characters, added to the kit's hooks (KitRules) once
// per world by the host (a second install adds nothing), and by tests in their fixtures:
//   - a character's health, set as its health component is created: in the campaign
//     (profile Mode 1) by the stored difficulty, the player's character apart from the
//     others; team battle's rule (InstallBattleRules), added after this one, sets it in any
//     other mode;
//   - deaths: in the campaign the player's goes to the level's progress as a loss and any
//     other as a kill; in any other mode they are logged here, and team battle's own rule
//     sends them to its match;
//   - the crosshair, drawn in the campaign only while the level is in play (and outside it
//     only where team battle's rule answers), and the player's name label, which shows the
//     profile's name.
// Each goes by the play mode the profile held as the scene started (ScenePlayMode), since the
// crosshair's rule is asked after every frame.

namespace overmatch {

class World;

void InstallCharacterRules(World& world);

}  // namespace overmatch
