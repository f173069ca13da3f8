// The steps the bosses share, on top of the steps of every enemy.

#include <cmath>
#include <cstdlib>

#include "engine/sprite_effect.h"
#include "engine/utilities.h"
#include "game/combat_math.h"
#include "game/enemy.h"
#include "game/game_state.h"
#include "game/object_lists.h"
#include "game/shot.h"
#include "game/world_effects.h"

namespace {

constexpr int BLEND_SRCALPHA = 5;
constexpr int BLEND_ONE = 2;
constexpr int TOP_SELECTARG1 = 2;

const Vec3 PARKED(10000, 10000, 0);

constexpr int BOSS_HIT_POINTS = 5000;
constexpr float BOSS_LIFETIME = 400;
// A patrol point counts as reached within dt x this many units.
constexpr float PATROL_RADIUS_PER_SECOND = 5000;

}  // namespace

// Appends to effects, while placeBossChildren pairs offset i with effect i, so these flares have
// to be the first effects added.
void Enemy::addBossFlares(size_t count) {
  for (size_t i = 0; i < count; ++i)
    effects.push_back(new SpriteEffect(PARKED.x, PARKED.y, PARKED.z, 40, 40, "carflr20", "jpg", BLEND_SRCALPHA,
                                       BLEND_ONE, TOP_SELECTARG1, TOP_SELECTARG1, 255, 255, 255, 55, 0, 0, 0, 0, 1, 1,
                                       10000, 0, 0, 0, 0, 0, 0));
}

void Enemy::setBossValues(float thrust, const Vec3& firstPatrolPoint, const Vec3& secondPatrolPoint) {
  // The timers must exist before one is set. The patrol points are appended to the path, so a
  // second call would lengthen it, not replace it.
  timers.resize(2);
  timers[ENEMY_LIFE_TIMER].set(BOSS_LIFETIME, 0);
  hitPoints = BOSS_HIT_POINTS;
  frame.speed = thrust;
  maxSpeed = 1000;
  mass = 1000;
  drag = 0.02f;
  waypoints.push_back(firstPatrolPoint);
  waypoints.push_back(secondPatrolPoint);
}

void Enemy::placeBossChildren(std::span<const Vec3> flareOffsets) {
  if (!meshes.empty()) meshes[0].frame = frame;
  for (size_t i = 0; i < flareOffsets.size() && i < effects.size(); ++i) {
    const Vec3& offset = flareOffsets[i];
    effects[i]->frame = frame;
    // An offset is taken along the boss's own axes, so the flares turn with it: (-210, 35, 0) lies
    // 210 behind and 35 to the right.
    effects[i]->frame.position =
        frame.position + frame.forward * offset.x + frame.right * offset.y + frame.up * offset.z;
  }
}

// Damage and death are settled before the movement. Returns true when the hit points are used up,
// which lets a boss react to its defeat; running out of lifetime alone does not count.
bool Enemy::runBossSteps(float dt, const EnemySteps& steps, int& patrolIndex) {
  if (hitPoints > 0) takeShotHits(steps);
  const bool killed = hitPoints <= 0;
  killIfDestroyed(steps);
  if (lifetimeOver()) alive = 0;
  if (!alive) blowUp(steps);
  bossHitPoints = hitPoints;

  limitSpeed();
  if (waypoints.empty()) return killed;
  // The index also wraps should the path have shrunk since the last update.
  if (patrolIndex < 0 || patrolIndex >= static_cast<int>(waypoints.size())) patrolIndex = 0;
  // At dt 0.02 the point counts as reached within 100 units, so the boss turns back well before
  // it. With two points the index goes 0, 1, then 2, which wraps to 0.
  if (distance(waypoints[patrolIndex], frame.position) < dt * PATROL_RADIUS_PER_SECOND) ++patrolIndex;
  if (patrolIndex >= static_cast<int>(waypoints.size())) patrolIndex = 0;
  thrustAlong(normalized(waypoints[patrolIndex] - frame.position), dt);
  return killed;
}

bool Enemy::bossDecidesToAttack(int divisor, int base) const {
  if (!mayDecideToFire()) return false;
  const int dx = std::abs(truncToInt(frame.position.x - playerPosition().x));
  // The further the player is to the side, the rarer the attack: with divisor 20 and base 10, a
  // distance of 0 draws from a range of 10 and 200 from a range of 20. The base keeps the range
  // above zero.
  return randomInt(0, dx / divisor + base) == 1;
}

bool Enemy::beginBossAttack(float cooldown) {
  // A refusal leaves the timer alone, so asking too early does not lengthen the cooldown.
  if (!alive || timers[ENEMY_FIRE_TIMER].remaining > 0) return false;
  timers[ENEMY_FIRE_TIMER].set(cooldown, 1);
  playWorldSound("rocket.wav");
  return true;
}

Vec3 Enemy::bossRocketStart(float forward, float right) const {
  return frame.position + frame.forward * forward + frame.right * right;
}
