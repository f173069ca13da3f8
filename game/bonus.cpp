/*
 * Creates pickups, flies them and applies what they give. dropBonus starts the shared pause, puts
 * a new Bonus in the bonuses list and sets its kind and drift. From then on update carries the
 * model and flare along with the frame, until the bonus gets too far from the origin or close
 * enough to the ship for give to be called.
 */
#include "game/bonus.h"

#include "engine/mesh_instance.h"
#include "engine/sprite_effect.h"
#include "engine/utilities.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/gun_table.h"
#include "game/object_lists.h"
#include "game/player_ship.h"
#include "game/world_effects.h"
#include "shell/options.h"

namespace {

constexpr int BLEND_SRCALPHA = 5;
constexpr int BLEND_ONE = 2;
constexpr int TOP_MODULATE = 4;

constexpr int PULSE_TIMER = 0;
constexpr float SHIELD_SECONDS = 15;
constexpr int ROCKETS_PER_BONUS = 20;
constexpr int LIVES_MAX = 11;
// Beyond this distance from the origin a bonus is gone.
constexpr float FIELD_RADIUS_SQUARED = 1000000;

// Energy and shield are set, not added to, so taking one early gains less; a kind outside the
// cases changes nothing.
void give(PlayerShip& ship, int kind) {
  switch (kind) {
    case BONUS_ENERGY:
      ship.hitPoints = 100;
      break;
    case BONUS_GUN:
      if (ship.gunLevel < GUN_LEVEL_MAX) ship.gunLevel += 1;
      break;
    case BONUS_SHIELD:
      ship.timers[SHIP_SHIELD_TIMER].set(SHIELD_SECONDS, 0);
      break;
    case BONUS_ROCKETS_1:
    case BONUS_ROCKETS_2:
    case BONUS_ROCKETS_3: {
      // The rocket kinds follow one another, so subtracting the first gives the ammo slot: kind 4
      // becomes slot 1. A ship without that slot gets nothing.
      const size_t rocketKind = static_cast<size_t>(kind - BONUS_ROCKETS_1);
      if (rocketKind < ship.rocketAmmo.size()) ship.rocketAmmo[rocketKind] += ROCKETS_PER_BONUS;
      break;
    }
    case BONUS_LIFE:
      if (lives < LIVES_MAX) lives += 1;
      break;
  }
}

}  // namespace

void Bonus::setup(int newKind) {
  const char* mesh = bonusMeshName(newKind);
  if (!mesh) {
    alive = 0;
    return;
  }
  kind = newKind;
  meshes.emplace_back();
  MeshInstance& model = meshes.back();
  model.init();
  model.setMesh(mesh);
  model.scale = Vec3(1.5f, 1.5f, 1.5f);
  model.computeBounds();
  model.frame = frame;

  frame.speed = 200.0f + randomInt(0, 20);
  // Every component is at least 0.5, so the vector is never zero and can always be normalized.
  const float u = randomInt(0, 100) * 0.01f + 0.5f;
  const float v = randomInt(0, 100) * 0.01f + 0.5f;
  const float w = randomInt(0, 100) * 0.01f + 0.5f;
  frame.spinAxis = normalized(Vec3(u, v, w));
  frame.spinSpeed = randomInt(0, 100) * 0.02f;

  // The flare starts far away at 10000 and shows on the bonus only after update has copied the
  // frame to it.
  effects.push_back(new SpriteEffect(10000, 10000, 10000, 30, 30, "bonusflare", "jpg", BLEND_SRCALPHA, BLEND_ONE,
                                     TOP_MODULATE, TOP_MODULATE, 255, 255, 55, 200, 0, 0, 0, 0, 1, 1, 1000, 0, 0, 0,
                                     0, 0, 0));
  timers.resize(1);
  timers[PULSE_TIMER].set(0.5f, 10000);
}

void Bonus::update(float dt) {
  if (!alive) return;
  SpaceObject::update(dt);
  frame.position += direction * (frame.speed * dt);
  frame.rotate(frame.spinAxis.x, frame.spinAxis.y, frame.spinAxis.z, dt * frame.spinSpeed);

  if (!meshes.empty()) meshes[0].frame = frame;
  if (!effects.empty() && !timers.empty()) {
    SpriteEffect& flare = *effects[0];
    flare.frame = frame;
    // The flare shrinks with the time left on the timer: 0.5 gives 35 units, 0 gives 10.
    flare.height = timers[PULSE_TIMER].remaining * 50 + 10;
    flare.width = flare.height;
  }

  if (distanceSquared(Vec3(0, 0, 0), frame.position) > FIELD_RADIUS_SQUARED) alive = 0;

  // Taken even by a ship that is not alive.
  if (players.empty() || meshes.empty()) return;
  PlayerShip& ship = *players[0];
  const float r0 = meshes[0].radius;
  // The touch distance grows with the model: radius 30 gives 900 + 2500 = 3400, about 58 units.
  // Clearing alive afterwards makes the next update return at once, so the gift is given once.
  if (distanceSquared(ship.frame.position, frame.position) < r0 * r0 + 2500) {
    give(ship, kind);
    alive = 0;
    playWorldSound("take_bonus.wav");
  }
}

void dropBonus(const Vec3& position) {
  // Integer seconds: the stronger the gun and the higher the skill, the longer.
  const int pause = players.empty() ? 0 : players[0]->gunLevel * options.difficulty;
  // Gun level 3 at difficulty 2 pauses for 6 seconds.
  bonusCooldown.set(static_cast<float>(pause), 0);
  const int r = randomInt(0, 20);

  Bonus* bonus = new Bonus;
  bonuses.push_back(bonus);
  bonus->frame.position = position;
  // Activation comes before setup, which may clear alive again for a bad kind. The position is
  // also set by then, because setup copies the frame into the model.
  bonus->activate();
  const int kind = r == 1 ? BONUS_LIFE : randomInt(0, 6);
  bonus->setup(kind);
  const int sideways = randomInt(0, 200) - 100;
  // At the sideways extreme of 100 the path leans about 16 degrees from straight down.
  bonus->direction = normalized(Vec3(float(sideways), 0, -350));
}
