// Each boss at its first patrol point with its engine flares, and the
// Cruiser with its guns turned toward a player at one side, under the
// game's camera, saved under test-output/.

#include "tests/sdl/world_picture_fixture.h"

#include "engine/utilities.h"
#include "game/object_lists.h"
#include "tests/game/bosses_fixture.h"

namespace gltest {
namespace {

using namespace world_test;

int litPixels(const std::vector<Color32>& px) {
  int lit = 0;
  for (Color32 c : px) lit += red(c) + gltest::green(c) + blue(c) > 120;
  return lit;
}

TEST_F(WorldPicture, EachBossAtItsPatrolPointWithItsFlares) {
  struct Row {
    const char* picture;
    Enemy* (*build)();
  } rows[] = {{"world_boss6", [] { return static_cast<Enemy*>(buildBoss<Boss6>()); }},
              {"world_boss2", [] { return static_cast<Enemy*>(buildBoss<Boss2>()); }},
              {"world_boss3", [] { return static_cast<Enemy*>(buildBoss<Boss3>()); }},
              {"world_boss4", [] { return static_cast<Enemy*>(buildBoss<Boss4>()); }}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.picture);
    Enemy* boss = row.build();
    holdStill(boss, boss->waypoints[0]);
    for (int i = 0; i < 3; ++i) stepWorld();
    drawWorld(device_);
    EXPECT_GT(litPixels(backBuffer(row.picture)), 3000);
    deleteWorldObjects();
  }
}

TEST_F(WorldPicture, CruiserGunsTurnedTowardAPlayerAtOneSide) {
  PlayerShip* ship = placePlayer(Vec3(-330, 0, -150));
  Cruiser* cruiser = buildBoss<Cruiser>();
  holdStill(cruiser, Vec3(0, 0, 220));
  for (int i = 0; i < 100; ++i) {
    ship->hitPoints = 100;
    stepWorld();
  }
  for (size_t gun = 1; gun <= 3; ++gun) {
    const BodyFrame& g = cruiser->meshes[gun].frame;
    EXPECT_LT(angleBetween(g.forward.negated(), normalized(ship->frame.position - g.position)), 0.1f);
  }
  drawWorld(device_);
  EXPECT_GT(litPixels(backBuffer("world_cruiser_guns")), 3000);
}

}  // namespace
}  // namespace gltest
