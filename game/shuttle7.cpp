/*
 * The nose stays where it was set, and a sideways push along the right axis makes the weave,
 * changing sign whenever the weave timer restarts. After the shared steps, update fades a
 * translucent hull, and only then lets crippled flight take over the frame, so fading goes on in a
 * crippled fighter. Otherwise it weaves, thrusts and rolls for a shot.
 */
#include "game/shuttle7.h"

#include <cmath>
#include <cstdlib>

#include "engine/utilities.h"
#include "game/combat_math.h"
#include "waves/wave_sequencer.h"

namespace {

constexpr EnemySteps SHUTTLE7_STEPS{.flareForward = -35, .spendsShotsAfterKill = false,
                                    .explosionFrames = "explosion1_"};
constexpr float FADE_RATE = 0.02f;  // of alpha, per second

}  // namespace

void Shuttle7::loadModel(const std::string& meshFile) {
  buildHullAndFlare(meshFile, 0.75f, "carflr20", 70, 4);
  hitPoints = 150;
  frame.speed = 1.5f;
  maxSpeed = 300;
  mass = 30;
  drag = 0.01f;
  crippleThreshold = static_cast<float>(randomInt(0, 50));
  weaveSign = 1;
  // Each starts its weave at its own phase, out of step with its wave.
  timers[SHUTTLE7_WEAVE_TIMER].set(2, 10000);
  timers[SHUTTLE7_WEAVE_TIMER].remaining = randomInt(0, 200) * 0.01f;
  timers[SHUTTLE7_FADE_TIMER].set(5 + randomInt(0, 200) * 0.01f, 10000);
}

void Shuttle7::update(float dt) {
  runSharedSteps(dt, SHUTTLE7_STEPS);
  MeshInstance& hull = meshes[0];
  // Only a hull its wave made translucent fades, without bounds.
  if (hull.alpha != 1.0f) {
    const Timer& fade = timers[SHUTTLE7_FADE_TIMER];
    // Alpha rises in the first half of the period and falls in the second. With a period of 6 s it
    // gains 0.02 * 3 = 0.06, then loses as much.
    hull.alpha += fade.remaining > fade.period / 2 ? dt * FADE_RATE : -dt * FADE_RATE;
  }
  if (flyCrippledIfHit(dt)) return;
  if (justRestarted(timers[SHUTTLE7_WEAVE_TIMER])) weaveSign = -weaveSign;
  limitSpeed();
  velocity += frame.right * (frame.speed * static_cast<float>(weaveSign));
  thrustAlong(frame.forward, dt);
  if (!mayDecideToFire()) return;
  if (randomInt(0, fireOdds()) == 1) Enemy::fire();
}

void Shuttle7::updateCrippled(float dt) { Enemy::updateCrippled(dt); }

int Shuttle7::fireOdds() const {
  // Every 15 units of sideways distance add one to N, so a fighter in line with the player fires
  // most readily. At wave 60, N is 40 in line and 50 when 150 units aside.
  const int aside = std::abs(truncToInt(frame.position.x - playerPosition().x)) / 15;
  return truncToInt(aside + 20 + std::sqrt(10.0 * (100 - waveSequencer.wave)));
}
