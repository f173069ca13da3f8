#include "game/enemy_homing_rocket.h"

#include "engine/utilities.h"
#include "game/object_lists.h"
#include "game/rocket_parts.h"

namespace {
constexpr float kSpeed = 300;
// The widest angle off the nose at which the ship is still followed.
constexpr float kFollowAngle = 1.0466666666666666f;
constexpr float kTurnRate = 3;
}  // namespace

void EnemyHomingRocket::setup(const std::string& meshName, float damage_) {
  buildRocket(*this, meshName, damage_);
  frame.speed = kSpeed;
  timers[0].set(2, 1);
}

void EnemyHomingRocket::update(float dt) {
  SpaceObject::update(dt);
  flyAlongNose(*this, dt);
  if (lifetimeOver()) alive = 0;
  puffSmoke(*this);
  // Without a ship there is nothing to follow.
  if (players.empty()) return;
  const Vec3 position = frame.position;
  const Vec3 forward = frame.forward;
  const Vec3 d = normalized(players[0]->frame.position - position);
  if (angleBetween(d, forward) < kFollowAngle)
    frame.turnToward(frame.forward, position + forward + (d - forward) * dt * kTurnRate);
}
