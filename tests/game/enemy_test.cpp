/*
 * Checks one enemy's life in a simulated world: loading, taking hits, crippling, dying, following
 * waypoints and firing. Tests place an enemy, overwrite the fields that would otherwise vary, then
 * either step the whole world or call update and fire directly to isolate one rule. Results are
 * read from shared global lists and counters such as enemies, enemyShots, bonuses and score, so
 * loops over several cases must clear what the previous case left. An enemy that dies or finishes
 * its path leaves the list during a step, and its pointer must not be used afterwards.
 */
#include "game/enemy.h"

#include <gtest/gtest.h>

#include "engine/utilities.h"
#include "game/bonus.h"
#include "game/flight_paths.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "shell/options.h"
#include "tests/game/combatants_fixture.h"
#include "waves/wave_sequencer.h"

namespace world_test {
namespace {

class EnemyTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ship = placePlayer(Vec3(0, 0, 0));
    ship->frame.position = Vec3(0, 0, -250);
    // Wave 1 is below the first firing wave, so no enemy shells disturb tests that count hits,
    // score or debris. The firing tests raise it themselves.
    waveSequencer.wave = 1;
  }
  // Steps until the shot is spent or gone; true when it struck.
  static bool strikes(Enemy* enemy, float damage) {
    // Four steps run however early the hit lands. The enemy must be the only one in the world: an
    // empty list then means it was killed, and testing that first keeps the return expression from
    // reading hit points through a dead pointer.
    shotBelow(enemy->frame.position, damage);
    const float before = score;
    const int hitPoints = enemy->hitPoints;
    for (int i = 0; i < 4; ++i) stepWorld();
    return enemies.empty() || enemy->hitPoints != hitPoints || score != before;
  }
  PlayerShip* ship = nullptr;
};

TEST_F(EnemyTest, LoadModelGivesThePlainFightersNumbers) {
  Enemy bare;
  EXPECT_EQ(bare.hitPoints, 0);
  EXPECT_EQ(bare.mass, 0);
  EXPECT_EQ(bare.canFire, 0);
  Enemy* enemy = placeEnemy(Vec3(0, 0, 0));
  EXPECT_EQ(enemy->hitPoints, 150);
  EXPECT_EQ(enemy->frame.speed, 2.5f);
  EXPECT_EQ(enemy->maxSpeed, 300);
  EXPECT_EQ(enemy->mass, 30);
  EXPECT_EQ(enemy->drag, 0.01f);
  // The threshold varies within 0 to 49, which is why tests that depend on crippling set it by
  // hand.
  EXPECT_GE(enemy->crippleThreshold, 0);
  EXPECT_LT(enemy->crippleThreshold, 50);
  EXPECT_EQ(enemy->canFire, 1);
  EXPECT_EQ(enemy->meshes[0].frame.position.x, 10000);  // parked until the first update
  EXPECT_EQ(enemy->effects[0]->frameNames()[0], "carflr20.jpg");
  EXPECT_EQ(enemy->timers[ENEMY_LIFE_TIMER].remaining, 50);
  // One update is needed before the flare has a real place: 35 units behind the enemy, against its
  // forward direction.
  enemy->update(STEP);
  EXPECT_NEAR(distance(enemy->effects[0]->frame.position, enemy->frame.position + enemy->frame.forward * -35), 0,
              1e-3);
}

TEST_F(EnemyTest, ShotsSparkUntilTheKill) {
  Enemy* enemy = placeEnemy(Vec3(0, 0, 100));
  enemy->crippleThreshold = 0;
  // A shot of damage 150 takes 30 hit points, so 150 falls to 120, 90, 60 and 30. The fifth hit,
  // after the loop, brings it to 0.
  for (int expected : {120, 90, 60, 30}) {
    ASSERT_TRUE(strikes(enemy, 150));
    EXPECT_EQ(enemy->hitPoints, expected);
    EXPECT_EQ(looseEffectsNamed("e1_a"), 1);
    stepWorldFor(0.5f);  // the spark ends
  }
  ASSERT_TRUE(strikes(enemy, 150));
  EXPECT_TRUE(enemies.empty());
  EXPECT_EQ(looseEffectsNamed("e1_a"), 0);  // none for the killing hit
}

