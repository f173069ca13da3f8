#pragma once
// Gun and rocket turrets as the wave scripts build them, holding one
// waypoint at their place.

#include <string>

#include "game/gun_turret.h"
#include "game/object_lists.h"
#include "game/rocket_turret.h"
#include "tests/game/enemy_kinds_fixture.h"

namespace world_test {

struct TurretKind {
  const char* post;
  const char* gun;  // the model, or the barrel mesh
  int barrels;
  bool rockets;
};

inline const TurretKind kGun1{"gun1post.x", "gun1.mdl", 1, false};
inline const TurretKind kGun2{"gun2post.x", "gun2.mdl", 2, false};
inline const TurretKind kRocketTurret{"turel1post.x", "turel1.x", 1, true};

inline Enemy* buildTurret(const TurretKind& kind, const Vec3& at) {
  Enemy* turret = nullptr;
  if (kind.rockets) {
    auto* rocketTurret = new RocketTurret;
    enemies.push_back(rocketTurret);
    rocketTurret->activate();
    rocketTurret->loadTurret(kind.post, kind.gun, kind.barrels);
    turret = rocketTurret;
  } else {
    auto* gunTurret = new GunTurret;
    enemies.push_back(gunTurret);
    gunTurret->activate();
    gunTurret->loadTurret(kind.post, kind.gun, kind.barrels);
    turret = gunTurret;
  }
  turret->waypoints = {at};
  turret->frame.position = at;
  return turret;
}

// The frame the turret aims with: the gun model's, or the barrel mesh's.
inline BodyFrame& aimFrame(Enemy* turret) {
  return turret->models.empty() ? turret->meshes[1].frame : turret->models[0]->frame;
}

}  // namespace world_test
