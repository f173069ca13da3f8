/*
 * Sets up a heavy, slow enemy whose update consists of the shared steps followed by waypoint
 * flight.
 */
#include "game/transport.h"

#include "engine/utilities.h"

namespace {

constexpr EnemySteps CARRIER_STEPS{.flareForward = -45, .hidesOffField = false, .spendsShotsAfterKill = false,
                                   .killScore = 30, .bonus = KillBonus::TWO, .explosionFrames = "explosion1_"};

}  // namespace

void Transport::loadModel(const std::string& meshFile) {
  buildHullAndFlare(meshFile, 0.5f, "carflr10", 50);
  hitPoints = 300;
  frame.speed = 1.5f;
  maxSpeed = 300;
  mass = 60;
  drag = 0.01f;
  crippleThreshold = static_cast<float>(randomInt(0, 50));
  canFire = 1;
}

// It never turns, fires or flies crippled.
void Transport::update(float dt) {
  runSharedSteps(dt, CARRIER_STEPS);
  // The arrival radius grows with dt, because a longer frame carries the hull farther and could
  // otherwise step past a waypoint.
  followPath(dt, dt * ARRIVAL_RADIUS_PER_SECOND, true);
}
