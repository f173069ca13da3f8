/*
 * Flies a boss on the steps shared by all bosses and adds its hull, flares, patrol and a homing
 * rocket. loadModel has to run before update, since it supplies the timers and patrol points those
 * steps read.
 */
#include "game/boss2.h"

#include <iterator>

#include "engine/utilities.h"
#include "game/enemy_homing_rocket.h"
#include "game/enemy_rocket_launch.h"
#include "game/parked_mesh.h"

namespace {

constexpr EnemySteps STEPS = bossSteps(150, "explosion1_");
// (forward, right, up)
const Vec3 FLARES[] = {Vec3(-210, 0, 0), Vec3(-210, 35, 0), Vec3(-210, -35, 0)};

}  // namespace

void Boss2::loadModel(const std::string&) {
  addParkedMesh(*this, "boss2.x", 1);
  addBossFlares(std::size(FLARES));
  setBossValues(6, Vec3(200, 0, 170), Vec3(-200, 0, 170));
  waypointIndex = 0;
}

void Boss2::update(float dt) {
  SpaceObject::update(dt);
  placeBossChildren(FLARES);
  runBossSteps(dt, STEPS, waypointIndex);
  if (bossDecidesToAttack(20, 10)) fireRocket();
}

void Boss2::fireRocket() {
  if (!beginBossAttack(0.15f)) return;
  auto* rocket = launchEnemyRocket<EnemyHomingRocket>("rocket_h_2.x", 100, frame.forward);
  // The rocket starts 80 ahead of the boss and 50 to a random side.
  const float side = randomInt(0, 2) == 1 ? 50.0f : -50.0f;
  rocket->frame.position = bossRocketStart(80, side);
}
