/*
 * The nose and the thrust have different targets: each frame the fighter turns toward the player
 * but thrusts toward a point circling the player. loadModel draws that orbit once, and update
 * advances it before rolling for a shot. The shared enemy steps run first, and mayDecideToFire
 * gates the roll.
 */
#include "game/shuttle3.h"

#include <cmath>

#include "engine/utilities.h"
#include "game/combat_math.h"
#include "game/shot.h"
#include "game/world_effects.h"
#include "waves/wave_sequencer.h"

namespace {

constexpr EnemySteps SHUTTLE3_STEPS{.flareForward = -30, .spendsShotsAfterKill = false,
                                    .explosionFrames = "explosion2_"};
// It fires only within 400 units of the field's centre.
constexpr float FIRE_RANGE_SQUARED = 160000;

}  // namespace

void Shuttle3::loadModel(const std::string&) {
  buildHullAndFlare("shuttle3.x", 0.8f, "carflr20", 40);
  hitPoints = 150;
  frame.speed = 10;
  maxSpeed = 100;
  mass = 30;
  drag = 0.02f;
  orbitAngle = randomInt(0, 100) * 0.0628f;
  orbitRadius = static_cast<float>(450 + randomInt(0, 100));
  orbitRate = 0.5f + randomInt(0, 100) * 0.005f;
  if (randomInt(0, 2) == 1) orbitRate = -orbitRate;
  orbitShrink = randomInt(0, 100) / 300.0f;
}

void Shuttle3::update(float dt) {
  runSharedSteps(dt, SHUTTLE3_STEPS);
  const Vec3 player = playerPosition();
  turnNoseToward(normalized(player - frame.position), dt * 4);
  limitSpeed();
  orbitRadius -= dt * orbitShrink;
  orbitAngle += dt * orbitRate;
  // Wrapped only upward: a falling angle serves cos and sin as well.
  if (orbitAngle > 6.28f) orbitAngle -= 6.28f;
  // The orbit lies level with the player, since y gets no offset. At angle 0 and radius 450 the
  // point is 450 units from the player along x.
  const Vec3 orbitPoint = player + Vec3(std::cos(orbitAngle) * orbitRadius, 0, std::sin(orbitAngle) * orbitRadius);
  thrustAlong(normalized(orbitPoint - frame.position), dt);
  if (!mayDecideToFire()) return;
  if (randomInt(0, fireOdds()) == 1 && distanceSquared(frame.position, Vec3()) < FIRE_RANGE_SQUARED) fire();
}

void Shuttle3::fire() {
  // Leaving before the timer is set means the early waves start no cooldown.
  if (waveSequencer.wave < 4) return;
  timers[ENEMY_FIRE_TIMER].set(0.3f, 0);
  Shot* shell = newShell("shell_enemy1", 75);
  BodyFrame& f = shell->frame;
  f.position = frame.position;
  // The two turns fix the shell's axes, and forward is read only afterwards. So the position is
  // set twice: first as the origin of the turn targets, then 100 units back against the finished
  // forward axis.
  f.turnToward(f.up, f.position + Vec3(0, 0, -1));
  f.turnToward(f.right, f.position - frame.right);
  f.position = frame.position - f.forward * 100.0f;
  if (inEnemyEarshot(frame.position)) playWorldSound("enemy_fire.wav");
}

int Shuttle3::fireOdds() const {
  // Wave 4 gives sqrt(960) + 100, cut to 130; wave 60 gives 120, so fire grows slightly more
  // frequent.
  return truncToInt(std::sqrt(10.0 * (100 - waveSequencer.wave)) + 100);
}
