#pragma once
// What the gun and the rocket turret share: their numbers,
// their fire chance and the lagging aim of their guns.

#include "engine/body_frame.h"
#include "engine/vec3.h"
#include "game/enemy.h"

// Hard to kill, 20 a kill, never a bonus; twenty fragments pushed out 30.
constexpr EnemySteps turretSteps(const char* explosionFrames) {
  return EnemySteps{.flareForward = 0, .spendsShotsAfterKill = false, .killScore = 20, .bonus = KillBonus::NONE,
                    .debrisCount = 20, .debrisPush = 30, .explosionFrames = explosionFrames};
}

// Exactly two timers, 5000 s of life, and the slow drift of a turret.
void setTurretValues(Enemy& turret);
// The draw of one fire decision, 1 in N with N falling as the waves go on;
// only a turret nearer than 500 to the origin fires on it.
bool turretFireDraw(const Enemy& turret);
// Keeps a gun's up axis straight up.
void standUpright(BodyFrame& gun);
// Turns `axis` of the gun the fraction dt of the way toward the player, as
// seen from the turret: the gun follows with a lag of about a second.
void aimLagging(BodyFrame& gun, Vec3 BodyFrame::*axis, const Vec3& turret, const Vec3& player, float dt);
