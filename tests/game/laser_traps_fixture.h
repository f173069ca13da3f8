#pragma once
// Laser traps as the wave scripts build them.

#include "game/laser_trap.h"
#include "game/object_lists.h"
#include "game/sweeping_laser_trap.h"
#include "tests/game/enemy_kinds_fixture.h"

namespace world_test {

// Its one waypoint is its place, so it holds still.
template <typename Trap>
LaserTrap* buildTrap(const Vec3& at) {
  auto* trap = new Trap;
  enemies.push_back(trap);
  trap->activate();
  trap->loadModel("shuttle4.x");
  trap->waypoints = {at};
  trap->frame.position = at;
  return trap;
}

}  // namespace world_test
