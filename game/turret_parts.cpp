/*
 * Stateless helpers that set a turret's numbers, roll for its fire and steer the gun frame passed
 * in.
 */
#include "game/turret_parts.h"

#include <cmath>

#include "engine/utilities.h"
#include "game/combat_math.h"
#include "waves/wave_sequencer.h"

void setTurretValues(Enemy& turret) {
  turret.timers.resize(2);
  turret.timers[ENEMY_LIFE_TIMER].set(5000, 0);
  turret.hitPoints = 500;
  turret.frame.speed = 0.5f;  // the thrust
  turret.maxSpeed = 30;
  turret.mass = 300;
  turret.drag = 0.0075f;
}

bool turretFireDraw(const Enemy& turret) {
  // Wave 10 gives N = 30 + 20 = 50, and wave 60 gives 40.
  const int n = truncToInt(std::sqrt(10.0 * (100 - waveSequencer.wave)) + 20);
  if (randomInt(0, n) != 1) return false;
  return distanceSquared(turret.frame.position, Vec3()) < 250000;
}

void standUpright(BodyFrame& gun) { gun.turnToward(gun.up, gun.position + Vec3(0, 20, 0)); }

void aimLagging(BodyFrame& gun, Vec3 BodyFrame::*axis, const Vec3& turret, const Vec3& player, float dt) {
  const Vec3 d = normalized(player - turret);
  const Vec3 a = gun.*axis;
  // The target blends the old axis with the player's direction: a dt of 0.02 closes 2% of the gap.
  gun.turnToward(a, gun.position + a + (d - a) * dt);
}
