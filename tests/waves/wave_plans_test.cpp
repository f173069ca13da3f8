// The waves of the first two episodes as the sequencer enters them on an
// empty world: what each creates, in which list and order; values worked out
// by hand from the waves' descriptions; and the order of the random draws,
// with the generator counting 0, 1, 2, ...

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>
#include <vector>

#include "engine/random.h"
#include "game/asteroid_field.h"
#include "game/boss2.h"
#include "game/boss6.h"
#include "game/claw.h"
#include "game/eagle.h"
#include "game/game_timers.h"
#include "game/gun_turret.h"
#include "game/pirania.h"
#include "game/rocket_turret.h"
#include "game/shuttle2.h"
#include "game/shuttle3.h"
#include "game/shuttle7.h"
#include "game/shuttle8.h"
#include "tests/game/world_fixture.h"
#include "waves/wave_interpreter.h"
#include "waves/wave_plan.h"
#include "waves/wave_rules.h"
#include "waves/wave_sequencer.h"

namespace world_test {
namespace {

// Checks what entering a wave puts into the world, without running a single frame. Every test
// enters waves and then looks at the objects appended to the global enemies list, so creation
// order is part of what is tested. One test compares all forty waves with a table of kinds, counts
// and times, and one compares places and waypoints with hand-worked values or ranges. The last two
// replace the random numbers with a counter, so that each resulting value tells which draw
// produced it. Entering never clears earlier objects, which lets several waves share a world.
class WavePlansTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Parked far below the field, out of every ship's way.
    placePlayer(Vec3(0, 0, -5000));
    // A fixed seed makes the range checks see the same draws on every run; the tests of draw order
    // switch to counting themselves.
    seedRandom(7);
  }
  void TearDown() override {
    // A test may end with the generator counting, so it is seeded again before the next one.
    seedRandom(1);
    waveSequencer = WaveSequencer{};
    WorldTest::TearDown();
  }
  // Enters `wave` and returns the objects it appended to `enemies`.
  static std::vector<Enemy*> enter(int wave) {
    // A count and not an iterator, because appending may reallocate the list. The result copies
    // only the pointers; the objects still belong to the world.
    const size_t before = enemies.size();
    waveSequencer.setWave(wave);
    return {enemies.begin() + static_cast<std::ptrdiff_t>(before), enemies.end()};
  }
};

// With the default tolerance of 0 the x and z must match exactly. The height is checked against 0
// whatever the expected vector says, since the waves lie in the plane of the field.
void expectAt(const Vec3& actual, const Vec3& expected, const char* what, float tolerance = 0) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_EQ(actual.y, 0) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A stretch of consecutive objects of one exact kind. It points at the type's description because
// std::type_info can't be copied; that description lives as long as the program.
struct KindRun {
  const std::type_info* kind;
  int count;
};
// One wave's expected result. No runs and no field, as for waves 14 and 23, means that entering
// adds nothing to either list.
struct Census {
  int wave;
  float time;
  std::vector<KindRun> runs;
  const char* field = nullptr;  // rock mesh of the wave's field
  float rockSpeed = 0;
};

template <typename Kind>
KindRun run(int count) {
  return {&typeid(Kind), count};
}

