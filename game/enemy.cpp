/*
 * Runs an enemy's update in two stages. The shared steps place the hull and flare, take the hits,
 * settle the kill and set off the explosion, with an EnemySteps holding what differs between
 * kinds. After them a badly hit ship drifts crippled, while another may fire and flies on along
 * its waypoints. Hit points, velocity and the waypoint list carry the state from one update to the
 * next, and global tick timers pace the smoke, the crippled loss and the firing. loadModel has to
 * come first, since it sets the timers and numbers these steps read.
 */
#include "game/enemy.h"

#include <cmath>
#include <cstdlib>

#include "engine/mesh_instance.h"
#include "engine/sprite_effect.h"
#include "engine/utilities.h"
#include "game/bonus.h"
#include "game/combat_math.h"
#include "game/debris.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/object_lists.h"
#include "game/parked_mesh.h"
#include "game/player_ship.h"
#include "game/shot.h"
#include "game/world_effects.h"
#include "shell/options.h"
#include "waves/wave_sequencer.h"

namespace {

constexpr int BLEND_SRCALPHA = 5;
constexpr int BLEND_ONE = 2;
constexpr int TOP_SELECTARG1 = 2;

// Children wait here, out of sight, until the first update places them.
const Vec3 PARKED(10000, 10000, 0);

constexpr EnemySteps PLAIN_FIGHTER;

}  // namespace

bool inEnemyEarshot(const Vec3& p) { return p.x > -350 && p.x < 350 && p.z > -300 && p.z < 400; }

void Enemy::buildHullAndFlare(const std::string& hullFile, float scale, const std::string& flareFrames,
                              float lifetime, size_t timerCount) {
  addParkedMesh(*this, hullFile, scale);

  effects.push_back(new SpriteEffect(PARKED.x, PARKED.y, PARKED.z, 15, 15, flareFrames, "jpg", BLEND_SRCALPHA,
                                     BLEND_ONE, TOP_SELECTARG1, TOP_SELECTARG1, 255, 255, 255, 55, 0, 0, 0, 0, 1, 1,
                                     10000, 0, 0, 0, 0, 0, 0));

  // timerCount must be at least 1 for the lifetime; with a single timer mayDecideToFire stays
  // false.
  timers.resize(timerCount);
  timers[ENEMY_LIFE_TIMER].set(lifetime, 0);
}

void Enemy::loadModel(const std::string& meshFile) {
  buildHullAndFlare(meshFile, 1, "carflr20", 50);
  hitPoints = 150;
  frame.speed = 2.5f;  // the thrust
  maxSpeed = 300;
  mass = 30;
  drag = 0.01f;
  crippleThreshold = static_cast<float>(randomInt(0, 50));
  canFire = 1;
}

void Enemy::update(float dt) {
  runSharedSteps(dt, PLAIN_FIGHTER);
  if (flyCrippledIfHit(dt)) return;
  decideToFire();
  followPath(dt, dt * ARRIVAL_RADIUS_PER_SECOND, true);
}

void Enemy::runSharedSteps(float dt, const EnemySteps& steps) {
  SpaceObject::update(dt);
  if (!meshes.empty()) {
    meshes[0].frame = frame;
    meshes[0].frame.position = frame.position;
  }
  placeFlare(steps.flareForward, steps.flareRight);

  const Vec3& p = frame.position;
  visible = 1;
  if (steps.hidesOffField && (p.x > 500 || p.x < -500 || p.z > 500 || p.z < -400)) visible = 0;

  // A hull already at 0 stops no more shots, whatever spendsShotsAfterKill says; that flag counts
  // only within the update of the kill.
  if (hitPoints > 0) takeShotHits(steps);
  killIfDestroyed(steps);
  // An expired lifetime explodes like a kill but brings no score or bonus.
  if (lifetimeOver()) alive = 0;
  // followPath clears alive only after this test, so a ship that finishes its path does not
  // explode here.
  if (!alive) blowUp(steps);
}

void Enemy::placeFlare(float forward, float right) {
  if (!effects.empty()) {
    effects[0]->frame = frame;
    effects[0]->frame.position = frame.position + frame.forward * forward + frame.right * right;
  }
}

