#include "game/pirania.h"

#include <cmath>

#include "engine/utilities.h"
#include "game/flight_paths.h"
#include "game/combat_math.h"
#include "game/shot.h"
#include "game/world_effects.h"
#include "waves/wave_sequencer.h"

namespace {

constexpr EnemySteps PIRANIA_STEPS{.flareForward = -30, .spendsShotsAfterKill = false,
                                   .explosionFrames = "explosion1_"};
// It drops a waypoint farther out than it leaves at the last one.
constexpr float ADVANCE_RADIUS_PER_SECOND = 5000;
// It fires only within 500 units of the field's centre.
constexpr float FIRE_RANGE_SQUARED = 250000;

}  // namespace

void Pirania::loadModel(const std::string&) {
  buildHullAndFlare("pirania.x", 0.4f, "carflr20", 50);
  hitPoints = 150;
  frame.speed = 2;
  maxSpeed = 250;
  mass = 30;
  drag = 0.015f;
}

void Pirania::update(float dt) {
  runSharedSteps(dt, PIRANIA_STEPS);
  turnNoseToward(normalized(playerPosition() - frame.position), dt * 2);
  followPath(dt, dt * ADVANCE_RADIUS_PER_SECOND, true);
  if (!mayDecideToFire()) return;
  if (randomInt(0, fireOdds()) == 1 && distanceSquared(frame.position, Vec3()) < FIRE_RANGE_SQUARED) fire();
}

void Pirania::fire() {
  if (waveSequencer.wave < 4) return;
  timers[ENEMY_FIRE_TIMER].set(0.3f, 0);
  struct Barrel {
    float damage;
    float offset;  // along the shell's right axis
  };
  for (const Barrel& barrel : {Barrel{75, 20}, Barrel{50, -20}}) {
    Shot* shell = newShell("shell_enemy2", barrel.damage);
    BodyFrame& f = shell->frame;
    f.position = frame.position;
    f.turnToward(f.up, f.position + Vec3(0, 0, -1));
    f.turnToward(f.right, f.position - frame.right);
    // After the turns the shell's forward axis stands upright, so the
    // shells start 30 units below the play plane.
    f.position = frame.position - f.forward * 30.0f + f.right * barrel.offset;
  }
  if (inEnemyEarshot(frame.position)) playWorldSound("enemy_fire.wav");
}

void Pirania::setFlightPath21() {
  waypoints = laps({}, {{0, -400}, {250, -200}, {0, 0}, {-250, -200}}, 3, {{-1000, 300}});
}

int Pirania::fireOdds() const {
  return truncToInt(std::sqrt(10.0 * (100 - waveSequencer.wave)) + 20);
}
