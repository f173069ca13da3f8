// The eight enemy kinds with their engine flares under the game's camera,
// and an explosion halfway through its frames, saved under test-output/.

#include "tests/sdl/world_picture_fixture.h"

#include "game/claw.h"
#include "game/eagle.h"
#include "game/object_lists.h"
#include "game/pirania.h"
#include "game/shuttle2.h"
#include "game/shuttle3.h"
#include "game/shuttle7.h"
#include "game/shuttle8.h"
#include "game/transport.h"
#include "game/world_effects.h"
#include "tests/game/enemy_kinds_fixture.h"

namespace gltest {
namespace {

using namespace world_test;

TEST_F(WorldPicture, EightEnemyKindsAndAnExplosion) {
  // Two rows across the field, noses down it; each holds still for the
  // picture.
  const float row1 = 250, row2 = 20;
  buildKind<Shuttle2>(Vec3(-330, 0, row1));
  buildKind<Pirania>(Vec3(-110, 0, row1));
  buildKind<Shuttle3>(Vec3(110, 0, row1));
  buildKind<Eagle>(Vec3(330, 0, row1));
  buildKind<Claw>(Vec3(-330, 0, row2));
  buildKind<Shuttle7>(Vec3(-110, 0, row2), "shuttle7.x");
  buildKind<Shuttle8>(Vec3(110, 0, row2), "shuttle8.x");
  buildKind<Transport>(Vec3(330, 0, row2), "transport.x");
  for (Enemy* enemy : enemies) {
    enemy->frame.speed = 0;
    enemy->setFlightPath({enemy->frame.position + Vec3(0, 0, -5000), Vec3(0, 0, -9000)});
  }
  addExplosion(Vec3(0, 0, -220), "explosion1_");
  // Ten of the explosion's twenty frames.
  for (int i = 0; i < 10; ++i) {
    stepWorld(0.02f);
    for (Enemy* enemy : enemies) enemy->frame.speed = 0;
  }
  ASSERT_EQ(enemies.size(), 8u);
  ASSERT_EQ(looseEffectsNamed("explosion1_"), 1);

  drawWorld(device_);
  const auto px = backBuffer("world_enemy_kinds");
  int lit = 0;
  for (Color32 c : px) lit += red(c) + gltest::green(c) + blue(c) > 120;
  EXPECT_GT(lit, 3000);
}

}  // namespace
}  // namespace gltest
