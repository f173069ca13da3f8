// The enemy kinds: their numbers after loading, the steps they share with
// the plain enemy, their own flight and their fire.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/utilities.h"
#include "game/claw.h"
#include "game/eagle.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/pirania.h"
#include "game/shuttle2.h"
#include "game/shuttle3.h"
#include "game/shuttle7.h"
#include "game/shuttle8.h"
#include "game/transport.h"
#include "shell/options.h"
#include "tests/game/enemy_kinds_fixture.h"
#include "tests/game/scripted_draws_fixture.h"
#include "waves/wave_sequencer.h"

namespace world_test {
namespace {

using Build = std::function<Enemy*(const Vec3&)>;

// Only wraps the build: no enemy exists until the returned function is called with a position. The
// mesh name is captured by value, so it outlives the argument, which matters for tables that keep
// these functions for the whole run.
template <typename Kind>
Build kind(const std::string& mesh = "shuttle4.x") {
  return [mesh](const Vec3& at) -> Enemy* { return buildKind<Kind>(at, mesh); };
}

// Each kind is built under a seed picked for its script of draws, so values that loading takes
// from the random generator come out the same on every run and can be compared with fixed numbers.
TEST_F(EnemyKindsTest, NumbersAfterLoadingFromTheScriptedDraws) {
  struct Row {
    const char* name;
    Build build;
    // The ranges the kind draws from while it is built, in order. An empty list means that
    // building it draws nothing.
    DrawRanges draws;
    const char* hull;
    float scale;
    const char* flare;
    float lifetime;
    int hitPoints;
    float thrust, maxSpeed, mass, drag, threshold;
    size_t timers;
  } rows[] = {
      {"Shuttle2", kind<Shuttle2>(), {{0, 200}, {0, 200}, {0, 50}}, "shuttle2.x", 0.75f, "carflr20", 140, 150, 1,
       300, 30, 0.002f + 1 / 30000.0f, 22, 2},
      {"Pirania", kind<Pirania>(), {}, "pirania.x", 0.4f, "carflr20", 50, 150, 2, 250, 30, 0.015f, 0, 2},
      {"Shuttle3", kind<Shuttle3>(), {{0, 100}, {0, 100}, {0, 100}, {0, 2}, {0, 100}}, "shuttle3.x", 0.8f,
       "carflr20", 40, 150, 10, 100, 30, 0.02f, 0, 2},
      {"Eagle", kind<Eagle>(), {{0, 50}}, "eagle.x", 0.75f, "carflr10", 40, 150, 10, 300, 30, 0.01f, 0, 2},
      {"Claw", kind<Claw>(), {}, "claw.x", 0.75f, "carflr10", 60, 150, 10, 300, 30, 0.05f, 0, 2},
      {"Shuttle7", kind<Shuttle7>("shuttle7.x"), {{0, 50}, {0, 200}, {0, 200}}, "shuttle7.x", 0.75f, "carflr20", 70,
       150, 1.5f, 300, 30, 0.01f, 0, 4},
      {"Shuttle8", kind<Shuttle8>("shuttle8.x"), {{0, 50}}, "shuttle8.x", 1, "carflr20", 50, 150, 2.5f, 300, 30,
       0.01f, 0, 2},
      {"Transport", kind<Transport>("transport.x"), {{0, 50}}, "transport.x", 0.5f, "carflr10", 50, 300, 1.5f, 300,
       60, 0.01f, 0, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Enemy* enemy = nullptr;
    const unsigned seed = seedForScriptedDraws(row.draws);
    // The build runs inside the counted call, so construction, activation and loading all fall
    // under the seed. One draw more or fewer than the script fails here, before the shifted values
    // confuse the checks below.
    EXPECT_EQ(drawsMadeBy(seed, [&] { enemy = row.build(Vec3(0, 0, 100)); }), static_cast<int>(row.draws.size()));
    // Shuttle2, Pirania, Shuttle3, Eagle and Claw are handed the default shuttle4.x and must still
    // end up with their own hull. The last three rows pass the very name they expect.
    EXPECT_EQ(enemy->meshes[0].name, row.hull);
    EXPECT_EQ(enemy->meshes[0].scale.x, row.scale);
    EXPECT_EQ(enemy->effects[0]->frameNames()[0], std::string(row.flare) + ".jpg");
    // Fatal on a mismatch, because the next lines index into the timers.
    ASSERT_EQ(enemy->timers.size(), row.timers);
    EXPECT_EQ(enemy->timers[ENEMY_LIFE_TIMER].remaining, row.lifetime);
    EXPECT_EQ(enemy->timers[ENEMY_LIFE_TIMER].repeats, 0);
    EXPECT_EQ(enemy->timers[ENEMY_FIRE_TIMER].remaining, 0);  // the cooldown starts idle
    EXPECT_EQ(enemy->hitPoints, row.hitPoints);
    EXPECT_FLOAT_EQ(enemy->frame.speed, row.thrust);
    EXPECT_EQ(enemy->maxSpeed, row.maxSpeed);
    EXPECT_EQ(enemy->mass, row.mass);
    EXPECT_FLOAT_EQ(enemy->drag, row.drag);
    EXPECT_EQ(enemy->crippleThreshold, row.threshold);
  }

  // The world is not stepped in the loop above, so enemies still holds one entry per row in row
  // order: 2 is Shuttle3, 4 is Claw, 5 is Shuttle7. Moving a row means changing these indices, or
  // the cast gives null and the next line dereferences it.
  Shuttle3* orbiter = dynamic_cast<Shuttle3*>(enemies[2]);
  EXPECT_EQ(orbiter->orbitAngle, 0);
  EXPECT_EQ(orbiter->orbitRadius, 451);
  EXPECT_FLOAT_EQ(orbiter->orbitRate, -0.51f);
  EXPECT_FLOAT_EQ(orbiter->orbitShrink, 4 / 300.0f);

  Claw* claw = dynamic_cast<Claw*>(enemies[4]);
  ASSERT_EQ(claw->waypoints.size(), 1u);
  EXPECT_EQ(claw->waypoints[0].z, -200);  // the ship's position at loading
  EXPECT_EQ(claw->attacked, 0);

  Shuttle7* weaver = dynamic_cast<Shuttle7*>(enemies[5]);
  EXPECT_EQ(weaver->weaveSign, 1);
  EXPECT_FLOAT_EQ(weaver->timers[SHUTTLE7_WEAVE_TIMER].remaining, 0.01f);
  EXPECT_EQ(weaver->timers[SHUTTLE7_WEAVE_TIMER].period, 2);
  EXPECT_FLOAT_EQ(weaver->timers[SHUTTLE7_FADE_TIMER].period, 5.02f);
  EXPECT_GE(weaver->timers[SHUTTLE7_FADE_TIMER].repeats, TIMER_ENDLESS);

  struct OwnPath {
    void (Enemy::*set)();
    Build build;
    size_t points;
    Vec3 last;
  } paths[] = {{&Enemy::setFlightPath21, kind<Pirania>(), 13, {-1000, 0, 300}},
               {&Enemy::setFlightPath8, kind<Eagle>(), 15, {2000, 0, 0}},
               {&Enemy::setFlightPath9, kind<Eagle>(), 20, {2000, 0, -2000}},
               {&Enemy::setFlightPath10, kind<Eagle>(), 14, {0, 0, -2000}},
               {&Enemy::setFlightPath11, kind<Eagle>(), 12, {30, 0, -10000}}};
  // Every path is set on a newly built enemy, so waypoints of one path cannot be counted in the
  // next. The number of points and the x and z of the last one stand for the whole path.
  for (const OwnPath& path : paths) {
    Enemy* enemy = path.build(Vec3(0, 0, 0));
    (enemy->*path.set)();
    EXPECT_EQ(enemy->waypoints.size(), path.points);
    EXPECT_EQ(enemy->waypoints.back().x, path.last.x);
    EXPECT_EQ(enemy->waypoints.back().z, path.last.z);
  }
}

// Every kind with the ship far away and its hit points above any threshold.
struct KindRow {
  const char* name;
  Build build;
  // Whether a second shot that arrives in the same update as the killing one is used up as well.
  // If not, it is still in playerShots after the kill.
  bool spendsAfterKill;
  // Score for a kill at difficulty 1. The game multiplies it by the difficulty, so at 3 a
  // Transport brings 90 and the others 30.
  int killScore;
  // Bonuses the kill leaves although bonusCooldown is still running, which holds back chance
  // drops: one for Claw, two for Transport.
  size_t bonusesDuringCooldown;
  const char* explosion;
  bool hidesOffField;
};

const KindRow kKinds[] = {
    {"Enemy", kind<Enemy>(), true, 10, 0, "explosion2_", true},
    {"Shuttle2", kind<Shuttle2>(), false, 10, 0, "explosion1_", true},
    {"Pirania", kind<Pirania>(), false, 10, 0, "explosion1_", true},
    {"Shuttle3", kind<Shuttle3>(), false, 10, 0, "explosion2_", true},
    {"Eagle", kind<Eagle>(), false, 10, 0, "explosion1_", true},
    {"Claw", kind<Claw>(), false, 10, 1, "explosion2_", true},
    {"Shuttle7", kind<Shuttle7>("shuttle7.x"), false, 10, 0, "explosion1_", true},
    {"Shuttle8", kind<Shuttle8>("shuttle8.x"), true, 10, 0, "explosion2_", true},
    {"Transport", kind<Transport>("transport.x"), false, 30, 2, "explosion1_", false},
};

// The threshold is cleared after the build because loading sets it. Shuttle2 can load with 22, so
// a test that lowers it to 20 hit points would otherwise have a crippled enemy, which loses hit
// points without being hit.
Enemy* steadyTarget(const KindRow& row, const Vec3& at) {
  Enemy* enemy = row.build(at);
  enemy->crippleThreshold = 0;
  return enemy;
}

TEST_F(EnemyKindsTest, SharedStepsAcrossTheKinds) {
  ship->frame.position = Vec3(0, 0, -3000);
  for (const KindRow& row : kKinds) {
    SCOPED_TRACE(row.name);
    // One shot of damage 150 takes 30.
    Enemy* enemy = steadyTarget(row, Vec3(0, 0, 100));
    // Read from the enemy, not written as a number, since the kinds differ: a Transport goes from
    // 300 to 270 where a Shuttle2 goes from 150 to 120.
    const int full = enemy->hitPoints;
    shotBelow(enemy->frame.position, 150);
    for (int i = 0; i < 4; ++i) stepWorld();
    EXPECT_EQ(enemy->hitPoints, full - 30);
    enemy->alive = 0;
    stepWorld();
    deleteWorldObjects();
    // The ship is placed again after each clearing of the world and the fixture's pointer renewed,
    // so that the next part starts with a live ship and empty lists.
    ship = placePlayer(Vec3());
    ship->frame.position = Vec3(0, 0, -3000);

    // Two shots in the update of the kill.
    enemy = steadyTarget(row, Vec3(0, 0, 100));
    // 20 is less than the 30 that one shot takes, so the first shot kills. Both shots start from
    // the same point and reach the enemy in the same step, so the second one meets an enemy that
    // is already dead.
    enemy->hitPoints = 20;
    shotBelow(enemy->frame.position, 150);
    shotBelow(enemy->frame.position, 150);
    // Stops at the step of the kill, so the shot count below shows what that very update did with
    // the second shot.
    for (int i = 0; i < 4 && !enemies.empty(); ++i) stepWorld();
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(playerShots.size(), row.spendsAfterKill ? 0u : 1u);
    deleteWorldObjects();
    ship = placePlayer(Vec3());
    ship->frame.position = Vec3(0, 0, -3000);
  }
}

TEST_F(EnemyKindsTest, KillScoreAndBonusWhileTheCooldownRuns) {
  ship->frame.position = Vec3(0, 0, -3000);
  options.difficulty = 3;
  for (const KindRow& row : kKinds) {
    SCOPED_TRACE(row.name);
    score = 0;
    bonusCooldown.set(5, 0);
    Enemy* enemy = steadyTarget(row, Vec3(0, 0, 100));
    enemy->hitPoints = 0;
    // Seeded after the build, because building draws too (Shuttle2 three times) and would use up
    // the prepared value.
    seedForNextDraw(0, 5, 1);  // a chance drop would come out
    stepWorld();
    EXPECT_EQ(score, 3.0f * row.killScore);
    EXPECT_EQ(bonuses.size(), row.bonusesDuringCooldown);
    EXPECT_EQ(looseEffectsNamed(row.explosion), 1);
    EXPECT_EQ(debrisList.size(), 10u);
    deleteWorldObjects();
    ship = placePlayer(Vec3());
    ship->frame.position = Vec3(0, 0, -3000);
  }
}

// The counterpart of the kill: the same debris and explosion, but nothing gained. The score is not
// reset between rows, so a kind that wrongly scores fails the rows after it too.
TEST_F(EnemyKindsTest, LifetimeEndExplodesWithoutScore) {
  ship->frame.position = Vec3(0, 0, -3000);
  // With the cooldown idle, an empty bonus list cannot be put down to a cooldown still running.
  bonusCooldown.set(0, 0);
  for (const KindRow& row : kKinds) {
    SCOPED_TRACE(row.name);
    Enemy* enemy = steadyTarget(row, Vec3(0, 0, 100));
    // Half a step is left, so the lifetime runs out within the single step that follows.
    enemy->timers[ENEMY_LIFE_TIMER].set(STEP / 2, 0);
    stepWorld();
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(debrisList.size(), 10u);
    EXPECT_EQ(looseEffectsNamed(row.explosion), 1);
    EXPECT_EQ(score, 0);
    EXPECT_TRUE(bonuses.empty());
    deleteWorldObjects();
    ship = placePlayer(Vec3());
    ship->frame.position = Vec3(0, 0, -3000);
  }
}

// The edge itself still counts as on the field: 500 is visible, 500.01 is not. The field is not
// symmetric along z, since -400.5 is already outside. Transport alone stays visible everywhere.
TEST_F(EnemyKindsTest, VisibleOnTheFieldsEdgeHiddenPastIt) {
  for (const KindRow& row : kKinds) {
    SCOPED_TRACE(row.name);
    struct Place {
      Vec3 at;
      bool visible;
    } places[] = {{Vec3(500, 0, 0), true},
                  {Vec3(500.01f, 0, 0), !row.hidesOffField},
                  {Vec3(0, 0, 500), true},
                  {Vec3(0, 0, 700), !row.hidesOffField},
                  {Vec3(0, 0, -400.5f), !row.hidesOffField}};
    for (const Place& place : places) {
      Enemy* enemy = steadyTarget(row, place.at);
      // Updates this enemy alone. Those from earlier places stay in the list but are not moved.
      enemy->update(STEP);
      EXPECT_EQ(enemy->visible, place.visible ? 1 : 0) << place.at.x << " " << place.at.z;
    }
  }
}

TEST_F(EnemyKindsTest, PiraniaDropsAWaypointFartherOutThanItLeaves) {
  struct Case {
    // 99 and 101 bracket an advance distance of 100. The second waypoint is there so that dropping
    // the first does not empty the path.
    float toFirst;  // distance to the first of two waypoints
    size_t waypointsLeft;
  } advances[] = {{99, 1}, {101, 2}};
  for (const Case& c : advances) {
    Enemy* pirania = buildKind<Pirania>(Vec3(0, 0, 0));
    pirania->setFlightPath({Vec3(c.toFirst, 0, 0), Vec3(-300, 0, 0)});
    pirania->update(STEP);
    EXPECT_EQ(pirania->waypoints.size(), c.waypointsLeft) << c.toFirst;
  }
  // The two piranias of the first part are still listed, and the counts below need an empty list.
  deleteWorldObjects();
  ship = placePlayer(Vec3());
  ship->frame.position = Vec3(0, 0, -200);
  struct Leave {
    // 79 and 81 bracket a leaving distance of 80, shorter than the 100 for dropping a waypoint, so
    // the last waypoint has to be handled apart from the others.
    float toLast;
    bool leaves;
  } leaves[] = {{79, true}, {81, false}};
  // The leaving case has to come first: the pirania that stays is not removed, and would be
  // counted in a case after it.
  for (const Leave& c : leaves) {
    Enemy* pirania = buildKind<Pirania>(Vec3(0, 0, 0));
    pirania->setFlightPath({Vec3(c.toLast, 0, 0)});
    // A whole world step, not just an update, because the check is on the enemy's removal from the
    // list.
    stepWorld();
    EXPECT_EQ(enemies.size(), c.leaves ? 0u : 1u) << c.toLast;
    EXPECT_TRUE(debrisList.empty());  // gone silently
  }
}

TEST_F(EnemyKindsTest, AnEmptyPathHoldsPiraniaAndEagleInPlace) {
  Enemy* pirania = buildKind<Pirania>(Vec3(30, 0, 100));
  Enemy* eagle = buildKind<Eagle>(Vec3(-30, 0, 100));
  stepWorldFor(1);
  for (Enemy* enemy : {pirania, eagle}) {
    // Compared exactly, so the slightest drift shows. Both kinds load with a thrust above zero, 2
    // and 10, which must not move them while there is no waypoint.
    EXPECT_EQ(enemy->frame.position.x, enemy == pirania ? 30 : -30);
    EXPECT_EQ(enemy->frame.position.z, 100);
  }
}

TEST_F(EnemyKindsTest, Shuttle2CrawlsWithItsNoseAwayThenReachesFullThrust) {
  Enemy* rammer = buildKind<Shuttle2>(Vec3(40, 0, 300));
  rammer->crippleThreshold = 0;
  // The build has already turned it by 3.14, so this second half turn brings the nose back to +z.
  rammer->frame.rotate(0, 1, 0, 3.14);  // nose up the field, away from the ship
  rammer->update(STEP);
  // The ship is 40 aside over a distance of 500, so the nose is about 0.08 short of pointing
  // straight away. That gives 0.5 / (3.06 + 0.1) = 0.158, which the tolerance allows for. With the
  // nose on the ship the same formula gives 0.5 / 0.1 = 5, the limit checked below.
  EXPECT_NEAR(rammer->frame.speed, 0.154f, 0.005f);  // 0.5 / (pi + 0.1) straight away
  float most = 0;
  for (int i = 0; i < 500 && !enemies.empty(); ++i) {
    stepWorld();
    // Checked again after the step, since the rammer may have been removed in it and its speed
    // must not be read then.
    if (!enemies.empty()) most = std::max(most, rammer->frame.speed);
  }
  EXPECT_GT(most, 4.9f);  // the nose trails the ship a little
  EXPECT_LE(most, 5);
}

TEST_F(EnemyKindsTest, Shuttle3OrbitsInTheSenseOfItsRate) {
  ship->frame.position = Vec3(0, 0, 0);
  for (float rate : {0.5f, -0.5f}) {
    auto* orbiter = buildKind<Shuttle3>(Vec3(450, 0, 0));
    orbiter->orbitAngle = 0;
    orbiter->orbitRadius = 450;
    orbiter->orbitRate = rate;
    orbiter->orbitShrink = 0;
    stepWorldFor(4);
    // Four seconds at 0.5 give 2 or -2. The negative angle stays as it is and does not become
    // 4.28.
    EXPECT_NEAR(orbiter->orbitAngle, rate * 4, 1e-4);  // never wrapped below 0
    const float around = std::atan2(orbiter->frame.position.z, orbiter->frame.position.x);
    // The body trails the orbit angle, so only the sense and a minimum are asked: the product is
    // positive when both signs agree, and above 0.3 when the body has come round by more than 0.6.
    EXPECT_GT(around * rate, 0.3f) << rate;
    orbiter->alive = 0;
    stepWorld();
  }
  auto* orbiter = buildKind<Shuttle3>(Vec3(450, 0, 0));
  orbiter->orbitAngle = 6.27f;
  orbiter->orbitRate = 1;
  orbiter->update(STEP);
  // 6.27 plus 1 * 0.02 is 6.29, and a full turn is taken as 6.28, which leaves 0.01. Wrapping by
  // an exact two pi would leave about 0.0068 and fail the tolerance.
  EXPECT_NEAR(orbiter->orbitAngle, 0.01f, 1e-5);
}

TEST_F(EnemyKindsTest, Shuttle7WeavesFromItsOwnPhaseAndFades) {
  ship->frame.position = Vec3(0, 0, -3000);
  auto* weaver = buildKind<Shuttle7>(Vec3(0, 0, 400), "shuttle7.x");
  weaver->crippleThreshold = 0;
  // With 0.5 s left and a period of 2 s, the sign turns at 0.5, 2.5 and 4.5 s. The samples lie
  // 0.04 s, two steps, on either side of each turn.
  weaver->timers[SHUTTLE7_WEAVE_TIMER].remaining = 0.5f;
  weaver->timers[SHUTTLE7_FADE_TIMER].set(5, 10000);
  weaver->meshes[0].alpha = 0.1f;
  // Keeps the alpha it was loaded with, to show that a fully opaque hull is not faded.
  auto* opaque = buildKind<Shuttle7>(Vec3(200, 0, 400), "shuttle7.x");
  opaque->crippleThreshold = 0;
  struct Sample {
    float at;
    int sign;
  } samples[] = {{0.46f, 1}, {0.54f, -1}, {2.46f, -1}, {2.54f, 1}, {4.46f, 1}, {4.54f, -1}};
  float now = 0;
  for (const Sample& s : samples) {
    // Sample times count from the start, so only the difference from the last one is stepped.
    stepWorldFor(s.at - now);
    now = s.at;
    EXPECT_EQ(weaver->weaveSign, s.sign) << s.at;
  }
  // Up 0.02 a second through the first half of the 5 s period, then down.
  EXPECT_NEAR(weaver->meshes[0].alpha, 0.1f + 0.02f * 2.5f - 0.02f * (4.54f - 2.5f), 1e-3);
  EXPECT_EQ(opaque->meshes[0].alpha, 1);
}

TEST_F(EnemyKindsTest, Shuttle8FlareSitsBehindAndToTheLeft) {
  Enemy* enemy = buildKind<Shuttle8>(Vec3(0, 0, 100), "shuttle8.x");
  enemy->setFlightPath({Vec3(0, 0, -1000)});
  enemy->update(STEP);
  const BodyFrame& f = enemy->frame;
  // Compared with the frame as it stands after the update, so the flare has to be placed from the
  // enemy's new position and heading.
  EXPECT_NEAR(distance(enemy->effects[0]->frame.position, f.position - f.forward * 15 - f.right * 9), 0, 1e-3);
}

// A higher number means a rarer shot, so fire grows denser with the waves. Shuttle3 stays 80 above
// the other two throughout. All three stand at x = 0 here, which keeps the sideways addition out
// of the table.
TEST_F(EnemyKindsTest, FireOddsByWave) {
  struct Row {
    int wave;
    int pirania, shuttle3, shuttle7;
  } rows[] = {{1, 51, 131, 51}, {20, 48, 128, 48}, {50, 42, 122, 42}, {80, 34, 114, 34}, {100, 20, 100, 20}};
  auto* pirania = buildKind<Pirania>(Vec3(0, 0, 100));
  auto* orbiter = buildKind<Shuttle3>(Vec3(0, 0, 100));
  auto* weaver = buildKind<Shuttle7>(Vec3(0, 0, 100), "shuttle7.x");
  for (const Row& row : rows) {
    waveSequencer.wave = row.wave;
    EXPECT_EQ(pirania->fireOdds(), row.pirania) << row.wave;
    EXPECT_EQ(orbiter->fireOdds(), row.shuttle3) << row.wave;
    EXPECT_EQ(weaver->fireOdds(), row.shuttle7) << row.wave;
  }
  // Ten more for each 150 units aside, counted in whole units.
  waveSequencer.wave = 50;
  // The addition grows evenly and does not jump at each 150: 149 whole units give 149 * 10 / 150 =
  // 9 after truncation, so 42 becomes 51. For -300.9 the sign is dropped and 300 units add 20.
  for (auto [x, odds] : {std::pair{150.0f, 52}, {-300.9f, 62}, {149.9f, 51}}) {
    weaver->frame.position.x = x;
    EXPECT_EQ(weaver->fireOdds(), odds) << x;
  }
}

TEST_F(EnemyKindsTest, NoShellNorCooldownBeforeWaveFour) {
  waveSequencer.wave = 3;
  auto* pirania = buildKind<Pirania>(Vec3(0, 0, 100));
  auto* orbiter = buildKind<Shuttle3>(Vec3(0, 0, 100));
  for (Enemy* enemy : {static_cast<Enemy*>(pirania), static_cast<Enemy*>(orbiter)}) {
    // Called directly, past the odds and the range test, so the wave limit must hold inside fire
    // itself. The cooldown must stay idle too, not just the shell be held back.
    enemy->fire();
    EXPECT_EQ(enemy->timers[ENEMY_FIRE_TIMER].remaining, 0);
  }
  EXPECT_TRUE(enemyShots.empty());
  EXPECT_EQ(soundsStarted("enemy_fire.wav"), 0);
}

TEST_F(EnemyKindsTest, PiraniaFiresTwinShellsOnlyNearTheCentre) {
  waveSequencer.wave = 50;
  struct Case {
    // 501 and 499 from the centre bracket a range of 500, once along x and once along z.
    Vec3 at;
    size_t shells;
  } cases[] = {{Vec3(501, 0, 0), 0}, {Vec3(0, 0, 499), 2}};
  for (const Case& c : cases) {
    // No path: it holds its place for the range test.
    auto* pirania = buildKind<Pirania>(c.at);
    fireTick.set(0.04f, 10000);  // just restarted
    // Both cases get the draw that lets a pirania fire, so only the range can explain the case
    // without shells.
    seedForNextDraw(0, pirania->fireOdds(), 1);
    pirania->update(STEP);
    EXPECT_EQ(enemyShots.size(), c.shells) << c.at.x;
    pirania->alive = 0;
    stepWorld();
    // The shells are ended after the pirania's own last step, so that the list is empty for the
    // next case and for the exact count of two further down.
    for (Shot* shell : enemyShots) shell->alive = 0;
    stepWorld();
  }

  // Nose down the field: both shells fly along -z, 40 apart.
  auto* pirania = buildKind<Pirania>(Vec3(0, 0, 100));
  pirania->update(STEP);  // the aim keeps the nose on the ship, straight below
  pirania->fire();
  ASSERT_EQ(enemyShots.size(), 2u);
  const Shot& first = *enemyShots[0];
  const Shot& second = *enemyShots[1];
  EXPECT_EQ(first.name, "shell_enemy2");
  EXPECT_EQ(first.damage, 75);
  EXPECT_EQ(second.damage, 50);
  for (const Shot* shell : {&first, &second}) {
    // The direction of flight shows in the shell's up axis, not in its forward axis.
    EXPECT_NEAR(shell->frame.up.z, -1, 1e-3);
    EXPECT_EQ(shell->frame.speed, 400);
    EXPECT_LT(shell->frame.position.y, -29);  // below the play plane
  }
  EXPECT_NEAR(distance(first.frame.position, second.frame.position), 40, 1e-3);
  // One cooldown of 0.3 s that does not repeat covers the pair, so the two shells count as a
  // single firing.
  EXPECT_EQ(pirania->timers[ENEMY_FIRE_TIMER].repeats, 0);
  EXPECT_EQ(pirania->timers[ENEMY_FIRE_TIMER].period, 0.3f);
}

}  // namespace
}  // namespace world_test
