/*
 * Moves the player's ship, resolves what hits it and keeps its rocket choice. loadResources has to
 * run first, because update indexes the timers it creates. update copies the pose to the meshes,
 * flames and muzzle flashes before it moves the ship, so they show the place where the step began.
 * Damage from enemyShots and enemies goes through takeDamage, which spends shield time before
 * hitPoints, and the death test follows at once. Fuel burns after that test, so a tank that runs
 * dry can destroy the ship only on the next update.
 */
#include "game/player_ship.h"

#include <cmath>

#include "engine/mesh_instance.h"
#include "engine/sprite_effect.h"
#include "engine/utilities.h"
#include "game/combat_math.h"
#include "game/debris.h"
#include "game/enemy.h"
#include "game/object_lists.h"
#include "game/shot.h"
#include "game/world_effects.h"

namespace {

constexpr int BLEND_SRCALPHA = 5;
constexpr int BLEND_ONE = 2;
constexpr int TOP_MODULATE4X = 6;

// Places in meshes, fixed by the order in which loadResources appends them.
constexpr int HULL = 0;
constexpr int SHIELD = 1;

constexpr float FLAME_HALF_WIDTH = 7;
constexpr float FLAME_HALF_HEIGHT = 15;
// The bank never goes beyond this; the excess is turned back with a slightly
// larger value.
constexpr double BANK_LIMIT = 0.5233333333333333;
constexpr float BANK_LIMIT_BACK = 0.52333337f;

// Lies the effect flat on the ship, its height along the ship's heading.
void layFlat(SpriteEffect& effect, const BodyFrame& ship) {
  BodyFrame& f = effect.frame;
  f = ship;
  f.turnToward(f.forward, f.position + Vec3(0, 1, 0));
  f.turnToward(f.up, f.position + ship.forward);
  // Right has to end on the ship's left: with forward on +y and up on +z, only right on -x is
  // still a rotation of a level ship's +x, +y, +z axes.
  f.turnToward(f.right, f.position - ship.right);
}

// The offsets run along the ship's own axes, so whatever is placed this way banks with it.
Vec3 onShip(const BodyFrame& ship, float right, float up, float forward) {
  return ship.position + ship.right * right + ship.up * up + ship.forward * forward;
}

// Drops the height, so that range tests compare distances in the play plane only.
Vec3 flat(const Vec3& v) { return Vec3(v.x, 0, v.z); }

}  // namespace

void PlayerShip::loadResources() {
  meshes.emplace_back();
  MeshInstance& hull = meshes.back();
  hull.init();
  hull.setMesh("hero1.x");
  hull.scale = Vec3(1, 1, 1);
  hull.frame.position = Vec3(0, 0, 0);
  hull.computeBounds();

  meshes.emplace_back();
  MeshInstance& shield = meshes.back();
  shield.init();
  shield.setMesh("shield_player.x");
  shield.scale = Vec3(1, 1, 1);
  shield.visible = 0;

  for (int i = 0; i < 2; ++i) {
    auto* flame = new SpriteEffect(0, 0, 0, FLAME_HALF_WIDTH, FLAME_HALF_HEIGHT, "fire_", "tga", BLEND_SRCALPHA,
                                   BLEND_ONE, TOP_MODULATE4X, TOP_MODULATE4X, 255, 255, 255, 255, 0, 0, 0, 0, 20,
                                   0.01f, 10000, 0, 0, 0, 0, 0, 0);
    effects.push_back(flame);
    // Without this the orientation that layFlat gives the flame would not count.
    flame->facesCamera = 0;
  }

  resetRockets();
  timers.assign(SHIP_TIMER_COUNT, Timer{});

  hitPoints = 100;
  fuel = 100;
  shotsPerVolley = 2;
  ramStrength = 50;
  damping = 0.15f;
  maxSpeed = 500;
  velocity = Vec3(0, 0, 0);
  gunLevel = 1;
  // One past the last kind means that no kind is chosen by hand. resetRockets must have sized
  // rocketAmmo before this.
  selectedRocket = static_cast<int>(rocketAmmo.size());
  fuelFlickerStep = 0.4f;
}

