/*
 * Flies as a plain rocket first, then bends the nose toward one enemy, chosen afresh every update,
 * so the target can change in flight.
 */
#include "game/homing_rocket.h"

#include "engine/utilities.h"
#include "game/object_lists.h"

namespace {
// Any angle is below this, so the first enemy always counts.
constexpr float kNoAngleYet = 10;
constexpr float kTurnRate = 8;
}  // namespace

void HomingRocket::setup(const std::string& meshName, float damage_) {
  Rocket::setup(meshName, damage_);
  // One 3 s round and one repeat make the 6 s life.
  timers[0].set(3, 1);
}

void HomingRocket::update(float dt) {
  Rocket::update(dt);
  steer(dt);
}

void HomingRocket::steer(float dt) {
  const Vec3 position = frame.position;
  const Vec3 forward = frame.forward;
  // With no enemies this point straight ahead stays the target and the heading is unchanged.
  Vec3 target = position + forward;
  float best = kNoAngleYet;
  for (const Enemy* enemy : enemies) {
    const float angle = angleBetween(forward, normalized(enemy->frame.position - position));
    if (angle < best) {
      best = angle;
      target = enemy->frame.position;
    }
  }
  const Vec3 d = normalized(target - position);
  // A frame of 0.016 s covers 12.8% of the difference.
  frame.turnToward(frame.forward, position + forward + (d - forward) * dt * kTurnRate);
}
