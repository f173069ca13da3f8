// The game world on the OpenGL device at 800 x 600 under the game's camera,
// saved under test-output/ for a person to look at: gun shots, a rocket with
// its flare and smoke, a homing rocket curving toward an enemy, a cluster
// rocket's burst and the glows of debris.

#include "tests/sdl/world_picture_fixture.h"

#include "game/cluster_rocket.h"
#include "game/homing_rocket.h"
#include "game/object_lists.h"
#include "game/rocket.h"

namespace gltest {
namespace {

using namespace world_test;

TEST_F(WorldPicture, ProjectilesAndDebrisUnderTheGamesCamera) {
  fireRocket<Rocket>(playerShots, 50, Vec3(-150, 0, -300));
  placeEnemy(Vec3(350, 0, 250));
  fireRocket<HomingRocket>(playerShots, 50, Vec3(60, 0, -300));
  fireRocket<ClusterRocket>(playerShots, 50, Vec3(-40, 0, -250));
  stepWorldFor(0.5f);
  for (int i = 0; i < 12; ++i) {
    const float a = i * 0.5236f;
    throwDebris(Vec3(-280, 0, 150), Vec3(std::cos(a), 0, std::sin(a)));
  }
  stepWorldFor(0.3f);
  // A volley of the gun, fired late: shots cross the field in under a second.
  for (int i = 0; i < 5; ++i) fireShot<Shot>(playerShots, "shell1", 10, Vec3(180 + 25.0f * i, 0, -250));
  stepWorldFor(0.15f);
  ASSERT_EQ(playerShots.size(), 5u + 1 + 1 + 7);

  drawWorld(device_);
  const auto px = backBuffer("world_projectiles");
  int lit = 0;
  for (Color32 c : px) lit += red(c) + gltest::green(c) + blue(c) > 120;
  EXPECT_GT(lit, 2000);
}

}  // namespace
}  // namespace gltest
