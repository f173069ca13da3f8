/*
 * Sets bonuses and fuel stations around a player's ship, steps the world and checks what the ship
 * gained, what was heard and when an object left its list. The fixture puts a ship at the origin
 * for each test, and its two helpers put a new object into the global list before they activate
 * it, so that stepWorld moves, applies and removes it. Lives, options and the object lists are
 * globals shared with the game code, so a test sets the values it depends on before it steps.
 */
#include <gtest/gtest.h>

#include "engine/utilities.h"
#include "game/bonus.h"
#include "game/fuel_station.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "shell/options.h"
#include "tests/game/combatants_fixture.h"

namespace world_test {
namespace {

class PickupsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ship = placePlayer(Vec3(0, 0, 0));
  }
  // As the game update sends one in: placed before activation, nose up the field.
  FuelStation* sendStation(const Vec3& position) {
    auto* station = new FuelStation;
    fuelStations.push_back(station);
    station->frame.position = position;
    station->activate();
    station->loadResources();
    station->frame.turnToward(station->frame.up, position + Vec3(0, 1, 0));
    station->frame.turnToward(station->frame.forward, position + Vec3(0, 0, 1));
    return station;
  }
  Bonus* placeBonus(int kind, const Vec3& position) {
    auto* bonus = new Bonus;
    bonuses.push_back(bonus);
    bonus->frame.position = position;
    bonus->activate();
    bonus->setup(kind);
    return bonus;
  }
  PlayerShip* ship = nullptr;
};

TEST_F(PickupsTest, EachKindGivesItsShare) {
  struct Case {
    int kind;
    const char* mesh;
    // before puts the ship into a known state and after judges it one step later. Rockets add 20
    // to their own kind, guns stop at 9 and lives at 11.
    void (*before)(PlayerShip&);
    bool (*after)(const PlayerShip&);
  } cases[] = {
      {BONUS_ENERGY, "energy1.x", [](PlayerShip& s) { s.hitPoints = 20; },
       [](const PlayerShip& s) { return s.hitPoints == 100; }},
      {BONUS_GUN, "lweapon.x", [](PlayerShip& s) { s.gunLevel = 3; },
       [](const PlayerShip& s) { return s.gunLevel == 4; }},
      {BONUS_GUN, "lweapon.x", [](PlayerShip& s) { s.gunLevel = 9; },
       [](const PlayerShip& s) { return s.gunLevel == 9; }},
      {BONUS_SHIELD, "shield.x", [](PlayerShip&) {},
       [](const PlayerShip& s) { return s.timers[SHIP_SHIELD_TIMER].period == 15; }},
      {BONUS_ROCKETS_1, "rocket_bonus_1.x", [](PlayerShip& s) { s.rocketAmmo = {2, 0, 0}; },
       [](const PlayerShip& s) { return s.rocketAmmo == std::vector<int>{22, 0, 0}; }},
      {BONUS_ROCKETS_2, "rocket_bonus_2.x", [](PlayerShip& s) { s.rocketAmmo = {2, 0, 0}; },
       [](const PlayerShip& s) { return s.rocketAmmo == std::vector<int>{2, 20, 0}; }},
      {BONUS_ROCKETS_3, "rocket_bonus_3.x", [](PlayerShip& s) { s.rocketAmmo = {2, 0, 4}; },
       [](const PlayerShip& s) { return s.rocketAmmo == std::vector<int>{2, 0, 24}; }},
      {BONUS_LIFE, "life1.x", [](PlayerShip&) { lives = 10; }, [](const PlayerShip&) { return lives == 11; }},
      {BONUS_LIFE, "life1.x", [](PlayerShip&) { lives = 11; }, [](const PlayerShip&) { return lives == 11; }},
  };
  int sounds = 0;
  for (const Case& c : cases) {
    c.before(*ship);
    Bonus* bonus = placeBonus(c.kind, Vec3(0, 0, 40));
    EXPECT_EQ(bonus->meshes[0].name, c.mesh);
    stepWorld();
    EXPECT_TRUE(bonuses.empty()) << c.kind;  // taken, even when it changes nothing
    EXPECT_TRUE(c.after(*ship)) << c.kind;
    EXPECT_EQ(soundsStarted("take_bonus.wav"), ++sounds);
  }
  lives = 3;
}

TEST_F(PickupsTest, ADeadShipStillTakesBonuses) {
  ship->alive = 0;
  ship->gunLevel = 1;
  placeBonus(BONUS_GUN, Vec3(0, 0, 30));
  stepWorld();
  EXPECT_EQ(ship->gunLevel, 2);
}

TEST_F(PickupsTest, UnknownKindBuildsNothing) {
  for (int kind : {-1, 7}) {
    // Placed out of the ship's reach, so that the bonus goes because it is not alive and not
    // because it was taken.
    Bonus* bonus = placeBonus(kind, Vec3(0, 0, 300));
    EXPECT_FALSE(bonus->alive);
    EXPECT_TRUE(bonus->meshes.empty());
    stepWorld();
    EXPECT_TRUE(bonuses.empty());
  }
}

// From z = 400 at 200 units a second the bonus reaches -1000 after 7 s: at 6.9 s it is at -980 and
// still listed, at 7.1 s at -1020 and gone. The ship stands aside so that it does not take the
// bonus on the way.
TEST_F(PickupsTest, DriftsOutOfTheCircleAfterSevenSeconds) {
  ship->frame.position = Vec3(-300, 0, -250);
  Bonus* bonus = placeBonus(BONUS_ENERGY, Vec3(0, 0, 400));
  bonus->direction = Vec3(0, 0, -1);
  bonus->frame.speed = 200;
  stepWorldFor(6.9f);
  ASSERT_EQ(bonuses.size(), 1u);
  EXPECT_LE(bonus->effects[0]->height, 35);
  EXPECT_GE(bonus->effects[0]->height, 10);
  stepWorldFor(0.2f);
  EXPECT_TRUE(bonuses.empty());
}

