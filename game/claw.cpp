#include "game/claw.h"

#include "engine/utilities.h"
#include "game/enemy_cluster_rocket.h"
#include "game/enemy_rocket_launch.h"
#include "game/object_lists.h"
#include "game/world_effects.h"

namespace {

constexpr EnemySteps CLAW_STEPS{.flareForward = -40, .spendsShotsAfterKill = false, .bonus = KillBonus::ONE,
                                .explosionFrames = "explosion2_"};
// Homing starts once the player is this close along the field's depth.
constexpr float HOMING_DEPTH = 400;
// Within this distance the rocket goes.
constexpr float ATTACK_RANGE_SQUARED = 90000;

}  // namespace

void Claw::loadModel(const std::string&) {
  buildHullAndFlare("claw.x", 0.75f, "carflr10", 60);
  hitPoints = 150;
  frame.speed = 10;
  maxSpeed = 300;
  mass = 30;
  drag = 0.05f;
  attacked = 0;
  waypoints.push_back(playerPosition());
}

void Claw::update(float dt) {
  runSharedSteps(dt, CLAW_STEPS);
  // Its one waypoint is rewritten, never reached for good: a Claw never
  // leaves by arrival.
  Vec3 heading;
  if (!followPath(dt, dt * ARRIVAL_RADIUS_PER_SECOND, false, &heading)) return;
  turnNoseToward(heading, dt * 4);
  if (attacked) return;
  const Vec3 player = playerPosition();
  if (std::abs(frame.position.z - player.z) < HOMING_DEPTH)
    waypoints[0] = player;
  else
    waypoints[0] = Vec3(frame.position.x, frame.position.y, -1000);
  if (distanceSquared(frame.position, player) >= ATTACK_RANGE_SQUARED) return;
  fireRocket();
  attacked = 1;
  drag = 0.01f;
  // Away to the right or left edge, well outside the field.
  const float side = randomInt(0, 2) == 1 ? 1000.0f : -1000.0f;
  waypoints[0] = Vec3(side, 0, static_cast<float>(500 - randomInt(0, 500)));
}

void Claw::fireRocket() {
  if (!alive || timers[ENEMY_FIRE_TIMER].remaining > 0) return;
  timers[ENEMY_FIRE_TIMER].set(0.3f, 0);
  playWorldSound("rocket.wav");
  auto* rocket = launchEnemyRocket<EnemyClusterRocket>("rocket_h_3.x", 100, frame.forward);
  BodyFrame& f = rocket->frame;
  // The cluster bursts when this runs out.
  rocket->timers[0].set(0.35f, 1);
  f.position = frame.position + frame.forward * 20.0f;
}
