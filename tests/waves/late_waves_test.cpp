// The waves of episodes 3 to 5 as their scripts build them: what each wave
// creates and in which order, where the objects start, and the order of the
// random draws.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/random.h"
#include "game/asteroid_field.h"
#include "game/boss3.h"
#include "game/boss4.h"
#include "game/claw.h"
#include "game/cruiser.h"
#include "game/eagle.h"
#include "game/game_timers.h"
#include "game/gun_turret.h"
#include "game/laser_trap.h"
#include "game/pirania.h"
#include "game/rocket_turret.h"
#include "game/shuttle2.h"
#include "game/shuttle7.h"
#include "game/shuttle8.h"
#include "game/sweeping_laser_trap.h"
#include "tests/game/world_fixture.h"
#include "waves/stream_rules.h"
#include "waves/wave_rules.h"
#include "waves/wave_scripts.h"

namespace world_test {
namespace {

// Looks up the exact dynamic type, so a derived kind is reported under its own name and not as
// "Enemy". A kind missing from the table comes back as "?", which makes a comparison of runs fail
// visibly.
std::string kindOf(const Enemy& e) {
  static const std::map<std::string, std::string> NAMES = {
      {typeid(Enemy).name(), "Enemy"},
      {typeid(Pirania).name(), "Pirania"},
      {typeid(Eagle).name(), "Eagle"},
      {typeid(Claw).name(), "Claw"},
      {typeid(Shuttle2).name(), "Shuttle2"},
      {typeid(Shuttle7).name(), "Shuttle7"},
      {typeid(Shuttle8).name(), "Shuttle8"},
      {typeid(GunTurret).name(), "GunTurret"},
      {typeid(RocketTurret).name(), "RocketTurret"},
      {typeid(LaserTrap).name(), "LaserTrap"},
      {typeid(SweepingLaserTrap).name(), "SweepingLaserTrap"},
      {typeid(Boss3).name(), "Boss3"},
      {typeid(Boss4).name(), "Boss4"},
      {typeid(Cruiser).name(), "Cruiser"},
  };
  auto it = NAMES.find(typeid(e).name());
  return it == NAMES.end() ? "?" : it->second;
}

// The kinds of `enemies` in order, as runs: "Shuttle8 8, Pirania 6".
std::string kindRuns() {
  std::string runs;
  std::string last;
  int n = 0;
  // Writes out the run that has just ended. The check for 0 covers the first object, when no run
  // is open yet, and an empty list, which gives an empty string.
  auto flush = [&] {
    if (n == 0) return;
    if (!runs.empty()) runs += ", ";
    runs += last + " " + std::to_string(n);
  };
  for (Enemy* e : enemies) {
    const std::string kind = kindOf(*e);
    if (kind != last) {
      flush();
      last = kind;
      n = 0;
    }
    ++n;
  }
  // The last run has no following kind to close it, so it is written here; without this call the
  // final group would be missing.
  flush();
  return runs;
}

::testing::AssertionResult near(const Vec3& got, const Vec3& want, float tolerance = 1e-3f) {
  // Each axis is compared on its own and a difference equal to the tolerance passes. A NaN fails
  // every comparison and so counts as not near.
  if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance &&
      std::fabs(got.z - want.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") is not (" << want.x
                                       << ", " << want.y << ", " << want.z << ")";
}

// The tests run a wave's script directly on a sequencer of their own, with no ticks in between, so
// they see the objects exactly as the script leaves them. TearDown seeds the generator again
// because some tests switch it to counting.
class LateWavesTest : public WorldTest {
 protected:
  void TearDown() override {
    seedRandom(1);
    WorldTest::TearDown();
  }
  // Runs wave n's own script on an empty world.
  void build(int n) {
    // Several tests build one wave after another, so the objects, the caption timer and the
    // sequencer are all cleared first. Otherwise leftovers of the previous wave would enter the
    // counts and indices.
    deleteWorldObjects();
    readyCaptionTimer = Timer{};
    sequencer = WaveSequencer{};
    sequencer.wave = n;
    // Waves count from 1 and the script table from 0.
    waveScripts[static_cast<size_t>(n - 1)](sequencer);
  }
  // Counts from the end of the list: 0 is the object created last. It suits objects that a script
  // adds after its ships; i must be less than the number of enemies.
  Enemy& fromBack(size_t i) const { return *enemies[enemies.size() - 1 - i]; }

  WaveSequencer sequencer;
};

// One row of expectations for a wave: the time limit its script sets and the number of enemies it
// creates. A count of 0 means that there is no obstacle field either.
struct Census {
  int wave;
  float time;
  int objects;  // -1: an obstacle field and nothing in `enemies`
};

// One row for each wave from 41 to 100, without gaps.
constexpr Census CENSUS[] = {
    {41, 35, 0},    {42, 45, 14},   {43, 35, 0},   {44, 55, 8},    {45, 40, 21},   {46, 10000, 17}, {47, 65, 10},
    {48, 5000, 11}, {49, 25, 12},   {50, 30, -1},  {51, 25, 7},    {52, 45, 16},   {53, 45, 12},    {54, 40, 0},
    {55, 45, 12},   {56, 35, 3},    {57, 50, 20},  {58, 40, 15},   {59, 40, 22},   {60, 5000, 1},   {61, 45, 15},
    {62, 45, 10},   {63, 30, 27},   {64, 30, 40},  {65, 45, 20},   {66, 45, 60},   {67, 40, 20},    {68, 40, 43},
    {69, 45, 20},   {70, 30, -1},   {71, 145, 8},  {72, 45, 16},   {73, 45, 12},   {74, 45, 14},    {75, 40, 20},
    {76, 30, 15},   {77, 30, 15},   {78, 45, 42},  {79, 35, 15},   {80, 5000, 3},  {81, 45, 40},    {82, 30, -1},
    {83, 60, 40},   {84, 60, 47},   {85, 45, 10},  {86, 45, 7},    {87, 45, 7},    {88, 45, 20},    {89, 45, 24},
    {90, 45, 28},   {91, 45, 20},   {92, 50, 32},  {93, 50, 30},   {94, 40, 0},    {95, 45, 14},    {96, 40, 0},
    {97, 45, 20},   {98, 45, 23},   {99, 45, 27},  {100, 5000, 1},
};

TEST_F(LateWavesTest, EveryWaveHasItsRuleTimeReadyCaptionAndObjects) {
  for (const Census& row : CENSUS) {
    SCOPED_TRACE(row.wave);
    build(row.wave);
    EXPECT_EQ(sequencer.updateRule, ruleForWave(row.wave));
    EXPECT_EQ(sequencer.timeLeft, row.time);
    // Waves 41, 61 and 81 are the first of their episodes and start the caption at 5 s. The others
    // must leave the timer at the 0 that build gave it.
    const bool opensEpisode = row.wave == 41 || row.wave == 61 || row.wave == 81;
    EXPECT_EQ(readyCaptionTimer.remaining, opensEpisode ? 5.0f : 0.0f);
    if (row.objects < 0) {
      EXPECT_TRUE(enemies.empty());
      // This has to stop the test on failure, because the next line reads the first field.
      ASSERT_EQ(asteroidFields.size(), 1u);
      EXPECT_EQ(static_cast<AsteroidField*>(asteroidFields[0])->rockSpeed, 450);
    } else {
      EXPECT_EQ(static_cast<int>(enemies.size()), row.objects) << kindRuns();
      EXPECT_TRUE(asteroidFields.empty());
    }
  }
}

// The census only counts objects; the runs also fix which kinds they are and that groups are not
// mixed. Wave 42, for example, has 8 + 6 objects, the 14 of its census row. Other tests rely on
// this order when they pick enemies by index.
TEST_F(LateWavesTest, KindsComeInTheirGroupsOrder) {
  const std::map<int, std::string> orders = {
      {42, "Shuttle8 8, Pirania 6"},
      {44, "RocketTurret 4, GunTurret 4"},
      {45, "LaserTrap 6, Enemy 15"},
      {51, "LaserTrap 2, Shuttle2 5"},
      {58, "Enemy 10, Pirania 5"},
      {60, "Boss3 1"},
      {68, "Shuttle7 40, GunTurret 3"},
      {71, "SweepingLaserTrap 6, Shuttle2 2"},
      {80, "GunTurret 2, Boss4 1"},
      {84, "Shuttle7 40, SweepingLaserTrap 7"},
      {87, "Pirania 2, Shuttle8 5"},
      {100, "Cruiser 1"},
  };
  for (const auto& [wave, order] : orders) {
    build(wave);
    EXPECT_EQ(kindRuns(), order) << "wave " << wave;
  }
}

// The three field waves agree in count and rock speed, so only the mesh tells the mines of wave 70
// from the asteroids of 50 and 82.
TEST_F(LateWavesTest, FieldsStartTheirRockMesh) {
  const std::map<int, std::string> rocks = {{50, "asteroid.x"}, {70, "mine1.x"}, {82, "asteroid.x"}};
  for (const auto& [wave, mesh] : rocks) {
    build(wave);
    ASSERT_EQ(asteroidFields.size(), 1u);
    EXPECT_EQ(static_cast<AsteroidField*>(asteroidFields[0])->modelName, mesh) << "wave " << wave;
  }
}

TEST_F(LateWavesTest, SharedPathsDifferOnlyInTheFirstWaypoint) {
  build(42);
  for (size_t k = 0; k < 8; ++k) {
    const Enemy& ship = *enemies[k];
    // Each ship starts 300 further left than the one before, from x = 500 for the first to -1600
    // for the eighth.
    const float d = -300.0f * static_cast<float>(k);
    ASSERT_EQ(ship.waypoints.size(), 22u);
    EXPECT_TRUE(near(ship.frame.position, Vec3(500 + d, 0, 500)));
    // Points 1 to 20 are the scattered part of the path and must lie in the band; point 21 is the
    // end of the path and is only compared with that of the first ship.
    for (size_t i = 1; i < 21; ++i) {
      EXPECT_GE(ship.waypoints[i].z, 351);
      EXPECT_LE(ship.waypoints[i].z, 400);
    }
    for (size_t i = 1; i < 22; ++i) EXPECT_TRUE(near(ship.waypoints[i], enemies[0]->waypoints[i]));
  }
  // The second group has a path of its own, with 15 scattered points between a first and a last
  // one, and a lower band.
  for (size_t k = 8; k < 14; ++k) {
    const Enemy& ship = *enemies[k];
    ASSERT_EQ(ship.waypoints.size(), 17u);
    for (size_t i = 1; i < 16; ++i) {
      EXPECT_GE(ship.waypoints[i].z, 201);
      EXPECT_LE(ship.waypoints[i].z, 250);
    }
  }
}

TEST_F(LateWavesTest, TurretsAndTrapsStandWhereTheirWavesPutThem) {
  build(44);
  for (size_t k = 0; k < 4; ++k) {
    const Enemy& rocket = *enemies[k];
    // The turrets stand in a column 350 apart, at z = 450, 800, 1150 and 1500.
    EXPECT_TRUE(near(rocket.frame.position, Vec3(230, 0, 450 + 350.0f * static_cast<float>(k))));
    EXPECT_TRUE(near(rocket.frame.forward, Vec3(0, 0, 1)));
    ASSERT_EQ(rocket.waypoints.size(), 1u);
    EXPECT_TRUE(near(rocket.waypoints[0], Vec3(200, 0, -10000)));
    EXPECT_EQ(rocket.timers[0].remaining, 70);
    // With no repeats the life timer runs out once, after its 70 s.
    EXPECT_EQ(rocket.timers[0].repeats, 0);
  }

  build(45);
  for (size_t k = 0; k < 6; ++k)
    EXPECT_TRUE(near(enemies[k]->frame.position, Vec3(0, 0, 450 + 200.0f * static_cast<float>(k))));

  // The turrets are the last objects of this wave, hence the count from the back. Each starts away
  // from its final waypoint: one 150 beyond it in z, the other 250 to its left.
  build(46);
  EXPECT_TRUE(near(fromBack(0).waypoints.back(), Vec3(-330, 0, 300)));
  EXPECT_TRUE(near(fromBack(0).frame.position, Vec3(-330, 0, 450)));
  EXPECT_TRUE(near(fromBack(1).waypoints.back(), Vec3(-330, 0, 150)));
  EXPECT_TRUE(near(fromBack(1).frame.position, Vec3(-580, 0, 150)));

  // Both waves open with the same pair of traps, 500 to either side of z = 50, so one set of
  // checks serves them.
  for (int wave : {49, 51}) {
    SCOPED_TRACE(wave);
    build(wave);
    EXPECT_TRUE(near(enemies[1]->frame.position, Vec3(0, 0, 550)));
    EXPECT_TRUE(near(enemies[0]->frame.position, Vec3(0, 0, -450)));
    for (size_t k : {0u, 1u}) {
      EXPECT_EQ(enemies[k]->timers[0].remaining, 50);
      EXPECT_EQ(enemies[k]->timers[0].repeats, 0);
    }
  }

  // Each of the two starts where the other one ends, so they cross the field in opposite
  // directions along z = 260.
  build(63);
  EXPECT_TRUE(near(fromBack(0).waypoints.back(), Vec3(500, 0, 260)));
  EXPECT_TRUE(near(fromBack(0).frame.position, Vec3(-500, 0, 260)));
  EXPECT_TRUE(near(fromBack(1).waypoints.back(), Vec3(-500, 0, 260)));
  EXPECT_TRUE(near(fromBack(1).frame.position, Vec3(500, 0, 260)));
  EXPECT_EQ(fromBack(0).timers[0].remaining, 30);
  EXPECT_EQ(fromBack(1).timers[0].remaining, 30);

  // Here the boss is last, so the turrets are 1 and 2 from the back. Both start 150 below the
  // place they move to.
  build(80);
  EXPECT_TRUE(near(fromBack(1).waypoints.back(), Vec3(200, 0, -260)));
  EXPECT_TRUE(near(fromBack(1).frame.position, Vec3(200, 0, -410)));
  EXPECT_TRUE(near(fromBack(2).waypoints.back(), Vec3(-300, 0, -260)));
  EXPECT_TRUE(near(fromBack(2).frame.position, Vec3(-300, 0, -410)));
  EXPECT_TRUE(near(fromBack(0).frame.position, Vec3(250, 0, 750)));

  build(84);
  // The 40 shuttles come first, so the traps begin at index 40. They reach from x = -400 to -2500
  // in steps of 350.
  for (size_t i = 0; i < 7; ++i) {
    const Enemy& trap = *enemies[40 + i];
    EXPECT_FLOAT_EQ(trap.frame.position.x, -400 - 350.0f * static_cast<float>(i));
    EXPECT_EQ(trap.timers[0].remaining, 60);
  }

  // The way in is a diagonal, 400 along each axis, and the second object mirrors the first.
  build(92);
  EXPECT_TRUE(near(fromBack(0).waypoints.back(), Vec3(100, 0, 350)));
  EXPECT_TRUE(near(fromBack(0).frame.position, Vec3(500, 0, -50)));
  EXPECT_TRUE(near(fromBack(1).waypoints.back(), Vec3(-100, 0, 350)));
  EXPECT_TRUE(near(fromBack(1).frame.position, Vec3(-500, 0, -50)));

  build(99);
  for (size_t i : {0u, 1u}) EXPECT_EQ(static_cast<GunTurret&>(fromBack(i)).barrels, 1);
  EXPECT_TRUE(near(fromBack(0).waypoints.back(), Vec3(200, 0, 150)));
  EXPECT_TRUE(near(fromBack(0).frame.position, Vec3(600, 0, 450)));
  EXPECT_TRUE(near(fromBack(1).waypoints.back(), Vec3(-200, 0, 150)));
  EXPECT_TRUE(near(fromBack(1).frame.position, Vec3(-600, 0, 450)));

  build(100);
  EXPECT_TRUE(near(enemies[0]->frame.position, Vec3(200, 0, 720)));
}

TEST_F(LateWavesTest, FormationsTakeTheirOffsets) {
  // Two columns of ten run side by side, the second 400 to the left. Each ship is 150 further out
  // on both axes, so the tenth of the first column starts at (2100, 0, 2000).
  build(57);
  for (size_t k = 0; k < 10; ++k) {
    const float d = 150.0f * static_cast<float>(k);
    EXPECT_TRUE(near(enemies[k]->waypoints[0], Vec3(750 + d, 0, 650 + d)));
    EXPECT_TRUE(near(enemies[10 + k]->waypoints[0], Vec3(350 + d, 0, 650 + d)));
  }

  // Ten ships wait above the field from z = 600 to 3300, and five come from the opposite end, from
  // -400 to -2400.
  build(58);
  for (size_t k = 0; k < 10; ++k)
    EXPECT_TRUE(near(enemies[k]->waypoints[0], Vec3(0, 0, 400 + 200 + 300.0f * static_cast<float>(k))));
  for (size_t k = 0; k < 5; ++k)
    EXPECT_TRUE(near(enemies[10 + k]->waypoints[0], Vec3(0, 0, -400 - 500.0f * static_cast<float>(k))));

  build(69);
  for (size_t k = 0; k < 5; ++k) {
    // x and z always add up to 3000, so the group lies on a diagonal: the first at (1750, 0,
    // 1250), the fifth at (1350, 0, 1650).
    const float d = 1250 - 100.0f * static_cast<float>(k);
    EXPECT_TRUE(near(enemies[10 + k]->waypoints[0], Vec3(500 + d, 0, 2500 - d)));
  }
  EXPECT_TRUE(near(enemies[10]->waypoints[1], Vec3(-250, 0, -750)));

  // The shift between a ship and its first waypoint is drawn here, a multiple of 50 from 1000 to
  // 1950. In wave 77 below it follows from the index instead, up to 1700 for the fifteenth ship.
  build(76);
  for (Enemy* ship : enemies) {
    const float shift = ship->frame.position.x - ship->waypoints[0].x;
    EXPECT_GE(shift, 1000);
    EXPECT_LE(shift, 1950);
    EXPECT_EQ(std::fmod(shift, 50.0f), 0);
  }
  build(77);
  for (size_t k = 0; k < enemies.size(); ++k) {
    EXPECT_FLOAT_EQ(enemies[k]->frame.position.x - enemies[k]->waypoints[0].x, 1000 + 50.0f * static_cast<float>(k));
    EXPECT_FLOAT_EQ(enemies[k]->meshes[0].alpha, 0.2f);
  }

  build(81);
  EXPECT_TRUE(near(enemies[0]->waypoints[0], Vec3(-2000, 0, 0)));
  EXPECT_TRUE(near(enemies[0]->waypoints[1], Vec3(0, 0, -1000)));
}

TEST_F(LateWavesTest, DiagonalLinesScatterAcrossTheirHeading) {
  build(83);
  for (size_t k = 0; k < 40; ++k) {
    const Enemy& ship = *enemies[k];
    const float d = -400 - 150.0f * static_cast<float>(k);
    // The heading is close to a true diagonal but not equal to it: the tolerance of 1e-4 is fine
    // enough to reject 0.7071 on either axis.
    EXPECT_TRUE(near(ship.frame.forward, Vec3(0.7057f, 0, -0.7085f), 1e-4f));
    EXPECT_TRUE(near(ship.frame.right, Vec3(-0.7085f, 0, -0.7057f), 1e-4f));
    // Taking away the ship's place on the line leaves only its scatter.
    const Vec3 scatter = ship.frame.position - Vec3(d, 0, -d);
    // The dot product with the right axis is the signed distance to the side. The check after it
    // rebuilds the scatter from that distance alone, so any part along the heading would show up
    // as a failure.
    const float along = scatter.x * ship.frame.right.x + scatter.z * ship.frame.right.z;
    EXPECT_TRUE(near(scatter, ship.frame.right * along, 1e-2f));
    // The extra 0.01 leaves room for rounding at the full 400.
    EXPECT_LE(std::fabs(along), 400.01f);
    EXPECT_FLOAT_EQ(ship.meshes[0].alpha, 0.1f);
  }
}

TEST_F(LateWavesTest, PathsPerShipKeepToTheirNarrowBands) {
  build(88);
  for (size_t k = 0; k < 20; ++k) {
    // The first ten ships fly in the upper band, z = 361 to 370, and the other ten in the lower
    // one, 161 to 170.
    const float top = k < 10 ? 370.0f : 170.0f;
    for (size_t i = 1; i < 21; ++i) {
      EXPECT_LE(enemies[k]->waypoints[i].z, top);
      EXPECT_GE(enemies[k]->waypoints[i].z, top - 9);
    }
  }
  // Two ships of one group fly their own points.
  bool differ = false;
  // One differing x is enough. Single points may agree by chance, but a path shared by the group
  // would agree in all twenty.
  for (size_t i = 1; i < 21; ++i) differ |= enemies[0]->waypoints[i].x != enemies[1]->waypoints[i].x;
  EXPECT_TRUE(differ);
}

// Draw k gives k: the values show which draw each number came from.
TEST_F(LateWavesTest, DrawsComeInTheScriptsOrder) {
  countRandomFromZero();
  build(85);
  // The path's 40 draws come before the ship's loading draws its threshold.
  EXPECT_TRUE(near(enemies[0]->waypoints[1], Vec3(-400, 0, 399)));
  // The path takes draws 0 to 39, two for each of its 20 points, so the threshold gets draw 40. If
  // the ship were loaded before its path was drawn, it would get draw 0.
  EXPECT_EQ(enemies[0]->crippleThreshold, 40);
  EXPECT_EQ(enemies[1]->crippleThreshold, 31);

  countRandomFromZero();
  build(42);
  // The path is drawn once for the whole group, so the eight ships take draws 40 to 47 in a row.
  // The second group's path then starts with draw 48, which gives x = 48 - 400 = -352.
  for (size_t k = 0; k < 8; ++k) EXPECT_EQ(enemies[k]->crippleThreshold, 40.0f + static_cast<float>(k));
  EXPECT_TRUE(near(enemies[8]->waypoints[1], Vec3(-352, 0, 201)));

  countRandomFromZero();
  build(56);
  EXPECT_TRUE(near(enemies[0]->frame.position, Vec3(-349, 0, 400)));

  countRandomFromZero();
  build(68);
  // Index 40 is the first turret, behind the 40 shuttles, so its place also depends on how many
  // draws each shuttle took. It keeps its z of 160 while it crosses to x = -1000.
  EXPECT_TRUE(near(enemies[40]->frame.position, Vec3(611, 0, 160)));
  EXPECT_TRUE(near(enemies[40]->waypoints.back(), Vec3(-1000, 0, 160)));

  countRandomFromZero();
  build(83);
  for (size_t k = 0; k < 40; ++k) {
    const Enemy& ship = *enemies[k];
    const float d = -400 - 150.0f * static_cast<float>(k);
    const Vec3 scatter = ship.frame.position - Vec3(d, 0, -d);
    const float along = scatter.x * ship.frame.right.x + scatter.z * ship.frame.right.z;
    // Each ship uses four draws and the last one sets the scatter: the first ship gets 3 - 400 =
    // -397, the fortieth 159 - 400 = -241.
    EXPECT_NEAR(along, 4.0f * static_cast<float>(k) + 3 - 400, 1e-2f) << "ship " << k;
  }
}

}  // namespace
}  // namespace world_test
