/*
 * Sets the fighter's numbers and four paths, and flies it by the steps inherited from Enemy. An
 * update runs the shared steps first, then either the crippled flight or the path, and the nose
 * follows the path's heading only in the latter case.
 */
#include "game/eagle.h"

#include "engine/utilities.h"
#include "game/flight_paths.h"

namespace {

constexpr EnemySteps EAGLE_STEPS{.flareForward = -40, .spendsShotsAfterKill = false,
                                 .explosionFrames = "explosion1_"};

}  // namespace

void Eagle::loadModel(const std::string&) {
  buildHullAndFlare("eagle.x", 0.75f, "carflr10", 40);
  hitPoints = 150;
  // Against a drag of 0.01 this thrust would settle near 1000 a second, so maxSpeed governs the
  // flight.
  frame.speed = 10;
  maxSpeed = 300;
  mass = 30;
  drag = 0.01f;
  crippleThreshold = static_cast<float>(randomInt(0, 50));
}

void Eagle::update(float dt) {
  runSharedSteps(dt, EAGLE_STEPS);
  if (flyCrippledIfHit(dt)) return;
  Vec3 heading;
  // followPath fills heading only when it returns true; at a dt of 0.02 the nose then goes 8% of
  // the way.
  if (followPath(dt, dt * ARRIVAL_RADIUS_PER_SECOND, true, &heading)) turnNoseToward(heading, dt * 4);
}

void Eagle::setFlightPath8() {
  waypoints = onField({{200, -208}, {-250, -250}, {210, 166}, {-230, 190}, {190, -80}, {-107, -228}, {-110, 155},
                    {-230, 190}, {190, -80}, {-220, -250}, {210, 166}, {-237, -228}, {-110, 155}, {-230, 190},
                    {2000, 0}});
}

void Eagle::setFlightPath9() {
  waypoints = onField({{-213, -217}, {200, 190}, {-80, 240}, {-210, 90}, {-210, -110}, {-40, -235}, {170, -210},
                    {210, -80}, {150, 5}, {-20, 70}, {-135, -70}, {-140, -205}, {0, -210}, {160, -165}, {100, -12},
                    {195, 110}, {50, 230}, {-190, 200}, {-225, 130}, {2000, -2000}});
}

void Eagle::setFlightPath10() {
  waypoints = onField({{-210, 200}, {-210, -220}, {220, -235}, {240, 150}, {-120, 240}, {-240, 30}, {150, -170},
                    {-220, -230}, {-240, -70}, {220, 230}, {-90, -165}, {-170, 210}, {80, 230}, {0, -2000}});
}

void Eagle::setFlightPath11() {
  waypoints = onField({{250, 250}, {-250, 180}, {250, -100}, {-250, -250}, {250, 60}, {-250, 0}, {-30, 350},
                    {-250, -150}, {250, 180}, {140, -230}, {-20, 250}, {30, -10000}});
}
