#include "game/fuel_station.h"

#include "engine/mesh_instance.h"
#include "engine/sound_manager.h"
#include "engine/sprite_effect.h"
#include "game/object_lists.h"
#include "game/player_ship.h"
#include "game/world_effects.h"

namespace {

constexpr int BLEND_SRCALPHA = 5;
constexpr int BLEND_ONE = 2;
constexpr int TOP_SELECTARG1 = 2;

constexpr int LIFE_TIMER = 0;
constexpr int CHASE_TIMER = 1;

const Vec3 PARKED(10000, 10000, 10000);
constexpr float DRIFT_SPEED = 200;
constexpr float FUEL_PER_SECOND = 20;
// While the chase timer runs down from 0.5 s, pair k is dark inside
// window k (bounds strict): the rear pair first, the front pair last.
constexpr float CHASE_WINDOWS[FUEL_LIGHT_COUNT / 2][2] = {
    {0.0f, 0.1f}, {0.1f, 0.2f}, {0.2f, 0.3f}, {0.3f, 0.4f}, {0.4f, 0.5f}};

// The lights in pairs from the front (z + 60) to the rear (z - 60), on world axes.
const Vec3 LIGHT_OFFSETS[FUEL_LIGHT_COUNT] = {{33, 20, 60},   {-35, 20, 60},  {33, 20, 30},  {-35, 20, 30},
                                              {33, 20, 0},    {-35, 20, 0},   {33, 20, -30}, {-35, 20, -30},
                                              {33, 20, -60},  {-35, 20, -60}};

// The refuelling box is lopsided: it reaches further to the left and back.
bool overStation(const Vec3& s, const Vec3& p) {
  return s.x - 120 < p.x && p.x < s.x + 100 && s.z - 130 < p.z && p.z < s.z + 100;
}

}  // namespace

void FuelStation::loadResources() {
  meshes.emplace_back();
  MeshInstance& hull = meshes.back();
  hull.init();
  hull.setMesh("fuel1.x");
  hull.scale = Vec3(2, 2, 2);
  hull.frame.position = PARKED;
  hull.computeBounds();

  for (int i = 0; i < FUEL_LIGHT_COUNT; ++i)
    effects.push_back(new SpriteEffect(PARKED.x, PARKED.y, PARKED.z, 18, 18, "carflr20", "jpg", BLEND_SRCALPHA,
                                       BLEND_ONE, TOP_SELECTARG1, TOP_SELECTARG1, 255, 255, 255, 55, 0, 0, 0, 0, 1, 1,
                                       10000, 0, 0, 0, 0, 0, 1));

  frame.speed = DRIFT_SPEED;
  timers.resize(2);
  timers[LIFE_TIMER].set(5, 1);
}

void FuelStation::update(float dt) {
  SpaceObject::update(dt);
  frame.position -= frame.forward * (frame.speed * dt);
  if (timers[LIFE_TIMER].remaining <= 0) alive = 0;

  if (!players.empty() && overStation(frame.position, players[0]->frame.position)) {
    players[0]->fuel += FUEL_PER_SECOND * dt;  // the ship's own update caps it at 100
    if (!soundManager.isPlaying("fuel.wav")) playWorldSound("fuel.wav");
    if (timers[CHASE_TIMER].remaining == 0) timers[CHASE_TIMER].set(0.5f, 0);
  }

  if (!meshes.empty()) meshes[0].frame = frame;
  for (size_t k = 0; k < effects.size(); ++k) {
    effects[k]->frame = frame;
    if (k < FUEL_LIGHT_COUNT) effects[k]->frame.position += LIGHT_OFFSETS[k];
  }

  for (SpriteEffect* light : effects) light->visible = 1;
  const float r = timers[CHASE_TIMER].remaining;
  for (int pair = 0; pair < FUEL_LIGHT_COUNT / 2; ++pair) {
    if (r > CHASE_WINDOWS[pair][0] && r < CHASE_WINDOWS[pair][1] && static_cast<size_t>(pair * 2 + 1) < effects.size()) {
      effects[pair * 2]->visible = 0;
      effects[pair * 2 + 1]->visible = 0;
    }
  }
}
