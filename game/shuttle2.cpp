#include "game/shuttle2.h"

#include "engine/utilities.h"

namespace {

constexpr EnemySteps SHUTTLE2_STEPS{.flareForward = -22, .spendsShotsAfterKill = false,
                                    .explosionFrames = "explosion1_"};

}  // namespace

void Shuttle2::loadModel(const std::string&) {
  buildHullAndFlare("shuttle2.x", 0.75f, "carflr20", 140);
  hitPoints = 150;
  frame.speed = 1 + randomInt(0, 200) * 0.005f;
  maxSpeed = 300;
  mass = 30;
  drag = 0.002f + randomInt(0, 200) / 30000.0f;
  crippleThreshold = static_cast<float>(20 + randomInt(0, 50));
}

void Shuttle2::update(float dt) {
  runSharedSteps(dt, SHUTTLE2_STEPS);
  // A crippled rammer keeps the thrust of its last chase.
  if (flyCrippledIfHit(dt)) return;
  limitSpeed();
  const Vec3 player = playerPosition();
  const float d = distance(frame.position, player);
  const Vec3 u = normalized(player - frame.position);
  // 5 with the nose on the ship, about 0.154 with it turned away.
  frame.speed = 0.5f / (angleBetween(frame.forward, u) + 0.1f);
  thrustAlong(normalized(frame.forward), dt);
  // Slow while the nose points away and the ship is near; the factor may
  // pass 1, which overshoots the turn.
  turnNoseToward(u, dt * d * frame.speed * 0.01f);
}
