#pragma once
// Ships made as the waves make them: constructed, appended to `enemies`
// (which owns them from then on), activated, loaded and turned about their
// own up axis; the caller then places them and gives them their waypoints.

#include <string>

#include "game/enemy.h"
#include "game/object_lists.h"

// Nose from +z toward -z, down the field at the player. The waves turn by
// exactly these values, not by pi and pi / 2.
inline constexpr double HALF_TURN = 3.14;
inline constexpr double QUARTER_TURN = 1.57;

// About a copy of the ship's own up axis.
inline void turnAboutUp(Enemy& ship, double angle) {
  const Vec3 up = ship.frame.up;
  ship.frame.rotate(up.x, up.y, up.z, angle);
}

// Not yet turned: for ships whose turn is drawn after their loading.
template <typename Kind>
Kind* spawnShip(const std::string& mesh) {
  auto* ship = new Kind;
  enemies.push_back(ship);
  ship->activate();
  ship->loadModel(mesh);
  return ship;
}

template <typename Kind>
Kind* spawnShip(const std::string& mesh, double turn) {
  Kind* ship = spawnShip<Kind>(mesh);
  turnAboutUp(*ship, turn);
  return ship;
}
