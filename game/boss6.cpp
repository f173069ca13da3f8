/*
 * Flies a boss on the shared steps and picks between two attacks, shells or rockets, each fired as
 * a pair. Both attacks set the same fire timer, so one holds back the other.
 */
#include "game/boss6.h"

#include <iterator>

#include "engine/utilities.h"
#include "game/enemy_rocket_launch.h"
#include "game/parked_mesh.h"
#include "game/rocket.h"
#include "game/shot.h"
#include "game/world_effects.h"

namespace {

constexpr EnemySteps STEPS = bossSteps(100, "explosion1_");
// (forward, right, up)
const Vec3 FLARES[] = {Vec3(-100, 60, 30), Vec3(-100, -60, 30)};

}  // namespace

void Boss6::loadModel(const std::string&) {
  addParkedMesh(*this, "boss6.x", 1);
  addBossFlares(std::size(FLARES));
  setBossValues(6, Vec3(200, 0, 260), Vec3(-200, 0, 260));
  waypointIndex = 0;
}

void Boss6::update(float dt) {
  SpaceObject::update(dt);
  placeBossChildren(FLARES);
  runBossSteps(dt, STEPS, waypointIndex);
  // The small base and large divisor make attacks likelier than a 20 and 10 setting: 200 units to
  // the side draws from a range of 9 instead of 20.
  if (!bossDecidesToAttack(50, 5)) return;
  if (randomInt(0, 5) == 1)
    fireRocket();
  else
    fire();
}

// The update has checked the cooldown.
void Boss6::fire() {
  timers[ENEMY_FIRE_TIMER].set(0.02f, 1);
  if (inEnemyEarshot(frame.position)) playWorldSound("enemy_fire.wav");
  for (float side : {40.0f, -40.0f}) {
    Shot* shell = newShell("shell_enemy2", 50);
    BodyFrame& f = shell->frame;
    // The position is set before the turns because both aim at points measured from it; it is
    // replaced once the axes are final.
    f.position = frame.position;
    f.turnToward(f.up, f.position + Vec3(0, 0, -1));
    f.turnToward(f.right, f.position - frame.right);
    // The shell's forward axis points up: the pair starts 130 below the hull.
    f.position = frame.position - f.forward * 130 + f.right * side;
  }
}

void Boss6::fireRocket() {
  if (!beginBossAttack(0.02f)) return;
  for (float side : {50.0f, -50.0f})
    launchEnemyRocket<Rocket>("rocket_h_1.x", 200, frame.forward)->frame.position = bossRocketStart(100, side);
}