void Enemy::takeShotHits(const EnemySteps& steps) {
  if (meshes.empty()) return;
  MeshInstance& hull = meshes[0];
  const float reach = hull.radius * hull.radius;
  for (Shot* shot : steps.hitBy == HitBy::PLAYER_SHOTS ? playerShots : enemyShots) {
    if (!steps.spendsShotsAfterKill && hitPoints <= 0) break;
    if (!shot->alive) continue;
    const Vec3& at = shot->frame.position;
    // A cheap test against the hull's sphere; only shots inside it go on to the mesh test.
    if (distanceSquared(at, frame.position) >= reach) continue;
    Vec3 hit;
    // The segment from the shot's last place is tested, so a surface crossed between two updates
    // still counts.
    if (!intersectSegmentMesh(at.x, at.y, at.z, &hull, shot->frame.lastPosition, at, hit)) continue;
    // A damage of 200 takes 40 at the default scale, so 150 falls to 110; a remainder below 1
    // becomes 0 and is a kill.
    hitPoints = truncToInt(hitPoints - shot->damage * steps.damageScale);
    shot->alive = 0;
    if (hitPoints > 0) addHitSpark(at, 20, 20);
  }
}

void Enemy::killIfDestroyed(const EnemySteps& steps) {
  if (hitPoints > 0) return;
  score += static_cast<float>(steps.killScore * options.difficulty);
  switch (steps.bonus) {
    case KillBonus::ONE_IN_FIVE:
      // The draw is made only once the cooldown has run out.
      if (bonusCooldown.remaining <= 0 && randomInt(0, 5) == 1) dropBonus(frame.position);
      break;
    case KillBonus::TWO:
      dropBonus(frame.position);
      [[fallthrough]];
    case KillBonus::ONE:
      dropBonus(frame.position);
      break;
    case KillBonus::NONE:
      break;
  }
  alive = 0;
  playWorldSound("explode.wav");
}

void Enemy::blowUp(const EnemySteps& steps) {
  for (int i = 0; i < steps.debrisCount; ++i) {
    Debris* debris = throwFragment(frame.position);
    // The push along its own direction, 60 by default, keeps the fragments from all starting at
    // one point.
    debris->frame.position += debris->direction * steps.debrisPush;
  }
  addExplosion(frame.position, steps.explosionFrames, steps.explosionSize);
}

bool Enemy::flyCrippledIfHit(float dt) {
  if (!(static_cast<float>(hitPoints) < crippleThreshold)) return false;
  // The spin rates are drawn once, then kept.
  if (frame.spinSpeed == 0) frame.spinSpeed = randomInt(0, 100) * 0.04f - 2.0f;
  // 0 stands for not yet drawn, so a draw that gives exactly 0 is repeated in the next update.
  if (frame.spinDrag == 0) frame.spinDrag = randomInt(0, 100) * 0.1f - 5.0f;
  updateCrippled(dt);
  return true;
}

Vec3 Enemy::playerPosition() const { return players.empty() ? Vec3() : players[0]->frame.position; }

bool Enemy::mayDecideToFire() const {
  return justRestarted(fireTick) && timers.size() > ENEMY_FIRE_TIMER && timers[ENEMY_FIRE_TIMER].remaining == 0;
}

void Enemy::decideToFire() {
  if (!canFire || !mayDecideToFire() || players.empty()) return;
  const int dx = truncToInt(frame.position.x - players[0]->frame.position.x);
  // Closer in x and later in the game, the more often it fires.
  const int n = truncToInt((std::abs(dx) / 15 + 10) + std::sqrt(4.0 * (100 - waveSequencer.wave)));
  // At 150 units to the side on wave 36, n is 10 + 10 + 16 = 36, so one fire tick in 36 brings a
  // shot.
  if (randomInt(0, n) == 1) fire();
}

void Enemy::limitSpeed() {
  if (velocity.length() > maxSpeed) velocity = normalized(velocity) * maxSpeed;
}