TEST_F(EnemyTest, TwoShotsInOneUpdateAreBothSpent) {
  Enemy* enemy = placeEnemy(Vec3(0, 0, 100));
  enemy->crippleThreshold = 0;
  // With 20 hit points left, either shot alone is enough to kill. The second must still be used
  // up, and the score of 10 shows the kill is counted once.
  enemy->hitPoints = 20;
  shotBelow(enemy->frame.position, 150);
  shotBelow(enemy->frame.position, 150);
  for (int i = 0; i < 4; ++i) stepWorld();
  EXPECT_TRUE(enemies.empty());
  EXPECT_TRUE(playerShots.empty());
  EXPECT_EQ(score, 10);
}

TEST_F(EnemyTest, KillScoresBySkillAndDropsOnlyAfterTheCooldown) {
  struct Case {
    int skill;
    float cooldown;
    bool bonus;
  } cases[] = {{1, 0, true}, {2, 0, true}, {3, 5, false}};
  for (const Case& c : cases) {
    options.difficulty = c.skill;
    score = 0;
    bonusCooldown.set(c.cooldown, 0);
    Enemy* enemy = placeEnemy(Vec3(0, 0, 100));
    enemy->hitPoints = 0;
    // Seeding comes after the enemy is placed and right before the step, because a random draw in
    // between would use up the forced value. The third case fails to drop only because 5 seconds
    // of cooldown remain.
    seedForNextDraw(0, 5, 1);  // the one-in-five draw would drop
    stepWorld();
    EXPECT_EQ(score, 10.0f * c.skill);
    EXPECT_EQ(bonuses.size(), c.bonus ? 1u : 0u) << c.skill;
    // Dropped bonuses are marked dead and swept by the next step, so each case counts from an
    // empty list.
    for (SpaceObject* b : bonuses) b->alive = 0;
    stepWorld();
  }
}

TEST_F(EnemyTest, CrippledAfterTheFourthHitWithThreshold49) {
  Enemy* enemy = placeEnemy(Vec3(0, 0, 100));
  enemy->crippleThreshold = 49;
  // Three hits leave 150 - 90 = 60, still above 49, so there is no spin yet. The fourth leaves 30,
  // below the threshold, and the spin starts.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(strikes(enemy, 150));
  EXPECT_EQ(enemy->frame.spinSpeed, 0);
  ASSERT_TRUE(strikes(enemy, 150));
  EXPECT_EQ(enemy->hitPoints, 30);
  EXPECT_NE(enemy->frame.spinSpeed, 0);
}

TEST_F(EnemyTest, HowAPathEnds) {
  // The last waypoint: gone silently.
  Enemy* enemy = placeEnemy(Vec3(0, 0, 100));
  // The waypoint is only 10 units ahead, inside the arrival radius, so the first step already
  // counts it as reached and the path runs out.
  enemy->setFlightPath({Vec3(0, 0, 110)});
  stepWorld();
  EXPECT_TRUE(enemies.empty());
  EXPECT_TRUE(debrisList.empty());
  EXPECT_EQ(looseEffectsNamed("explosion2_"), 0);

  // Out of time: explodes, no score.
  enemy = placeEnemy(Vec3(0, 0, 100));
  // Half a step of life is sure to expire within the next step. With no waypoints set, only the
  // timer can end this enemy.
  enemy->timers[ENEMY_LIFE_TIMER].set(STEP / 2, 0);
  stepWorld();
  EXPECT_TRUE(enemies.empty());
  EXPECT_EQ(debrisList.size(), 10u);
  EXPECT_EQ(looseEffectsNamed("explosion2_"), 1);
  EXPECT_EQ(score, 0);

  // No waypoint at all: it holds its place.
  enemy = placeEnemy(Vec3(30, 0, 100));
  stepWorldFor(1);
  EXPECT_EQ(enemy->frame.position.x, 30);
  EXPECT_EQ(enemy->frame.position.z, 100);
}

TEST_F(EnemyTest, ArrivalRadiusGrowsWithTheFrameTime) {
  struct Case {
    float dt;
    float distanceToWaypoint;
    // The radius is 4000 times the frame time: 200 at 0.05 and 40 at 0.01. Each pair of rows lies
    // one unit either side of it, and a reached waypoint is removed from the list.
    bool reached;
  } cases[] = {{0.05f, 199, true}, {0.05f, 201, false}, {0.01f, 39, true}, {0.01f, 41, false}};
  for (const Case& c : cases) {
    Enemy* enemy = placeEnemy(Vec3(0, 0, 0));
    enemy->setFlightPath({Vec3(0, 0, c.distanceToWaypoint), Vec3(0, 0, 1000)});
    enemy->update(c.dt);
    EXPECT_EQ(enemy->waypoints.size(), c.reached ? 1u : 2u) << c.dt << " " << c.distanceToWaypoint;
  }
}