void PlayerShip::update(float dt) {
  SpaceObject::update(dt);
  for (MeshInstance& mesh : meshes) mesh.frame = frame;
  placeFlames();
  placeMuzzleFlashes();
  showShield();

  const Timer& respawn = timers[SHIP_RESPAWN_TIMER];
  visible = respawn.remaining <= 0.25f;
  // Refilled on each update while repeats are left, so the shield runs on for up to a second into
  // the last period.
  if (respawn.repeats > 0) players[0]->timers[SHIP_SHIELD_TIMER].set(1, 0);

  // Nothing touches the ship until the whole respawn phase is over.
  const bool touchable = respawn.remaining == 0 && respawn.repeats == 0;
  if (alive && touchable) {
    takeShotHits();
    takeRamming();
  }
  if (alive && (hitPoints <= 0 || fuel <= 0)) explode();

  burnFuel(dt);
  // Undoes any loss of hit points until the respawn timer is in its last repeat and has run down.
  if (respawn.repeats > 1 || respawn.remaining > 0) hitPoints = 100;
  flyIn(dt);
  bank(dt);
  move(dt);
}

void PlayerShip::placeFlames() {
  for (size_t i = 0; i < effects.size() && i < 2; ++i) {
    SpriteEffect& flame = *effects[i];
    layFlat(flame, frame);
    const float side = i == 0 ? 5.0f : -5.0f;
    // The centre follows the flame's length: 32.5 behind the ship at height 15, 26.5 at height 3.
    flame.frame.position = onShip(frame, side, 0, -25 - flame.height * 0.5f);
  }
}

void PlayerShip::placeMuzzleFlashes() {
  for (SpriteEffect* flash : secondaryEffects) layFlat(*flash, frame);
  if (secondaryEffects.size() != 2) return;
  secondaryEffects[0]->frame.position = onShip(frame, 15, -5, 5);
  secondaryEffects[1]->frame.position = onShip(frame, -15, -5, 5);
}

void PlayerShip::showShield() {
  if (meshes.size() <= SHIELD) return;
  const float s = timers[SHIP_SHIELD_TIMER].remaining;
  MeshInstance& shield = meshes[SHIELD];
  shield.visible = s > 0;
  // The last five seconds blink: hidden in the last quarter of every second.
  if (s > 0 && s < 5 && s * 100 - 100 * std::trunc(s) < 25) shield.visible = 0;
}

void PlayerShip::takeShotHits() {
  MeshInstance& hull = meshes[HULL];
  // Compared with a squared distance, so 1.5 widens the radius by about 1.22. This cheap test
  // spares most shots the mesh test below.
  const float reach = hull.radius * hull.radius * 1.5f;
  for (Shot* shot : enemyShots) {
    if (!shot->alive) continue;
    const Vec3& at = shot->frame.position;
    if (distanceSquared(flat(at), flat(frame.position)) >= reach) continue;
    Vec3 hit;
    // Tests the whole path since the shot's last position: at speed 1000 a 0.02 s step covers 20
    // units, and testing the end point alone could miss the hull.
    if (!intersectSegmentMesh(at.x, at.y, at.z, &hull, shot->frame.lastPosition, at, hit)) continue;
    takeDamage(shot->damage * 0.5f);
    shot->alive = 0;
    // Two statements keep the order of the random draws fixed; as arguments of one call they could
    // be evaluated in either order.
    const int width = randomInt(0, 10);
    const int height = randomInt(0, 10);
    addHitSpark(hit, 20.0f + width, 20.0f + height);
  }
}

