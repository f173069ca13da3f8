#pragma once
// What the ship and the enemies leave behind when they are hit or blown up:
// sparks and explosions in `looseEffects`, fragments in `debrisList`, and
// the sounds of the game world.

#include <string>

#include "engine/vec3.h"

class Debris;

// Plays an effect at the player's volume, only while sound is switched on.
void playWorldSound(const std::string& name);

// The flash of a shot striking a hull.
void addHitSpark(const Vec3& at, float halfWidth, float halfHeight);
// An explosion of 20 frames named frames0.jpg .. frames19.jpg, 150 x 150
// unless told.
void addExplosion(const Vec3& at, const std::string& frames, float halfSize = 150);
// A fragment appended to `debrisList`, set up, 50 below `centre`, flying in a
// random direction (x, y and z drawn in that order); the caller sets its
// speed and pushes it out.
Debris* throwFragment(const Vec3& centre);