TEST_F(PickupsTest, DropBonusPausesOrdinaryDrops) {
  ship->gunLevel = 3;
  options.difficulty = 2;
  dropBonus(Vec3(100, 0, 300));
  EXPECT_EQ(bonusCooldown.remaining, 6);
  EXPECT_EQ(bonusCooldown.repeats, 0);
  ASSERT_EQ(bonuses.size(), 1u);
  const Bonus& bonus = *static_cast<Bonus*>(bonuses[0]);
  EXPECT_GE(bonus.kind, BONUS_ENERGY);
  EXPECT_LE(bonus.kind, BONUS_LIFE);
  EXPECT_NEAR(bonus.direction.length(), 1, 1e-5);
  EXPECT_LT(bonus.direction.z, -0.9f);
  EXPECT_GE(bonus.frame.speed, 200);
  EXPECT_LT(bonus.frame.speed, 220);

  // A first draw of 1 makes it a life.
  seedForNextDraw(0, 20, 1);
  dropBonus(Vec3(100, 0, 300));
  EXPECT_EQ(static_cast<Bonus*>(bonuses[1])->kind, BONUS_LIFE);
}

TEST_F(PickupsTest, StationBuiltAndDriftingBackwards) {
  FuelStation* station = sendStation(Vec3(200, -150, 700));
  EXPECT_EQ(station->meshes[0].name, "fuel1.x");
  EXPECT_EQ(station->meshes[0].scale.x, 2);
  ASSERT_EQ(station->effects.size(), 10u);
  EXPECT_TRUE(station->effects[0]->depthTest);
  stepWorldFor(1);
  // It drifts 200 units a second towards negative z, so 700 becomes 500 after one second; the
  // lights are carried along with it.
  EXPECT_NEAR(station->frame.position.z, 500, 0.5);
  EXPECT_NEAR(station->effects[0]->frame.position.x, 233, 1e-3);
  EXPECT_NEAR(station->effects[9]->frame.position.z, station->frame.position.z - 60, 1e-3);
  stepWorldFor(8.9f);
  EXPECT_EQ(fuelStations.size(), 1u);
  stepWorldFor(0.2f);
  EXPECT_TRUE(fuelStations.empty());  // ten seconds
}

// The box reaches further on the negative side: x of -119 still refuels where 110 does not, and z
// of -125 does where 105 does not.
TEST_F(PickupsTest, LopsidedRefuelBox) {
  struct Case {
    float dx, dz;  // the ship from the station
    bool refuels;
  } cases[] = {{-110, 0, true},  {110, 0, false}, {-119, 0, true}, {99, 0, true},
               {0, -125, true},  {0, -135, false}, {0, 95, true},  {0, 105, false}};
  for (const Case& c : cases) {
    ship->fuel = 50;
    ship->frame.position = Vec3(c.dx, 0, c.dz);
    // The station drifts 4 units before it looks; place it where it will be.
    FuelStation* station = sendStation(Vec3(0, 0, 4));
    stepWorld();
    EXPECT_EQ(ship->fuel > 50, c.refuels) << c.dx << " " << c.dz;
    station->alive = 0;
    stepWorld();
  }
}

TEST_F(PickupsTest, RefuellingFillsTheTank) {
  ship->fuel = 90;
  // The first step brings it to 125, and after one second it is near -71, so the ship stays inside
  // the box the whole time.
  FuelStation* station = sendStation(Vec3(0, 0, 129));
  stepWorldFor(1);
  EXPECT_GT(ship->fuel, 100);  // the station pours after the ship has capped it
  EXPECT_EQ(station->timers[1].period, 0.5f);
  ship->frame.position = Vec3(0, 0, -1000);  // off the station
  stepWorld();
  EXPECT_EQ(ship->fuel, 100);
  EXPECT_GE(soundsStarted("fuel.wav"), 1);
  EXPECT_LE(soundsStarted("fuel.wav"), 2);  // not restarted while it plays
}

// The ship is put far away so that no refuelling restarts the timer. The dark pair is the whole
// number of tenths left: 0.45 s gives pair 4, lights 8 and 9. At 0, and at 0.6, which would be
// pair 6 of only five, all ten shine.
TEST_F(PickupsTest, TheDarkPairFollowsTheChaseTimer) {
  ship->frame.position = Vec3(0, 0, -3000);
  FuelStation* station = sendStation(Vec3(0, 0, 300));
  struct Case {
    float remaining;
    int darkPair;  // -1: all shine
  } cases[] = {{0.45f, 4}, {0.35f, 3}, {0.25f, 2}, {0.15f, 1}, {0.05f, 0}, {0, -1}, {0.6f, -1}};
  for (const Case& c : cases) {
    // STEP is added because the update counts it off before it sets the lights.
    station->timers[1].set(c.remaining + STEP, 0);
    station->update(STEP);
    for (int k = 0; k < 10; ++k)
      EXPECT_EQ(station->effects[k]->visible != 0, k / 2 != c.darkPair) << c.remaining << " light " << k;
  }
}

TEST_F(PickupsTest, NoSoundWithSoundSwitchedOff) {
  options.soundOn = 0;
  // Both objects are within the ship's reach, so with the sound on they would be heard.
  sendStation(Vec3(0, 0, 50));
  placeBonus(BONUS_ENERGY, Vec3(0, 0, 20));
  stepWorldFor(0.2f);
  EXPECT_TRUE(playingSounds.empty());
}

}  // namespace
}  // namespace world_test