// Runs stand in creation order, so wave 30 must append four Shuttle2 before its eight Pirania.
// Swapping two runs of different kinds makes the row fail.
std::vector<Census> censuses() {
  return {
      {1, 30, {run<Enemy>(15)}},
      {2, 30, {run<Enemy>(10)}},
      {3, 40, {run<Pirania>(7)}},
      {4, 20, {run<Enemy>(16)}},
      {5, 30, {run<Enemy>(10)}},
      {6, 40, {run<Pirania>(8)}},
      {7, 30, {}, "asteroid.x", 400},
      {8, 30, {run<Enemy>(15)}},
      {9, 30, {run<Eagle>(15)}},
      {10, 40, {run<Claw>(20)}},
      {11, 30, {run<Enemy>(15)}},
      {12, 130, {run<Shuttle2>(6)}},
      {13, 45, {run<Pirania>(20)}},
      {14, 35, {}},
      {15, 10000, {run<Enemy>(15), run<GunTurret>(2)}},
      {16, 30, {run<Eagle>(15)}},
      {17, 30, {run<Pirania>(10)}},
      {18, 45, {run<Enemy>(10)}},
      {19, 25, {run<Eagle>(10)}},
      {20, 5000, {run<Boss6>(1)}},
      {21, 50, {run<Shuttle8>(20)}},
      {22, 40, {run<Pirania>(11)}},
      {23, 35, {}},
      {24, 100, {run<Shuttle2>(8)}},
      {25, 30, {run<Shuttle3>(5)}},
      {26, 60, {run<Shuttle7>(40), run<GunTurret>(3)}},
      {27, 25, {run<Pirania>(13)}},
      {28, 30, {run<Enemy>(15), run<Shuttle3>(3)}},
      {29, 5000, {run<RocketTurret>(4)}},
      {30, 600, {run<Shuttle2>(4), run<Pirania>(8)}},
      {31, 5000, {run<GunTurret>(2), run<Shuttle3>(4)}},
      {32, 30, {run<Shuttle8>(10)}},
      {33, 30, {run<Pirania>(10)}},
      {34, 40, {run<Claw>(15), run<Shuttle3>(2)}},
      {35, 30, {}, "mine1.x", 500},
      {36, 60, {run<Eagle>(20)}},
      {37, 60, {run<Pirania>(12)}},
      {38, 40, {run<Enemy>(20)}},
      {39, 50, {run<Shuttle8>(12), run<Enemy>(12)}},
      {40, 5000, {run<Boss2>(1)}},
  };
}

TEST_F(WavePlansTest, EachWaveCreatesItsKindsInOrderWithItsRuleTimeAndReadyCaption) {
  for (const Census& c : censuses()) {
    SCOPED_TRACE(c.wave);
    for (int entry = 0; entry < 2; ++entry) {
      // Entering again adds a fresh set beside the first.
      readyCaptionTimer.set(0, 0);
      // Taken before entering, because on the second pass the first pass's field is still in the
      // list.
      const size_t fields = asteroidFields.size();
      const std::vector<Enemy*> made = enter(c.wave);
      EXPECT_EQ(waveSequencer.updateRule, ruleForWave(c.wave));
      // Holds on the second entry too, so the time is set afresh and not added to what was left.
      EXPECT_EQ(waveSequencer.timeLeft, c.time);
      // The first wave of each of the two episodes. The timer is cleared before each entry, so a 5
      // can't be left over from an earlier one.
      const bool ready = c.wave == 1 || c.wave == 21;
      EXPECT_EQ(readyCaptionTimer.remaining, ready ? 5 : 0);
      EXPECT_EQ(readyCaptionTimer.repeats, 0);

      // Counts through all runs together. Reaching exactly made.size() at the end shows that
      // nothing was created beyond the listed kinds.
      size_t at = 0;
      for (const KindRun& r : c.runs)
        for (int i = 0; i < r.count; ++i, ++at) {
          ASSERT_LT(at, made.size());
          // typeid compares the exact class, so a ship derived from Enemy does not pass for a
          // plain Enemy.
          EXPECT_EQ(typeid(*made[at]), *r.kind) << "object " << at;
          EXPECT_TRUE(made[at]->alive && made[at]->visible);
        }
      EXPECT_EQ(made.size(), at);
      ASSERT_EQ(asteroidFields.size(), fields + (c.field ? 1 : 0));
      if (c.field) {
        auto* rocks = dynamic_cast<AsteroidField*>(asteroidFields.back());
        ASSERT_NE(rocks, nullptr);
        EXPECT_EQ(rocks->modelName, c.field);
        EXPECT_EQ(rocks->rockSpeed, c.rockSpeed);
      }
    }
    // Cleared only after both entries, so the second really meets the first one's objects while
    // the forty waves don't pile up.
    deleteWorldObjects();
    placePlayer(Vec3(0, 0, -5000));
  }
}

