// The ship's gun and rocket launcher.

#include <algorithm>

#include "engine/sprite_effect.h"
#include "game/cluster_rocket.h"
#include "game/gun_table.h"
#include "game/homing_rocket.h"
#include "game/object_lists.h"
#include "game/player_ship.h"
#include "game/rocket.h"
#include "game/shot.h"
#include "game/world_effects.h"
#include "shell/options.h"

namespace {

constexpr int BLEND_SRCALPHA = 5;
constexpr int BLEND_ONE = 2;
constexpr int TOP_MODULATE4X = 6;

// Where the shots of a volley go, counted back from the last one fired: the
// offset along the ship's right axis and the turn about the shot's own nose.
struct GunBarrel {
  float right;
  double turn;
};
// A volley of two uses the first pair, 15 units either side. Four shots add the inner pair, and
// six add an outer pair turned outwards by about 12 degrees.
constexpr GunBarrel GUN_BARRELS[6] = {{-15, 0}, {15, 0}, {-8, 0}, {8, 0}, {-20, 0.20933334}, {20, -0.20933334}};

const char* const ROCKET_MESHES[ROCKET_KIND_COUNT] = {"rocket_h_1.x", "rocket_h_2.x", "rocket_h_3.x"};

Shot* newRocket(int kind) {
  switch (kind) {
    case ROCKET_HOMING:
      return new HomingRocket;
    case ROCKET_CLUSTER:
      return new ClusterRocket;
    default:
      return new Rocket;
  }
}

// The offsets follow the ship's banked axes, so the muzzles tilt with the hull even though the
// shots fly level.
Vec3 fromShip(const BodyFrame& ship, float right, float forward) {
  return ship.position + ship.forward * forward + ship.up * 0.0f + ship.right * right;
}

}  // namespace

void PlayerShip::fireGun() {
  Timer& gun = timers[SHIP_GUN_TIMER];
  if (!alive || gun.remaining > 0) return;
  gun.set(0.1f, 1);
  playWorldSound("fire.wav");

  // A new pair is made only when none is left, because placeMuzzleFlashes positions the flashes
  // only when there are exactly two.
  if (secondaryEffects.empty()) {
    for (int i = 0; i < 2; ++i) {
      auto* flash = new SpriteEffect(0, 0, 0, 7, 7, "shootfx_h1_", "jpg", BLEND_SRCALPHA, BLEND_ONE, TOP_MODULATE4X,
                                     TOP_MODULATE4X, 255, 255, 255, 255, 0, 0, 0, 0, 4, 0.02f, 1, 0, 0, 0, 0, 0, 0);
      secondaryEffects.push_back(flash);
      flash->facesCamera = 0;
    }
  }

  const GunLevel& row = gunLevelRow(gunLevel);
  shotsPerVolley = row.shotsPerVolley;
  // Damage is divided by the difficulty, so a row worth 50 gives 25 at difficulty 2.
  const float damage = row.damage / static_cast<float>(options.difficulty);
  for (int i = 0; i < shotsPerVolley; ++i) {
    Shot* shot = new Shot;
    playerShots.push_back(shot);
    shot->activate();
    shot->setup(row.texture, damage);
    BodyFrame& f = shot->frame;
    f.position = frame.position;
    // Every shot flies up the field, whatever the ship's bank.
    f.turnToward(f.right, f.position + Vec3(-1, 0, 0));
    f.turnToward(f.up, f.position + Vec3(0, 0, 1));
  }

  // The volley just appended occupies the end of playerShots, so counting back from here reaches
  // its shots. An empty volley never uses this index.
  const size_t last = playerShots.size() - 1;
  // Shots beyond the sixth have no barrel and stay at the ship's centre, where the loop above put
  // them.
  for (int back = 0; back < shotsPerVolley && back < 6; ++back) {
    BodyFrame& f = playerShots[last - back]->frame;
    f.position = fromShip(frame, GUN_BARRELS[back].right, 10);
    // The two turns above leave the shot's forward axis vertical, so turning about it swings the
    // flight direction sideways within the field.
    if (GUN_BARRELS[back].turn != 0) f.rotate(f.forward.x, f.forward.y, f.forward.z, GUN_BARRELS[back].turn);
  }
}

void PlayerShip::fireRocket() {
  if (!alive) return;
  // Checked before the timer is set and the sound played, so an empty launcher does neither.
  if (selectedRocketKind() == ROCKET_KIND_COUNT) return;
  Timer& launcher = timers[SHIP_ROCKET_TIMER];
  if (launcher.remaining > 0) return;
  launcher.set(0.3f, 1);
  playWorldSound("rocket.wav");

  const int kind = selectedRocketKind();
  // Records may hold odd counts: a pair takes the last one and stops at 0.
  rocketAmmo[kind] = std::max(0, rocketAmmo[kind] - 2);
  // 600 at difficulty 1, 300 at difficulty 2, for each rocket of the pair.
  const float damage = static_cast<float>(600 / options.difficulty);
  for (int i = 0; i < 2; ++i) {
    Shot* rocket = newRocket(kind);
    playerShots.push_back(rocket);
    rocket->activate();
    rocket->setup(ROCKET_MESHES[kind], damage);
    BodyFrame& f = rocket->frame;
    f.position = frame.position;
    // Has to follow setup, which adds the mesh this line shrinks.
    rocket->meshes[0].scale = Vec3(0.75f, 0.75f, 0.75f);
    // A rocket flies along forward, whereas a gun shot flies along up, so here forward is pointed
    // up the field.
    f.turnToward(f.forward, f.position + Vec3(0, 0, 1));
  }
  const size_t last = playerShots.size() - 1;
  playerShots[last]->frame.position = fromShip(frame, -25, 15);
  playerShots[last - 1]->frame.position = fromShip(frame, 25, 15);
}
