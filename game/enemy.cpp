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

constexpr int KILL_SCORE = 10;
constexpr int DEBRIS_PER_KILL = 10;
// Waypoints count as reached within dt x this many units.
constexpr float ARRIVAL_RADIUS_PER_SECOND = 4000;

bool justReloaded(const Timer& timer) { return timer.remaining == timer.period; }

// Enemies shoot only inside this box; beyond it they stay silent.
bool inEarshot(const Vec3& p) { return p.x > -350 && p.x < 350 && p.z > -300 && p.z < 400; }

}  // namespace

void Enemy::loadModel(const std::string& meshFile) {
  meshes.emplace_back();
  MeshInstance& hull = meshes.back();
  hull.init();
  hull.setMesh(meshFile);
  hull.scale = Vec3(1, 1, 1);
  hull.computeBounds();
  hull.frame.position = PARKED;

  effects.push_back(new SpriteEffect(PARKED.x, PARKED.y, PARKED.z, 15, 15, "carflr20", "jpg", BLEND_SRCALPHA,
                                     BLEND_ONE, TOP_SELECTARG1, TOP_SELECTARG1, 255, 255, 255, 55, 0, 0, 0, 0, 1, 1,
                                     10000, 0, 0, 0, 0, 0, 0));

  timers.resize(2);
  timers[ENEMY_LIFE_TIMER].set(50, 0);

  hitPoints = 150;
  frame.speed = 2.5f;  // the thrust
  maxSpeed = 300;
  mass = 30;
  drag = 0.01f;
  crippleThreshold = static_cast<float>(randomInt(0, 50));
  canFire = 1;
}

void Enemy::update(float dt) {
  SpaceObject::update(dt);
  placeHullAndFlare();

  const Vec3& p = frame.position;
  visible = !(p.x > 500 || p.x < -500 || p.z > 500 || p.z < -400);

  if (hitPoints > 0) takeShotHits();
  killIfDestroyed();
  if (!timers.empty() && timers[ENEMY_LIFE_TIMER].remaining <= 0) alive = 0;
  if (!alive) blowUp();

  if (static_cast<float>(hitPoints) < crippleThreshold) {
    // The spin rates are drawn once, then kept.
    if (frame.spinSpeed == 0) frame.spinSpeed = randomInt(0, 100) * 0.04f - 2.0f;
    if (frame.spinDrag == 0) frame.spinDrag = randomInt(0, 100) * 0.1f - 5.0f;
    updateCrippled(dt);
    return;
  }
  decideToFire();
  steer(dt);
}

void Enemy::placeHullAndFlare() {
  if (!meshes.empty()) {
    meshes[0].frame = frame;
    meshes[0].frame.position = frame.position;
  }
  if (!effects.empty()) {
    effects[0]->frame = frame;
    effects[0]->frame.position = frame.position + frame.forward * -35.0f;
  }
}

void Enemy::takeShotHits() {
  if (meshes.empty()) return;
  MeshInstance& hull = meshes[0];
  const float reach = hull.radius * hull.radius;
  for (Shot* shot : playerShots) {
    if (!shot->alive) continue;
    const Vec3& at = shot->frame.position;
    if (distanceSquared(at, frame.position) >= reach) continue;
    Vec3 hit;
    if (!intersectSegmentMesh(at.x, at.y, at.z, &hull, shot->frame.lastPosition, at, hit)) continue;
    // Every shot that strikes is spent, also those after the kill.
    hitPoints = truncToInt(hitPoints - shot->damage * 0.2f);
    shot->alive = 0;
    if (hitPoints > 0) addHitSpark(at, 20, 20);
  }
}

void Enemy::killIfDestroyed() {
  if (hitPoints > 0) return;
  score += static_cast<float>(KILL_SCORE * options.difficulty);
  if (bonusCooldown.remaining <= 0 && randomInt(0, 5) == 1) dropBonus(frame.position);
  alive = 0;
  playWorldSound("explode.wav");
}

