// The hazards under the game's camera, saved under test-output/: the two
// laser traps with their beams on, the gun turrets in mid-shot beside
// a rocket turret, and an asteroid field ten seconds in.

#include "tests/sdl/world_picture_fixture.h"

#include "game/asteroid_field.h"
#include "game/game_timers.h"
#include "game/gun_turret.h"
#include "game/object_lists.h"
#include "game/rocket_turret.h"
#include "tests/game/combatants_fixture.h"
#include "tests/game/laser_traps_fixture.h"
#include "tests/game/turrets_fixture.h"

namespace gltest {
namespace {

using namespace world_test;

int litPixels(const std::vector<Color32>& px) {
  int lit = 0;
  for (Color32 c : px) lit += red(c) + gltest::green(c) + blue(c) > 120;
  return lit;
}

template <typename Trap>
LaserTrap* trapAt(const Vec3& at) {
  LaserTrap* trap = buildTrap<Trap>(at);
  trap->timers[TRAP_BEAM_TIMER].remaining = 0.9f;  // on for the picture
  return trap;
}

TEST_F(WorldPicture, LaserTrapWithItsBeamOn) {
  LaserTrap* trap = trapAt<LaserTrap>(Vec3(0, 0, 100));
  for (int i = 0; i < 5; ++i) stepWorld(0.02f);
  ASSERT_TRUE(trap->beamOn());
  // Its turns leave the beam standing almost upright, its face away from
  // the camera.
  EXPECT_NEAR(trap->effects[0]->frame.right.x, 1, 1e-3);
  EXPECT_GT(trap->effects[0]->frame.forward.z, 0.9f);
  drawWorld(device_);
  EXPECT_GT(litPixels(backBuffer("world_laser_trap")), 100);
}

TEST_F(WorldPicture, SweepingLaserTrapWithItsBeamOn) {
  LaserTrap* trap = trapAt<SweepingLaserTrap>(Vec3(100, 0, 50));
  for (int i = 0; i < 5; ++i) stepWorld(0.02f);
  ASSERT_TRUE(trap->beamOn());
  drawWorld(device_);
  EXPECT_GT(litPixels(backBuffer("world_sweeping_laser_trap")), 3000);
}

TEST_F(WorldPicture, GunTurretsInMidShotAndARocketTurret) {
  placePlayer(Vec3(0, 0, -250));
  Enemy* one = buildTurret(kGun1, Vec3(-250, 0, 150));
  Enemy* two = buildTurret(kGun2, Vec3(0, 0, 200));
  Enemy* rockets = buildTurret(kRocketTurret, Vec3(250, 0, 150));
  // Swung round toward the ship first.
  stepWorldFor(2);
  dynamic_cast<GunTurret*>(one)->timers[ENEMY_FIRE_TIMER].set(0, 0);
  dynamic_cast<GunTurret*>(two)->timers[ENEMY_FIRE_TIMER].set(0, 0);
  dynamic_cast<GunTurret*>(one)->fire();
  dynamic_cast<GunTurret*>(two)->fire();
  for (int i = 0; i < 6; ++i) stepWorld(0.02f);
  ASSERT_EQ(one->models[0]->sequenceName, "shoot1");
  ASSERT_EQ(two->models[0]->sequenceName, "shoot1");
  ASSERT_EQ(enemies.size(), 3u);
  (void)rockets;
  drawWorld(device_);
  EXPECT_GT(litPixels(backBuffer("world_turrets")), 3000);
}

TEST_F(WorldPicture, AsteroidFieldTenSecondsIn) {
  placePlayer(Vec3(0, 0, -3000));
  auto* field = new AsteroidField;
  asteroidFields.push_back(field);
  field->activate();
  field->start("asteroid.x");
  field->rockSpeed = 400;
  stepWorldFor(10);
  ASSERT_GT(field->meshes.size(), 20u);
  drawWorld(device_);
  EXPECT_GT(litPixels(backBuffer("world_asteroid_field")), 3000);
}

}  // namespace
}  // namespace gltest
