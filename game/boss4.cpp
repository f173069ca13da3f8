#include "game/boss4.h"

#include <iterator>

#include "game/enemy_rocket_launch.h"
#include "game/object_lists.h"
#include "game/parked_mesh.h"
#include "game/rocket.h"

namespace {

constexpr EnemySteps STEPS = [] {
  EnemySteps steps = bossSteps(100, "explosion1_");
  steps.hitBy = HitBy::ENEMY_SHOTS;
  steps.damageScale = 10;
  return steps;
}();
// (forward, right, up)
const Vec3 FLARES[] = {Vec3(-130, 30, 0), Vec3(-130, -30, 0)};

constexpr int ESCORT_HIT_POINTS = 500;

// The entry `fromBack` places before the last of `enemies`; null when the
// list is too short, as after an escort was shot down in one blow.
Enemy* escort(size_t fromBack) {
  return enemies.size() > fromBack ? enemies[enemies.size() - 1 - fromBack] : nullptr;
}

void sendTo(Enemy* escort, const Vec3& point) {
  if (!escort) return;
  if (escort->waypoints.empty())
    escort->waypoints.push_back(point);
  else
    escort->waypoints[0] = point;
}

}  // namespace

void Boss4::loadModel(const std::string&) {
  addParkedMesh(*this, "boss4.x", 1.5f);
  addBossFlares(std::size(FLARES));
  setBossValues(4, Vec3(250, 0, 250), Vec3(-250, 0, 250));
  waypointIndex = 0;
}

void Boss4::update(float dt) {
  SpaceObject::update(dt);
  placeBossChildren(FLARES);
  shieldEscorts();
  if (runBossSteps(dt, STEPS, waypointIndex)) releaseEscorts();
  if (bossDecidesToAttack(20, 10)) fireRocket();
}

// Escorts update before the boss: only a blow of 500 within one frame takes
// one out.
void Boss4::shieldEscorts() {
  for (size_t fromBack : {size_t{1}, size_t{2}})
    if (Enemy* e = escort(fromBack)) e->hitPoints = ESCORT_HIT_POINTS;
}

void Boss4::releaseEscorts() {
  sendTo(escort(1), Vec3(200, 0, 260));
  sendTo(escort(2), Vec3(-300, 0, 260));
}

void Boss4::fireRocket() {
  if (!beginBossAttack(0.15f)) return;
  for (float side : {60.0f, -60.0f})
    launchEnemyRocket<Rocket>("rocket_h_1.x", 200, frame.forward)->frame.position = bossRocketStart(150, side);
}