TEST_F(EnemyTest, FiresFromWaveFourOn) {
  // Wave 3 has to run first, since its check needs enemyShots to be empty and shells from wave 4
  // could still be in flight.
  for (int wave : {3, 4}) {
    waveSequencer.wave = wave;
    Enemy* enemy = placeEnemy(Vec3(0, 0, 200));
    stepWorldFor(5);
    enemy->alive = 0;
    if (wave == 3) {
      EXPECT_TRUE(enemyShots.empty());
    } else {
      ASSERT_FALSE(enemyShots.empty());
      const Shot& shell = *enemyShots.back();
      EXPECT_EQ(shell.name, "shell_enemy1");
      EXPECT_EQ(shell.damage, 75);
      EXPECT_EQ(shell.frame.speed, 400);
      EXPECT_NEAR(shell.frame.up.z, -1, 1e-3);  // along the nose, down the field
      EXPECT_GE(soundsStarted("enemy_fire.wav"), 1);
    }
    stepWorld();
  }
}

TEST_F(EnemyTest, ShellOutsideTheEarshotBoxIsSilent) {
  waveSequencer.wave = 50;
  struct Case {
    Vec3 at;
    // The limits are exclusive: x of 349 is heard and 350 is not, z of 399 is heard and 400 is
    // not. Silence affects the sound alone; the shell still appears 30 units ahead of the enemy.
    bool heard;
  } cases[] = {{Vec3(349, 0, 0), true}, {Vec3(350, 0, 0), false}, {Vec3(0, 0, 399), true}, {Vec3(0, 0, 400), false},
               {Vec3(0, 0, -300), false}};
  for (const Case& c : cases) {
    clearPlayingSounds();
    Enemy* enemy = placeEnemy(c.at);
    enemy->fire();
    EXPECT_EQ(soundsStarted("enemy_fire.wav"), c.heard ? 1 : 0) << c.at.x << " " << c.at.z;
    EXPECT_NEAR(distance(enemyShots.back()->frame.position, c.at + enemy->frame.forward * 30), 0, 1e-3);
    // At wave 50 the interval between shots is 0.3 seconds.
    EXPECT_EQ(enemy->timers[ENEMY_FIRE_TIMER].period, 0.3f);
  }
}