// Worked out from the descriptions of the waves, not from the tables.
TEST_F(WavePlansTest, PlacesWorkedOutByHand) {
  {
    SCOPED_TRACE("wave 1");
    const auto ships = enter(1);
    // First and last of 15 ships lie 2100 apart on each axis, which is 150 for each of the 14
    // steps between them.
    expectAt(ships.front()->waypoints[0], Vec3(1000, 0, 950), "first wp0");
    expectAt(ships.back()->waypoints[0], Vec3(3100, 0, 3050), "last wp0");
    for (Enemy* ship : ships) expectAt(ship->frame.position, ship->waypoints[0], "starts at wp0");
  }
  {
    SCOPED_TRACE("wave 2");
    const auto ships = enter(2);
    // Ten ships with 450 between the ends on each axis: 50 a step.
    expectAt(ships.front()->frame.position, Vec3(-700, 0, 350), "first");
    expectAt(ships.back()->frame.position, Vec3(-1150, 0, -100), "last");
  }
  {
    SCOPED_TRACE("wave 3");
    for (Enemy* ship : enter(3)) {
      const float x = ship->frame.position.x;
      // Twenty places are possible, from -1400 to -450 in steps of 50. For a negative multiple
      // std::fmod gives -0, which still equals 0.
      EXPECT_TRUE(x <= -450 && x >= -1400 && std::fmod(x, 50.0f) == 0) << x;
      EXPECT_EQ(ship->frame.position.z, ship->waypoints[0].z);
    }
  }
  {
    SCOPED_TRACE("wave 12");
    const auto ships = enter(12);
    for (size_t i = 0; i < ships.size(); ++i) {
      const Vec3 p = ships[i]->frame.position;
      // The first three ships start left of the field and the rest right of it. The bounds are
      // whole-number draws of 500 values on each side, so neither end is reached by rounding.
      if (i < 3)
        EXPECT_TRUE(p.x >= -1000 && p.x <= -501) << p.x;
      else
        EXPECT_TRUE(p.x >= 501 && p.x <= 1000) << p.x;
      EXPECT_TRUE(p.z >= -500 && p.z <= 499) << p.z;
      EXPECT_TRUE(ships[i]->waypoints.empty());
    }
  }
  {
    SCOPED_TRACE("wave 15");
    const auto made = enter(15);
    // The turrets are created after the 15 ships, so they are the last two. Each starts 150 up the
    // field from its only waypoint, the one on the right being created last.
    Enemy* last = made.back();
    Enemy* before = made[made.size() - 2];
    ASSERT_EQ(last->waypoints.size(), 1u);
    ASSERT_EQ(before->waypoints.size(), 1u);
    expectAt(last->waypoints[0], Vec3(200, 0, 300), "last's waypoint");
    expectAt(last->frame.position, Vec3(200, 0, 450), "last's place");
    expectAt(before->waypoints[0], Vec3(-200, 0, 300), "waypoint before");
    expectAt(before->frame.position, Vec3(-200, 0, 450), "place before");
  }
  {
    SCOPED_TRACE("wave 26");
    const auto made = enter(26);
    for (int i = 0; i < 3; ++i) {
      // The 40 shuttles come first, so the turrets are objects 40 to 42. The third one's z lies
      // between 1400 and 1699.
      Enemy* turret = made[40 + static_cast<size_t>(i)];
      const Vec3 p = turret->frame.position;
      const float d = 500.0f * static_cast<float>(i);
      EXPECT_TRUE(p.z >= d + 400 && p.z <= d + 699) << p.z;
      EXPECT_TRUE(p.x >= -350 && p.x <= 349) << p.x;
      ASSERT_EQ(turret->waypoints.size(), 1u);
      // The waypoint takes the turret's own drawn x, so it moves straight down the field.
      expectAt(turret->waypoints[0], Vec3(p.x, 0, -1000), "waypoint");
      EXPECT_EQ(turret->timers[ENEMY_LIFE_TIMER].remaining, 70);
      EXPECT_EQ(turret->timers[ENEMY_LIFE_TIMER].repeats, 0);
    }
    for (size_t i = 0; i < 40; ++i) EXPECT_EQ(made[i]->frame.position.z, 700 + 200.0f * static_cast<float>(i));
  }
  {
    SCOPED_TRACE("wave 29");
    const auto made = enter(29);
    const float xs[] = {-300, -100, 50, 200};
    for (size_t i = 0; i < 4; ++i) {
      // The positions are listed from left to right but created from right to left: made[3]
      // belongs at x -300 and made[0] at 200.
      Enemy* turret = made[3 - i];
      ASSERT_EQ(turret->waypoints.size(), 1u);
      expectAt(turret->waypoints[0], Vec3(xs[i], 0, 250), "waypoint");
      expectAt(turret->frame.position, Vec3(xs[i], 0, 500), "place");
    }
  }
  {
    SCOPED_TRACE("wave 31");
    const auto made = enter(31);
    expectAt(made[1]->waypoints[0], Vec3(200, 0, 200), "last turret's waypoint");
    expectAt(made[1]->frame.position, Vec3(200, 0, 550), "last turret's place");
    // Unlike the other turret, which comes from 350 further up the field, this one comes in
    // sideways: same z, 300 to the right of its waypoint.
    expectAt(made[0]->waypoints[0], Vec3(200, 0, 50), "waypoint before");
    expectAt(made[0]->frame.position, Vec3(500, 0, 50), "place before");
    // The cast is unchecked and relies on the wave creating its two GunTurrets before the
    // Shuttle3s, as the table above demands.
    EXPECT_EQ(static_cast<GunTurret*>(made[0])->barrels, 2);
  }
  {
    SCOPED_TRACE("wave 36");
    for (Enemy* eagle : enter(36)) {
      ASSERT_EQ(eagle->waypoints.size(), 11u);
      EXPECT_EQ(eagle->waypoints.back().x, -1000);
      EXPECT_TRUE(eagle->waypoints.back().z >= -400 && eagle->waypoints.back().z <= 399);
      EXPECT_EQ(eagle->timers[ENEMY_LIFE_TIMER].remaining, 60);
    }
  }
  {
    SCOPED_TRACE("wave 20");
    Enemy* boss = enter(20).at(0);
    expectAt(boss->frame.position, Vec3(200, 0, 760), "boss");
    // The nose points almost straight down the field, with a slight lean in x, so the rounded
    // figures need a tolerance.
    expectAt(boss->frame.forward, Vec3(-0.0016f, 0, -1), "nose", 1e-4f);
  }
  {
    SCOPED_TRACE("wave 40");
    expectAt(enter(40).at(0)->frame.position, Vec3(200, 0, 670), "boss");
  }
}

