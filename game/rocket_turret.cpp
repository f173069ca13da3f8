/*
 * Drives a post with a separate barrel mesh. Each update places the barrel on the post, decides
 * about firing, moves the turret and only then swings the barrel. A rocket therefore leaves along
 * the direction the barrel had before this update's aiming.
 */
#include "game/rocket_turret.h"

#include "engine/utilities.h"
#include "game/enemy_rocket_launch.h"
#include "game/rocket.h"
#include "game/parked_mesh.h"
#include "game/turret_parts.h"
#include "game/world_effects.h"

namespace {

constexpr EnemySteps ROCKET_TURRET_STEPS = turretSteps("explosion2_");
constexpr size_t BARREL = 1;

}  // namespace

void RocketTurret::loadTurret(const std::string& postFile, const std::string& barrelFile, int barrels_) {
  ::addParkedMesh(*this, postFile, 1.25f);
  ::addParkedMesh(*this, barrelFile, 1.25f);
  setTurretValues(*this);
  barrels = barrels_;
}

void RocketTurret::update(float dt) {
  runSharedSteps(dt, ROCKET_TURRET_STEPS);
  // Null until loadTurret has added the barrel; the turret then still drifts but cannot fire.
  BodyFrame* barrel = meshes.size() > BARREL ? &meshes[BARREL].frame : nullptr;
  if (barrel) {
    barrel->position = frame.position + Vec3(0, 8, 0);
    standUpright(*barrel);
  }
  if (mayDecideToFire() && turretFireDraw(*this)) fireRocket();
  followPath(dt, dt * ARRIVAL_RADIUS_PER_SECOND, false);
  if (barrel) aimLagging(*barrel, &BodyFrame::forward, frame.position, playerPosition(), dt);
}

void RocketTurret::fireRocket() {
  if (!alive || timers[ENEMY_FIRE_TIMER].remaining > 0 || meshes.size() <= BARREL) return;
  timers[ENEMY_FIRE_TIMER].set(0.15f, 1);
  playWorldSound("rocket.wav");
  auto* rocket = launchEnemyRocket<Rocket>("rocket_h_1.x", 200, meshes[BARREL].frame.forward);
  BodyFrame& f = rocket->frame;
  // Gives a start a few units above the centre and up to about 10 to either side.
  const int up = randomInt(0, 5) + 5;  // the height is drawn first
  const int side = randomInt(0, 20) - 10;
  f.position = frame.position + f.forward * 15.0f + f.right * static_cast<float>(side) + f.up * static_cast<float>(up);
  f.speed = 200;
  // Replaces the life set at launch with two periods of 4 s: at speed 200 that is 1600 units, more
  // than the field's diagonal.
  rocket->timers[0].set(4, 1);
}
