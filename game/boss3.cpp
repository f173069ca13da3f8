/*
 * Combines the shared boss steps with a hull, patrol and cluster rocket of its own; loadModel
 * prepares the timers and waypoints that update relies on.
 */
#include "game/boss3.h"

#include <iterator>

#include "game/enemy_cluster_rocket.h"
#include "game/enemy_rocket_launch.h"
#include "game/parked_mesh.h"

namespace {

constexpr EnemySteps STEPS = bossSteps(150, "explosion2_");
// (forward, right, up)
const Vec3 FLARES[] = {Vec3(-180, 0, 0), Vec3(-180, 65, 0), Vec3(-180, -65, 0)};

}  // namespace

void Boss3::loadModel(const std::string&) {
  addParkedMesh(*this, "boss3.x", 1);
  addBossFlares(std::size(FLARES));
  setBossValues(6, Vec3(200, 0, 220), Vec3(-200, 0, 220));
  waypointIndex = 0;
}

void Boss3::update(float dt) {
  SpaceObject::update(dt);
  placeBossChildren(FLARES);
  runBossSteps(dt, STEPS, waypointIndex);
  if (bossDecidesToAttack(20, 10)) fireRocket();
}

void Boss3::fireRocket() {
  // A true result has already started the cooldown and played the sound, so a rocket has to
  // follow.
  if (!beginBossAttack(0.7f)) return;
  launchEnemyRocket<EnemyClusterRocket>("rocket_h_3.x", 100, frame.forward)->frame.position = bossRocketStart(100, 0);
}