void Enemy::thrustAlong(const Vec3& direction, float dt) {
  velocity -= velocity * drag;
  // Added per update, not per second: the plain fighter's 2.5 against a drag of 0.01 settles at
  // 250, under its limit of 300.
  velocity += direction * frame.speed;
  frame.position += velocity * dt;
}

void Enemy::turnNoseToward(const Vec3& direction, float rate) {
  const Vec3 f = frame.forward;
  frame.turnToward(f, frame.position + f + (direction - f) * rate);
}

bool Enemy::followPath(float dt, float advanceRadius, bool leavesAtEnd, Vec3* heading) {
  // Without a waypoint there is nowhere to go: the enemy stays put.
  if (waypoints.empty()) return false;
  // The path is done: gone without score, debris or explosion.
  if (leavesAtEnd && waypoints.size() <= 1 && distance(waypoints[0], frame.position) < dt * ARRIVAL_RADIUS_PER_SECOND)
    alive = 0;
  limitSpeed();
  // The last waypoint is not erased here, so waypoints[0] below stays valid. At a dt of 0.02 a
  // radius of dt x 4000 is 80 units.
  if (waypoints.size() > 1 && distance(waypoints[0], frame.position) < advanceRadius)
    waypoints.erase(waypoints.begin());
  const Vec3 d = normalized(waypoints[0] - frame.position);
  thrustAlong(d, dt);
  if (heading) *heading = d;
  return true;
}

void Enemy::updateCrippled(float dt) {
  if (justRestarted(tenthSecondTick)) {
    const Vec3 at = frame.position + frame.forward * -5.0f;
    auto* smoke = new SpriteEffect(at.x, at.y, at.z, 10, 10, "smoka", "jpg", BLEND_SRCALPHA, BLEND_ONE,
                                   TOP_SELECTARG1, TOP_SELECTARG1, 255, 255, 255, 255, 0, 0, 0, 200, 13, 0.02f, 1, 0,
                                   0, 0, 0, 0, 0, smokeTextureIndex);
    // The puff goes to looseEffects and not to the ship's own effects, whose first one placeFlare
    // carries along.
    looseEffects.push_back(smoke);
    smoke->setGrowth(50, 50);
  }
  limitSpeed();
  // The yaw and roll rates live in the frame's spin fields.
  frame.rotate(frame.forward.x, frame.forward.y, frame.forward.z, dt * frame.spinDrag);
  frame.rotate(0, 1, 0, dt * frame.spinSpeed);
  // At 48 hit points, the most a plain fighter can limp with, ten ticks bring the end; the next
  // update's shared steps then score it as a kill.
  if (justRestarted(oneSecondTick)) hitPoints -= 5;
  thrustAlong(frame.forward, dt);
}

Shot* Enemy::newShell(const std::string& name, float damage) {
  Shot* shell = new Shot;
  enemyShots.push_back(shell);
  shell->activate();
  shell->setup(name, damage);
  shell->frame.speed = 400;
  // One second and one reload: 800 units of flight at 400 a second.
  shell->timers[0].set(1, 1);
  shell->effects[0]->colour.set(255, 255, 255, 255);
  return shell;
}

void Enemy::fire() {
  if (waveSequencer.wave < 4) return;
  timers[ENEMY_FIRE_TIMER].set(0.3f, 1);
  Shot* shell = newShell("shell_enemy1", 75);
  BodyFrame& f = shell->frame;
  f.position = frame.position;
  f.turnToward(f.right, f.position - frame.right);
  f.turnToward(f.up, f.position + frame.forward);
  f.position = frame.position + frame.up * 0.0f + frame.forward * 30.0f;
  if (inEnemyEarshot(frame.position)) playWorldSound("enemy_fire.wav");
}

void Enemy::offsetWaypoint(Vec3 delta, int index) {
  // The callers keep the index inside the path; one outside changes nothing.
  if (index < 0 || index >= static_cast<int>(waypoints.size())) return;
  // The index counts from the current target, as followPath erases the points already reached.
  waypoints[index] += delta;
}

void Enemy::offsetPath(Vec3 delta) {
  for (Vec3& point : waypoints) point += delta;
}

void Enemy::setFlightPath(std::vector<Vec3> path) { waypoints = std::move(path); }