TEST_F(EnemyTest, OffsetsAndPresets) {
  Enemy* enemy = placeEnemy(Vec3(0, 0, 0));
  enemy->setFlightPath({Vec3(1, 0, 1), Vec3(2, 0, 2)});
  enemy->offsetPath(Vec3(10, 0, 0));
  // offsetPath shifts the whole list while offsetWaypoint shifts one index, so point 0 has x = 1 +
  // 10 = 11 and point 1 has z = 2 + 5 = 7.
  enemy->offsetWaypoint(Vec3(0, 0, 5), 1);
  EXPECT_EQ(enemy->waypoints[0].x, 11);
  EXPECT_EQ(enemy->waypoints[1].z, 7);
  enemy->setFlightPath15();  // replaces the whole list
  EXPECT_EQ(enemy->waypoints.size(), 12u);

  struct Preset {
    void (Enemy::*set)();
    size_t count;
    Vec3 first, last;
  } presets[] = {
      {&Enemy::setFlightPath8, 5, {260, 0, 180}, {1000, 0, 220}},
      {&Enemy::setFlightPath9, 6, {120, 0, 220}, {-1000, 0, 220}},
      {&Enemy::setFlightPath10, 5, {260, 0, 220}, {2260, 0, 220}},
      {&Enemy::setFlightPath11, 3, {400, 0, 350}, {-750, 0, -150}},
      {&Enemy::setFlightPath12, 3, {-400, 0, 350}, {750, 0, -150}},
      {&Enemy::setFlightPath13, 8, {-400, 0, 300}, {2400, 0, -800}},
      {&Enemy::setFlightPath14, 8, {-400, 0, 250}, {5400, 0, 250}},
      {&Enemy::setFlightPath15, 12, {-200, 0, 180}, {200, 0, 3000}},
      {&Enemy::setFlightPath16, 10, {-50, 0, 400}, {1500, 0, -1500}},
      {&Enemy::setFlightPath17, 10, {50, 0, 400}, {-1500, 0, -1500}},
      {&Enemy::setFlightPath18, 22, {550, 0, 550}, {1650, 0, 1650}},
      {&Enemy::setFlightPath19, 9, {350, 0, -200}, {-1650, 0, -1650}},
      {&Enemy::setFlightPath20, 17, {-250, 0, 150}, {0, 0, -5000}},
      {&Enemy::setFlightPath21, 17, {0, 0, 400}, {-1000, 0, 300}},
      {&Enemy::setFlightPath22, 9, {-150, 0, -400}, {0, 0, -1000}},
      {&Enemy::setFlightPath23, 10, {0, 0, 700}, {0, 0, 0}},
      {&Enemy::setFlightPath24, 2, {-500, 0, 500}, {500, 0, -500}},
      {&Enemy::setFlightPath25, 2, {500, 0, 500}, {-500, 0, -500}},
      {&Enemy::setFlightPath26, 5, {-100, 0, 700}, {600, 0, -200}},
      {&Enemy::setFlightPath27, 5, {100, 0, 700}, {-600, 0, 200}},
  };
  // Rows must stay in slot order, as the slot number is counted along with them and labels
  // failures. The check after the loop fails if a preset is added to the range without a row here.
  int slot = FIRST_PRESET_PATH;
  for (const Preset& p : presets) {
    (enemy->*p.set)();
    ASSERT_EQ(enemy->waypoints.size(), p.count) << slot;
    auto same = [](const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    EXPECT_TRUE(same(enemy->waypoints.front(), p.first)) << slot;
    EXPECT_TRUE(same(enemy->waypoints.back(), p.last)) << slot;
    for (const Vec3& w : enemy->waypoints) EXPECT_EQ(w.y, 0) << slot;
    ++slot;
  }
  EXPECT_EQ(slot, LAST_PRESET_PATH + 1);
}

TEST_F(EnemyTest, Slot23EndsAtTheCentre) {
  ship->frame.position = Vec3(0, 0, -3000);  // out of the way of the loops
  Enemy* enemy = placeEnemy(Vec3(0, 0, 700));
  enemy->setFlightPath23();
  enemy->timers[ENEMY_LIFE_TIMER].set(1000, 0);  // this long loop outlives the usual 50 s
  Vec3 last;
  for (int i = 0; i < 20000 && !enemies.empty(); ++i) {
    // The position is saved before each step because the enemy is gone after the one that ends its
    // path. The saved point can therefore be a full arrival radius, STEP * 4000, from the centre;
    // the extra 10 is slack.
    last = enemy->frame.position;
    stepWorld();
  }
  ASSERT_TRUE(enemies.empty());
  EXPECT_LT(distance(last, Vec3(0, 0, 0)), STEP * 4000 + 10);
  EXPECT_TRUE(debrisList.empty());
}

TEST_F(EnemyTest, ATemporaryEnemyLeavesOnlyItsMeshInTheCache) {
  // As the preloading does: in no list, loaded, deleted.
  const int before = meshCacheCount;
  auto* temporary = new Enemy;
  temporary->activate();
  temporary->loadModel("transport.x");
  delete temporary;
  // The count rises by one only if this mesh was not cached before, so nothing in the set-up may
  // load it.
  EXPECT_EQ(meshCacheCount, before + 1);
  EXPECT_LT(findCachedMesh("transport.x", meshCache, meshCacheCount), meshCacheCount);
  EXPECT_TRUE(enemies.empty());
}

TEST(RandomPath, PointsInsideTheRectangle) {
  // The leftover point proves the path is replaced, not extended: 20 random points plus the two
  // given ends make 22.
  std::vector<Vec3> path = {Vec3(9, 9, 9)};
  makeRandomPath(path, Vec3(-500, 0, 500), Vec3(600, 0, -500), Vec3(-400, 0, 400), Vec3(400, 0, 350), 20);
  ASSERT_EQ(path.size(), 22u);
  EXPECT_EQ(path.front().x, -500);
  EXPECT_EQ(path.back().x, 600);
  for (size_t i = 1; i <= 20; ++i) {
    EXPECT_GE(path[i].x, -400);
    EXPECT_LT(path[i].x, 400);
    // The second corner has the lower z, so the open end of the range is at the bottom: 400 can
    // occur, 350 cannot. For x it is the other way round.
    EXPECT_GT(path[i].z, 350);
    EXPECT_LE(path[i].z, 400);
    EXPECT_EQ(path[i].y, 0);
  }
  makeRandomPath(path, Vec3(), Vec3(), Vec3(-400, 0, 250), Vec3(400, 0, -400), 40);
  for (size_t i = 1; i <= 40; ++i) {
    EXPECT_GT(path[i].z, -400);
    EXPECT_LE(path[i].z, 250);
  }
}

}  // namespace
}  // namespace world_test