// Each draw with the generator counting: a draw of rnd(n) made as the j-th of
// the wave gives j mod n.
TEST_F(WavePlansTest, DrawsComeInTheOrderOfTheSteps) {
  {
    SCOPED_TRACE("wave 10: the Claws draw z, then x, and nothing in their loading");
    countRandomFromZero();
    // Restarting the counter in each block makes its first draw 0, even though the earlier waves'
    // objects are still there.
    const auto claws = enter(10);
    for (size_t k = 0; k < claws.size(); ++k) {
      const float fk = static_cast<float>(k);
      // Claw k makes draws 2k and 2k + 1. For k = 1, z is 700 + 350 + 2 = 1052 and x is -400 + 3 =
      // -397, so one extra draw anywhere would shift every later claw.
      expectAt(claws[k]->frame.position, Vec3(2 * fk + 1 - 400, 0, 700 + 352 * fk), "claw");
    }
  }
  {
    SCOPED_TRACE("wave 12: three draws in the loading, then z, then x");
    countRandomFromZero();
    const auto ships = enter(12);
    EXPECT_FLOAT_EQ(ships[0]->frame.speed, 1);
    EXPECT_FLOAT_EQ(ships[0]->drag, 0.002f + 1 / 30000.0f);
    EXPECT_EQ(ships[0]->crippleThreshold, 22);
    // The loading uses 0, 1 and 2, so z is -500 + 3 and x is -1000 + 4.
    expectAt(ships[0]->frame.position, Vec3(-996, 0, -497), "first");
    // At five draws a ship the fourth starts at 15: z is -500 + 18, and x counts inwards from the
    // right, 1000 - 19.
    expectAt(ships[3]->frame.position, Vec3(981, 0, -482), "fourth");
  }
  {
    SCOPED_TRACE("wave 25: five draws in the loading");
    countRandomFromZero();
    auto* first = static_cast<Shuttle3*>(enter(25).at(0));
    EXPECT_FLOAT_EQ(first->orbitRate, -0.51f);
    EXPECT_FLOAT_EQ(first->orbitShrink, 4 / 300.0f);
    // Draws 0 to 4 go to the loading, which leaves 5 for z and 6 for x.
    expectAt(first->frame.position, Vec3(-994, 0, -495), "first");
  }
  {
    SCOPED_TRACE("wave 18: the path after the loading's draw");
    countRandomFromZero();
    Enemy* first = enter(18).at(0);
    // The loading takes draw 0, so the path starts with 1 and 2: the first inner point is (-400 +
    // 1, 400 - 2). The 22 waypoints are the start, 20 inner points and the end.
    EXPECT_EQ(first->crippleThreshold, 0);
    ASSERT_EQ(first->waypoints.size(), 22u);
    expectAt(first->waypoints[1], Vec3(-399, 0, 398), "first inner point");
    expectAt(first->waypoints[0], Vec3(-500, 0, 300), "start");
    expectAt(first->waypoints.back(), Vec3(0, 0, -700), "end");
  }
}