void PlayerShip::takeRamming() {
  const float rS = meshes[HULL].radius;
  const float a = rS * 0.6f;
  // Four probes from the ship's centre to the corners of a square, each about 0.85 of the hull
  // radius long. An enemy counts as rammed when one of them meets its hull.
  const Vec3 reaches[4] = {Vec3(a, 0, a), Vec3(a, 0, -a), Vec3(-a, 0, a), Vec3(-a, 0, -a)};
  for (Enemy* enemy : enemies) {
    if (!enemy->alive || enemy->meshes.empty()) continue;
    MeshInstance& hull = enemy->meshes[0];
    const float rE = hull.radius;
    if (distanceSquared(flat(enemy->frame.position), flat(frame.position)) >= (rE + rS) * (rE + rS) * 1.2f)
      continue;
    const Vec3& p = frame.position;
    for (const Vec3& reach : reaches) {
      Vec3 hit;
      if (!intersectSegmentMesh(p.x, p.y, p.z, &hull, p, p + reach, hit)) continue;
      // The ratios in double: a mass of 30 costs exactly 60, not 60.000004.
      takeDamage(static_cast<float>(double(enemy->mass) / ramStrength * 100));
      // With ramStrength 50 and mass 30 the enemy loses 166.67, so 150 hit points become -16 after
      // truncation. Heavier enemies lose less and hurt the ship more.
      enemy->hitPoints = truncToInt(enemy->hitPoints - double(ramStrength) / enemy->mass * 100);
      // One probe is enough; without the break an enemy could be charged up to four times in one
      // update.
      break;
    }
  }
}

// update calls this only while the ship is alive, and clearing alive here keeps the blast from
// repeating on the next update.
void PlayerShip::explode() {
  playWorldSound("explode.wav");
  alive = 0;
  struct Batch {
    float speed;  // 0: as set up
    float push;
  };
  // 45 fragments in three rings: the first starts 60 units out at the speed throwFragment gave it,
  // the others 30 units out at speeds 100 and 50.
  for (const Batch& batch : {Batch{0, 60}, Batch{100, 30}, Batch{50, 30}}) {
    for (int i = 0; i < 15; ++i) {
      Debris* debris = throwFragment(frame.position);
      if (batch.speed > 0) debris->frame.speed = batch.speed;
      debris->frame.position += debris->direction * batch.push;
    }
  }
  addExplosion(frame.position, "explosion1_");
}

void PlayerShip::burnFuel(float dt) {
  // A full tank of 100 lasts 50 seconds. The cap below also trims whatever a refill put above 100.
  fuel -= 2 * dt;
  if (fuel > 100) fuel = 100;

  if (fuel <= 1) {
    for (SpriteEffect* flame : effects) {
      flame->height -= 6 * dt;
      // From 15 a flame takes two seconds to shrink to 3, then collapses to a tiny size. Later
      // updates land here again, so the height never stays negative.
      if (flame->height < 3) flame->height = flame->width = 0.001f;
    }
    if (!effects.empty() && effects[0]->height < 1 && !meshes.empty()) {
      // The hull flickers between alpha 0.3 and 1.
      float& alpha = meshes[HULL].alpha;
      // The step changes sign at both limits. Starting from alpha 1 with a positive step, the
      // first update overshoots, is clamped and turns the fade downwards; one way then takes 1.75
      // seconds.
      alpha += dt * fuelFlickerStep;
      if (alpha < 0.3f) {
        alpha = 0.3f;
        fuelFlickerStep = -fuelFlickerStep;
      }
      if (alpha > 1) {
        alpha = 1;
        fuelFlickerStep = -fuelFlickerStep;
      }
    }
  } else {
    for (SpriteEffect* flame : effects) {
      flame->height += 6 * dt;
      // Growing back from the collapsed size takes about 2.5 seconds, while the width returns at
      // once.
      if (flame->height > FLAME_HALF_HEIGHT) flame->height = FLAME_HALF_HEIGHT;
      flame->width = FLAME_HALF_WIDTH;
    }
    if (!meshes.empty()) meshes[HULL].alpha = 1;
  }
}

void PlayerShip::flyIn(float dt) {
  const Timer& respawn = timers[SHIP_RESPAWN_TIMER];
  float& z = frame.position.z;
  // Climbs into the field at 150 units a second during the early repeats, so a start at -350
  // reaches -200 in one second. The next line lifts a ship still below -250 once three repeats are
  // left.
  if (respawn.repeats > 3 && z < -200) z += 150 * dt;
  if (respawn.repeats == 3 && z < -250) z = -250;
}

