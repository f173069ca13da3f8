// The combatants on the OpenGL device at 800 x 600 under the game's camera,
// saved under test-output/ for a person to look at: the ship banking with its
// flames lit and a six-shot volley leaving it, an enemy blowing up, a fuel
// station with its lights, and the seven bonuses in a row.

#include "tests/sdl/world_picture_fixture.h"

#include "game/bonus.h"
#include "game/fuel_station.h"
#include "game/object_lists.h"

namespace gltest {
namespace {

using namespace world_test;

TEST_F(WorldPicture, ShipEnemyStationAndBonuses) {
  PlayerShip* ship = placePlayer(Vec3(-60, 0, -180));
  for (int i = 0; i < 25; ++i) {
    ship->velocity = Vec3(-300, 0, 0);
    stepWorld();
  }
  ship->frame.position = Vec3(-60, 0, -180);

  for (int kind = 0; kind < 7; ++kind) {
    auto* bonus = new Bonus;
    bonuses.push_back(bonus);
    bonus->frame.position = Vec3(-300 + 100.0f * kind, 0, 330);
    bonus->activate();
    bonus->setup(kind);
  }

  auto* station = new FuelStation;
  fuelStations.push_back(station);
  station->frame.position = Vec3(-260, -150, 150);
  station->activate();
  station->loadResources();
  station->frame.turnToward(station->frame.up, station->frame.position + Vec3(0, 1, 0));
  station->frame.turnToward(station->frame.forward, station->frame.position + Vec3(0, 0, 1));

  Enemy* doomed = placeEnemy(Vec3(230, 0, 120));
  placeEnemy(Vec3(60, 0, 170));
  stepWorld();
  doomed->hitPoints = 0;
  stepWorldFor(0.1f);

  ship->gunLevel = 9;
  ship->velocity = Vec3(-300, 0, 0);
  ship->fireGun();
  stepWorldFor(0.06f);
  ASSERT_EQ(enemies.size(), 1u);
  ASSERT_GE(playerShots.size(), 6u);

  drawWorld(device_);
  const auto px = backBuffer("world_combatants");
  int lit = 0;
  for (Color32 c : px) lit += red(c) + gltest::green(c) + blue(c) > 120;
  EXPECT_GT(lit, 5000);
}

}  // namespace
}  // namespace gltest