// The two random-path forms no wave of these episodes uses yet: one path
// for the whole group drawn before its first ship, and a path per ship drawn
// before the ship is created (so before its loading's draw).
TEST_F(WavePlansTest, SharedPathsAndPathsBeforeCreationDrawFirst) {
  // The paths run from S to E through drawn points; with these values an inner point's x counts up
  // from -400 and its z down from 400, so both coordinates reveal their draw.
  constexpr FieldXZ S = xz(0, 0, 0), E = xz(0, 0, -100), A = xz(-400, 0, 400), B = xz(400, 0, 350);
  constexpr Group GROUPS[] = {
      {.count = 3, .kind = enemy("shuttle4.x"), .path = randomShared(S, E, A, B, 2), .placements = placed(WP0)},
      {.count = 2, .kind = enemy("shuttle4.x"), .path = randomBeforeCreation(S, E, A, B, 2), .placements = placed(WP0)},
  };
  const WavePlan plan{1, 30, untilAllEnemiesGone, false, GROUPS};
  countRandomFromZero();
  // The plan is run directly, without setWave, so it needs no place among the game's waves.
  runWave(plan, waveSequencer);
  ASSERT_EQ(enemies.size(), 5u);
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(enemies[i]->waypoints.size(), 4u);
    expectAt(enemies[i]->waypoints[1], Vec3(-400, 0, 399), "shared first point");
    expectAt(enemies[i]->waypoints[2], Vec3(-398, 0, 397), "shared second point");
    // The shared path took draws 0 to 3 once for the group, so the three loadings follow with 4, 5
    // and 6. A path drawn per ship would push these apart.
    EXPECT_EQ(enemies[i]->crippleThreshold, 4 + static_cast<float>(i));
  }
  // This ship's path takes draws 7 to 10 and its loading 11; the next ship's path takes 12 to 15
  // and its loading 16. Creating the ship before its path would give the threshold 7 here.
  expectAt(enemies[3]->waypoints[1], Vec3(-393, 0, 392), "first ship's own point");
  EXPECT_EQ(enemies[3]->crippleThreshold, 11);
  expectAt(enemies[4]->waypoints[1], Vec3(-388, 0, 387), "second ship's own point");
  EXPECT_EQ(enemies[4]->crippleThreshold, 16);
}

}  // namespace
}  // namespace world_test