void PlayerShip::bank(float dt) {
  const Vec3 vertical(0, 1, 0);
  // Pulls the ship level by a share of the remaining tilt, 5% for a step of 0.02 s. The sideways
  // speed then works against this: 200 units a second banks at 1 radian a second.
  frame.turnToward(frame.up, frame.position + frame.up + (vertical - frame.up) * (dt * 2.5f));
  if (velocity.x != 0) frame.rotate(frame.forward.x, frame.forward.y, frame.forward.z, dt * velocity.x * 0.005f);
  const float a = angleBetween(frame.up, vertical);
  if (a > BANK_LIMIT) {
    const float excess = a - BANK_LIMIT_BACK;
    // The sign is opposite to the bank that this direction of flight causes, so the ship comes
    // back to the limit of about 30 degrees.
    if (velocity.x < 0) frame.rotate(frame.forward.x, frame.forward.y, frame.forward.z, excess);
    if (velocity.x > 0) frame.rotate(frame.forward.x, frame.forward.y, frame.forward.z, -excess);
  }
}

void PlayerShip::move(float dt) {
  if (velocity.length() > maxSpeed) velocity = normalized(velocity) * maxSpeed;
  // The loss is per update and not scaled by dt: at damping 0.15 a speed of 500 drops to 425
  // before the step is taken.
  velocity -= velocity * damping;
  frame.position += velocity * dt;
}

// Ten points of damage cost one second of shield. The hit that uses up the shield is absorbed
// whole: 60 points against 1 second left take nothing from hitPoints.
void PlayerShip::takeDamage(float amount) {
  Timer& shield = timers[SHIP_SHIELD_TIMER];
  if (shield.remaining > 0)
    shield.remaining -= amount * 0.1f;
  else
    hitPoints = truncToInt(hitPoints - amount);
}

bool PlayerShip::hasRockets(int kind) const {
  return kind >= 0 && kind < static_cast<int>(rocketAmmo.size()) && rocketAmmo[kind] > 0;
}

// A choice made by hand holds while that kind has ammunition. Otherwise the choice is dropped and
// the highest stocked kind is returned, or ROCKET_KIND_COUNT when all are empty.
int PlayerShip::selectedRocketKind() {
  int result = ROCKET_KIND_COUNT;
  for (int kind = ROCKET_KIND_COUNT - 1; kind >= 0; --kind) {
    if (hasRockets(kind)) {
      result = kind;
      break;
    }
  }
  if (selectedRocket == ROCKET_KIND_COUNT) return result;
  if (hasRockets(selectedRocket)) return selectedRocket;
  selectedRocket = ROCKET_KIND_COUNT;
  return result;
}

// Searches downwards from the current kind, then wraps to the top. With ammunition {4, 0, 2} it
// goes from 2 to 0 and from 0 back to 2. The wrap includes the current kind, so a lone kind
// selects itself.
void PlayerShip::selectPreviousRocket() {
  const int k = selectedRocketKind();
  if (k == ROCKET_KIND_COUNT) return;
  for (int kind = k - 1; kind >= 0; --kind) {
    if (hasRockets(kind)) {
      selectedRocket = kind;
      return;
    }
  }
  for (int kind = ROCKET_KIND_COUNT - 1; kind >= k; --kind) {
    if (hasRockets(kind)) {
      selectedRocket = kind;
      return;
    }
  }
}

// The mirror image of selectPreviousRocket: upwards first, then from 0 up to the current kind.
void PlayerShip::selectNextRocket() {
  const int k = selectedRocketKind();
  if (k == ROCKET_KIND_COUNT) return;
  for (int kind = k + 1; kind < ROCKET_KIND_COUNT; ++kind) {
    if (hasRockets(kind)) {
      selectedRocket = kind;
      return;
    }
  }
  for (int kind = 0; kind <= k; ++kind) {
    if (hasRockets(kind)) {
      selectedRocket = kind;
      return;
    }
  }
}

void PlayerShip::resetRockets() { rocketAmmo.assign({SHIP_START_ROCKETS, 0, 0}); }
