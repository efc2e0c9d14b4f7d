#pragma once
// The level actors' rule for the shooter kit, added to its hooks (KitRules) once per world by
// the host (a second install adds nothing), and by tests in their fixtures: every shot whose
// ray meets a collider hits the barrel or charge on that collider's own object, then the
// vehicle that collider belongs to, wherever in the vehicle's tree it sits; and the
// last-bullet shot of the campaign (LastBulletShot).

namespace overmatch {

class World;

void InstallActorRules(World& world);

}  // namespace overmatch