void Enemy::blowUp() {
  for (int i = 0; i < DEBRIS_PER_KILL; ++i) {
    Debris* debris = throwFragment(frame.position);
    debris->frame.position += debris->direction * 60.0f;
  }
  addExplosion(frame.position, "explosion2_");
}

void Enemy::decideToFire() {
  if (!canFire || !justReloaded(fireTick) || timers.size() <= ENEMY_FIRE_TIMER ||
      timers[ENEMY_FIRE_TIMER].remaining != 0 || players.empty())
    return;
  const int dx = truncToInt(frame.position.x - players[0]->frame.position.x);
  // Closer in x and later in the game, the more often it fires.
  const int n = truncToInt((std::abs(dx) / 15 + 10) + std::sqrt(4.0 * (100 - waveSequencer.wave)));
  if (randomInt(0, n) == 1) fire();
}

void Enemy::steer(float dt) {
  // Without a waypoint there is nowhere to go: the enemy stays put.
  if (waypoints.empty()) return;
  const float arrival = dt * ARRIVAL_RADIUS_PER_SECOND;
  const bool arrived = distance(waypoints[0], frame.position) < arrival;
  // The path is done: gone without score, debris or explosion.
  if (arrived && waypoints.size() <= 1) alive = 0;
  if (velocity.length() > maxSpeed) velocity = normalized(velocity) * maxSpeed;
  if (arrived && waypoints.size() > 1) waypoints.erase(waypoints.begin());
  const Vec3 d = normalized(waypoints[0] - frame.position);
  velocity -= velocity * drag;
  velocity += d * frame.speed;
  frame.position += velocity * dt;
}

void Enemy::updateCrippled(float dt) {
  if (justReloaded(tenthSecondTick)) {
    const Vec3 at = frame.position + frame.forward * -5.0f;
    auto* smoke = new SpriteEffect(at.x, at.y, at.z, 10, 10, "smoka", "jpg", BLEND_SRCALPHA, BLEND_ONE,
                                   TOP_SELECTARG1, TOP_SELECTARG1, 255, 255, 255, 255, 0, 0, 0, 200, 13, 0.02f, 1, 0,
                                   0, 0, 0, 0, 0, smokeTextureIndex);
    looseEffects.push_back(smoke);
    smoke->setGrowth(50, 50);
  }
  if (velocity.length() > maxSpeed) velocity = normalized(velocity) * maxSpeed;
  // The yaw and roll rates live in the frame's spin fields.
  frame.rotate(frame.forward.x, frame.forward.y, frame.forward.z, dt * frame.spinDrag);
  frame.rotate(0, 1, 0, dt * frame.spinSpeed);
  if (justReloaded(oneSecondTick)) hitPoints -= 5;
  velocity -= velocity * drag;
  velocity += frame.forward * frame.speed;
  frame.position += velocity * dt;
}

void Enemy::fire() {
  if (waveSequencer.wave < 4) return;
  timers[ENEMY_FIRE_TIMER].set(0.3f, 1);
  Shot* shell = new Shot;
  enemyShots.push_back(shell);
  shell->activate();
  shell->setup("shell_enemy1", 75);
  BodyFrame& f = shell->frame;
  f.position = frame.position;
  f.turnToward(f.right, f.position - frame.right);
  f.turnToward(f.up, f.position + frame.forward);
  f.position = frame.position + frame.up * 0.0f + frame.forward * 30.0f;
  f.speed = 400;
  shell->timers[0].set(1, 1);
  shell->effects[0]->colour.set(255, 255, 255, 255);
  if (inEarshot(frame.position)) playWorldSound("enemy_fire.wav");
}

void Enemy::offsetWaypoint(Vec3 delta, int index) {
  // The callers keep the index inside the path; one outside changes nothing.
  if (index < 0 || index >= static_cast<int>(waypoints.size())) return;
  waypoints[index] += delta;
}

void Enemy::offsetPath(Vec3 delta) {
  for (Vec3& point : waypoints) point += delta;
}

void Enemy::setFlightPath(std::vector<Vec3> path) { waypoints = std::move(path); }
