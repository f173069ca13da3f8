/*
 * Runs a turret whose separate gun model trails the player. Loading puts the gun first in the
 * model list; each update sets it on the post, lets it fire, moves the turret and only then turns
 * the gun, so a volley uses the aim from before that turn.
 */
#include "game/gun_turret.h"

#include "engine/animated_model.h"
#include "game/shot.h"
#include "game/parked_mesh.h"
#include "game/turret_parts.h"
#include "game/world_effects.h"

namespace {

constexpr EnemySteps GUN_TURRET_STEPS = turretSteps("explosion1_");

}  // namespace

void GunTurret::loadTurret(const std::string& postFile, const std::string& modelFile, int barrels_) {
  ::addParkedMesh(*this, postFile, 1.5f);
  models.push_back(new AnimatedModel(modelFile, 10000, 10000, 10000));
  setTurretValues(*this);
  barrels = barrels_;
}

void GunTurret::update(float dt) {
  runSharedSteps(dt, GUN_TURRET_STEPS);
  AnimatedModel* gun = models.empty() ? nullptr : models[0];
  if (gun) {
    // The gun keeps a frame of its own: a turn of the turret turns only the post.
    gun->frame.position = frame.position + Vec3(0, 10, 0);
    standUpright(gun->frame);
    if (gun->looped && gun->sequenceName == "shoot1") gun->setSequence("idle");
  }
  if (mayDecideToFire() && turretFireDraw(*this)) fire();
  followPath(dt, dt * ARRIVAL_RADIUS_PER_SECOND, false);
  if (gun) aimLagging(gun->frame, &BodyFrame::right, frame.position, playerPosition(), dt);
}

void GunTurret::fire() {
  // Besides keeping the 0.15 s pause between volleys, this stops a turret without a gun model from
  // reading models[0].
  if (timers[ENEMY_FIRE_TIMER].remaining > 0 || models.empty()) return;
  timers[ENEMY_FIRE_TIMER].set(0.15f, 1);
  playWorldSound("enemy_fire.wav");
  AnimatedModel* gun = models[0];
  gun->setSequence("shoot1");
  const Vec3 aim = gun->frame.right;
  for (int i = 0; i < barrels; ++i) {
    Shot* shell = newShell("shell_enemy1", 50);
    BodyFrame& f = shell->frame;
    f.position = frame.position;
    f.turnToward(f.forward, f.position + Vec3(0, 1, 0));
    f.turnToward(f.up, f.position + aim);
    if (barrels == 1) {
      // Along the shell's own forward axis, which points up: 30 above the turret.
      f.position = frame.position + f.forward * 30.0f;
    } else {
      // With two barrels the first shell starts at -15 along the gun's forward axis and the second
      // at +15, both 30 ahead along the aim.
      const float side = i == barrels - 1 ? 15.0f : -15.0f;
      f.position = frame.position + aim * 30.0f + gun->frame.forward * side;
    }
  }
}
