#pragma once
// What every rocket shares, whatever its class: a small parked mesh with a
// flare behind its nose, flight along the nose, and a smoke puff into the
// loose effects each time the smoke tick (timers[1]) reloads.

#include <string>

#include "game/shot.h"

inline constexpr float ROCKET_SPEED = 400;
// Flare and smoke sit this far behind the nose.
inline constexpr float ROCKET_TAIL = -10;

// Mesh, flare, speed 400, damage, 1.6 s of life and a smoke tick of 0.04 s.
void buildRocket(Shot& rocket, const std::string& meshName, float damage);
// Last position, a step along the nose, the flare and the mesh after it.
void flyAlongNose(Shot& rocket, float dt);
// A puff when the smoke tick has just reloaded.
void puffSmoke(const Shot& rocket);
