#pragma once
// The player's three rocket kinds, each an index into PlayerShip::rocketAmmo.

enum RocketKind {
  ROCKET_STRAIGHT = 0,
  ROCKET_HOMING = 1,
  ROCKET_CLUSTER = 2,
};

// The number of kinds; as a choice it means "none".
inline constexpr int ROCKET_KIND_COUNT = 3;
