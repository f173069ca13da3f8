#pragma once
// The bosses as their wave scripts build them: loaded, turned half round and
// placed 500 beyond the first patrol point, and wave 80's escorts.

#include "game/boss2.h"
#include "game/boss3.h"
#include "game/boss4.h"
#include "game/boss6.h"
#include "game/cruiser.h"
#include "game/gun_turret.h"
#include "game/object_lists.h"
#include "tests/game/enemy_kinds_fixture.h"

namespace world_test {

template <typename Boss>
Boss* buildBoss() {
  auto* boss = new Boss;
  enemies.push_back(boss);
  boss->activate();
  boss->loadModel("shuttle4.x");
  boss->frame.rotate(0, 1, 0, 3.14);
  boss->frame.position = boss->waypoints[0] + Vec3(0, 0, 500);
  return boss;
}

// A boss held where it is: no thrust, and its weapons cooling down.
inline void holdStill(Enemy* boss, const Vec3& at) {
  boss->frame.position = at;
  boss->frame.speed = 0;
  boss->timers[ENEMY_FIRE_TIMER].set(10000, 0);
}

// Wave 80's turrets, turned as the script turns them, then placed from the
// back of `enemies`: each 150 below its one waypoint.
inline void buildBoss4Escorts() {
  for (int i = 0; i < 2; ++i) {
    auto* turret = new GunTurret;
    enemies.push_back(turret);
    turret->activate();
    turret->loadTurret("gun2post.x", "gun2.mdl", 2);
    turret->frame.rotate(0, 1, 0, 3.14);
  }
  const Vec3 points[] = {Vec3(200, 0, -260), Vec3(-300, 0, -260)};
  for (size_t k = 0; k < 2; ++k) {
    Enemy* turret = enemies[enemies.size() - 1 - k];
    turret->waypoints.push_back(points[k]);
    turret->frame.position = points[k] + Vec3(0, 0, -150);
  }
}

}  // namespace world_test
