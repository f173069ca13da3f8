/*
 * Hands the shared trap routine a fixed layout with the posts 280 units either side of the centre
 * along z, and supplies flight paths that run along x.
 */
#include "game/sweeping_laser_trap.h"

namespace {

const TrapLayout ALONG_THE_FIELD{.post0Offset = Vec3(0, 0, 280),
                                 .post0Turn = -1.57,
                                 .post1Offset = Vec3(0, 0, -280),
                                 .post1Turn = 1.57,
                                 .beamOffset = Vec3(0, 0, 0),
                                 .beamRightToward = Vec3(0, 0, 1),
                                 .beamLine = Vec3(0, 0, 1),
                                 .across = Vec3(1, 0, 0)};

}  // namespace

void SweepingLaserTrap::update(float dt) { runTrap(dt, ALONG_THE_FIELD); }

// Assigning replaces any waypoints already held. Path 9 is this one mirrored in x.
void SweepingLaserTrap::setFlightPath8() { waypoints = {Vec3(400, 0, 0), Vec3(-2000, 0, 0)}; }

void SweepingLaserTrap::setFlightPath9() { waypoints = {Vec3(-400, 0, 0), Vec3(2000, 0, 0)}; }
