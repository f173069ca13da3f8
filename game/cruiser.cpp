/*
 * Keeps hull and guns as four meshes in one list and runs each update in a fixed order: guns
 * aimed, hull and flares placed, boss steps run, and last the decision to attack. Aiming and
 * firing share the gun frames in meshes, where a barrel points against its frame's forward axis.
 * Shots take their direction from those frames but their place from gunMount, since the boss steps
 * can move the hull after the guns were placed.
 */
#include "game/cruiser.h"

#include <iterator>

#include "engine/utilities.h"
#include "game/enemy_cluster_rocket.h"
#include "game/enemy_homing_rocket.h"
#include "game/enemy_rocket_launch.h"
#include "game/parked_mesh.h"
#include "game/shot.h"

namespace {

constexpr EnemySteps STEPS = bossSteps(100, "explosion2_");
// (forward, right, up)
const Vec3 FLARES[] = {Vec3(-160, 45, 0), Vec3(-160, -45, 0)};

// Indexes into meshes, where the hull is 0; they hold only while loadModel adds the parts in this
// order.
constexpr size_t SIDE_GUN_RIGHT = 1, SIDE_GUN_LEFT = 2, REAR_GUN = 3;
// Each update a barrel turns this much times dt of the way to the player.
constexpr float GUN_AIM_RATE = 2;

const Vec3 PARKED(10000, 10000, 10000);

}  // namespace

void Cruiser::loadModel(const std::string&) {
  addParkedMesh(*this, "cruiser.x", 1);
  addParkedMesh(*this, "cruiser_gun1.x", 1);
  addParkedMesh(*this, "cruiser_gun1.x", 1);
  addParkedMesh(*this, "cruiser_gun2.x", 1);
  addBossFlares(std::size(FLARES));
  setBossValues(6, Vec3(200, 0, 220), Vec3(-200, 0, 220));
  waypointIndex = 0;
}

Vec3 Cruiser::gunMount(size_t gun) const {
  switch (gun) {
    case SIDE_GUN_RIGHT:
      return frame.position + frame.right * 100 - frame.up * 40;
    case SIDE_GUN_LEFT:
      return frame.position - frame.right * 100 - frame.up * 40;
    default:
      return frame.position - frame.forward * 100 + frame.up * 40;
  }
}

// The guns keep frames of their own: only their places follow the hull.
void Cruiser::aimGuns(float dt) {
  if (meshes.size() <= REAR_GUN) return;
  for (size_t gun = SIDE_GUN_RIGHT; gun <= REAR_GUN; ++gun) {
    BodyFrame& g = meshes[gun].frame;
    // The up axis is brought back to the vertical first, so the tilt left by the last aiming does
    // not add up.
    g.turnToward(g.up, g.position + Vec3(0, 1, 0));
    g.position = gunMount(gun);
  }
  const Vec3 player = playerPosition();
  for (size_t gun = SIDE_GUN_RIGHT; gun <= REAR_GUN; ++gun) {
    BodyFrame& g = meshes[gun].frame;
    const Vec3 d = normalized(player - g.position);
    const Vec3 barrel = g.forward.negated();
    // At a dt of 0.02 the barrel covers 4% of the gap, so it slows as it nears the aim.
    g.turnToward(barrel, g.position + barrel + (d - barrel) * GUN_AIM_RATE * dt);
  }
}

void Cruiser::update(float dt) {
  SpaceObject::update(dt);
  aimGuns(dt);
  placeBossChildren(FLARES);
  runBossSteps(dt, STEPS, waypointIndex);
  // A player 100 units to the side gives randomInt(0, 15), one chance in 15 a fire tick.
  if (bossDecidesToAttack(20, 10)) fireVolley();
}

void Cruiser::fireVolley() {
  // A kill in this update's boss steps also ends here, so a dead boss fires nothing.
  if (!beginBossAttack(0.15f)) return;
  const int r = randomInt(0, 7);
  if (r >= 2) {
    fireSalvo();
  } else if (r == 0) {
    // Out along the rear gun's barrel.
    // Both are aimed again from their real place, where the turn is exact.
    const BodyFrame& gun = meshes[REAR_GUN].frame;
    BodyFrame& f = launchEnemyRocket<EnemyClusterRocket>("rocket_h_3.x", 100, gun.forward.negated())->frame;
    f.position = gunMount(REAR_GUN) - gun.forward * 20;
    f.turnToward(f.forward, f.position - gun.forward);
  } else {
    const Vec3 player = playerPosition();
    BodyFrame& f = launchEnemyRocket<EnemyHomingRocket>("rocket_h_2.x", 100, player - frame.position)->frame;
    f.position = frame.position;
    f.turnToward(f.forward, player);
  }
}

// Two parallel shells 16 apart from each side gun, the left gun's first.
void Cruiser::fireSalvo() {
  Shot* shells[4];
  for (Shot*& shell : shells) {
    shell = newShell("shell_enemy2", 50);
    shell->frame.position = PARKED;
  }
  const size_t guns[4] = {SIDE_GUN_LEFT, SIDE_GUN_LEFT, SIDE_GUN_RIGHT, SIDE_GUN_RIGHT};
  for (size_t i = 0; i < 4; ++i) {
    const BodyFrame& gun = meshes[guns[i]].frame;
    BodyFrame& f = shells[i]->frame;
    f.position = gunMount(guns[i]) - gun.forward * 20;
    // The shell's up axis goes along the barrel and its right axis along the gun's, so the 8 units
    // either way lie across the barrel.
    f.turnToward(f.up, f.position - gun.forward);
    f.turnToward(f.right, f.position + gun.right);
    f.position += f.right * (i % 2 == 1 ? 8.0f : -8.0f);
  }
}
