// The waves of episodes 3 to 5 in whole games on the headless backend: the
// start wave behind the menu, turrets that outlive their wave, the boss and
// its escort, the turn from the last wave to the first, and every wave in a
// row.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/mesh_instance.h"
#include "game/boss4.h"
#include "game/cruiser.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/gun_turret.h"
#include "game/laser_trap.h"
#include "game/object_lists.h"
#include "game/rocket_turret.h"
#include "game/shuttle2.h"
#include "tests/game/frame_driver_fixture.h"
#include "waves/wave_scripts.h"

namespace game_test {
namespace {

template <typename Kind>
int countOf() {
  return static_cast<int>(
      std::count_if(enemies.begin(), enemies.end(), [](Enemy* e) { return dynamic_cast<Kind*>(e) != nullptr; }));
}

bool isTurret(Enemy* e) { return dynamic_cast<GunTurret*>(e) || dynamic_cast<RocketTurret*>(e); }

void quietRule(WaveSequencer&, float) {}
void quietWave(WaveSequencer& sequencer) {
  sequencer.setUpdateRule(quietRule);
  sequencer.timeLeft = 1e9f;
}

// A game of episode 1 whose first wave is quiet; afterwards every wave runs
// its own script.
class LateWavesPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    restoreWaveScripts();
    waveScripts[0] = quietWave;
    ASSERT_TRUE(driver.boot());
    driver.startGame(1);
    driver.step();
    restoreWaveScripts();
  }
  void TearDown() override { restoreWaveScripts(); }
  // Hull, fuel and lives full, so that no game ends while the waves go by.
  void heal() {
    for (PlayerShip* ship : players) {
      ship->hitPoints = 100;
      ship->fuel = 100;
    }
    lives = 3;
  }
  // The recording device and the call log keep every draw and call; these
  // tests read none of them, and a long run would pile up gigabytes.
  void playFor(float seconds, float dt = FRAME) {
    for (float t = 0; t < seconds; t += dt) playFrame(dt);
  }
  // Plays until the wave is `wave`, at most `cap` frames; whether it came.
  bool playUntilWave(int wave, int cap) {
    for (int frame = 0; frame < cap && waveSequencer.wave != wave; ++frame) playFrame();
    return waveSequencer.wave == wave;
  }
  void playFrame(float dt = FRAME) {
    heal();
    driver.step(1, dt);
    driver.device()->draws.clear();
    driver.device()->clears.clear();
    driver.platform.log.clear();
  }
  FrameDriver driver;
};

TEST(StartWaveTest, ProgramStartBuildsWave51BehindTheMenuUntilTheFirstGame) {
  FrameDriver driver;
  restoreWaveScripts();
  waveScripts[0] = quietWave;
  ASSERT_TRUE(driver.boot());
  EXPECT_EQ(waveSequencer.wave, DEFAULT_START_WAVE);
  EXPECT_EQ(countOf<LaserTrap>(), 2);
  EXPECT_EQ(countOf<Shuttle2>(), 5);
  EXPECT_EQ(enemies.size(), 7u);
  driver.startGame(1);
  driver.step();
  EXPECT_TRUE(enemies.empty());
  restoreWaveScripts();
}

TEST_F(LateWavesPlayTest, TurretsOfWave44HoldBackTheEndOfWave45UntilTheyExpire) {
  waveSequencer.setWave(44);
  ASSERT_EQ(enemies.size(), 8u);
  ASSERT_TRUE(playUntilWave(45, 3000));
  // Wave 45's own objects are shot down; the turrets are what is left.
  for (Enemy* e : enemies)
    if (!isTurret(e)) e->alive = false;
  playFrame();
  ASSERT_EQ(enemies.size(), 8u);
  const int entered = driver.frame();
  ASSERT_TRUE(playUntilWave(46, 2000));
  // 70 s of turret life, 55 of them spent in wave 44; wave 45 alone lasts 40.
  const float seconds = static_cast<float>(driver.frame() - entered) * FRAME;
  EXPECT_GT(seconds, 10);
  EXPECT_LT(seconds, 20);
  // Only wave 46's own objects are left.
  EXPECT_EQ(waveSequencer.wave, 46);
  EXPECT_EQ(enemies.size(), 17u);
}

TEST_F(LateWavesPlayTest, Boss4ShieldsItsEscortAndTheRuleWaitsForAllThree) {
  waveSequencer.setWave(80);
  ASSERT_EQ(enemies.size(), 3u);
  Enemy* escortA = enemies[0];
  Enemy* escortB = enemies[1];
  auto* boss = dynamic_cast<Boss4*>(enemies[2]);
  ASSERT_NE(boss, nullptr);
  escortA->hitPoints = 1;
  playFor(0.5f);
  EXPECT_GT(escortA->hitPoints, 1) << "the boss keeps its escort at full strength";

  boss->alive = false;
  escortA->alive = false;
  playFor(0.5f);
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0], escortB);
  EXPECT_FALSE(episodeDelayStarted);
  escortB->alive = false;
  playFor(0.1f);
  EXPECT_TRUE(episodeDelayStarted);
}

TEST_F(LateWavesPlayTest, AfterTheLastWaveTheGameGoesOnFromWaveOneBesideTheCruiser) {
  waveSequencer.setWave(100);
  ASSERT_EQ(countOf<Cruiser>(), 1);
  driver.step();
  waveSequencer.timeLeft = -1;
  driver.step();
  EXPECT_EQ(waveSequencer.wave, 1);
  EXPECT_EQ(countOf<Cruiser>(), 1);
  EXPECT_EQ(enemies.size(), 16u);
  EXPECT_GT(readyCaptionTimer.remaining, 0);
}

// Every wave gets a few seconds of play and then its time runs out; leftovers pile up
// as they would in a long game.
TEST_F(LateWavesPlayTest, EveryWaveInARowAndOnToTheFirst) {
  size_t mostEnemies = 0;
  waveSequencer.setWave(1);
  for (int n = 1; n <= LAST_WAVE + 1; ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(waveSequencer.wave, (n - 1) % LAST_WAVE + 1);
    playFor(3, 0.05f);
    ASSERT_TRUE(gameInProgress);
    mostEnemies = std::max(mostEnemies, enemies.size());
    ASSERT_LE(meshCacheCount, MESH_CACHE_SIZE);
    ASSERT_LT(enemies.size(), 2000u);
    ASSERT_LT(enemyShots.size() + playerShots.size(), 5000u);
    ASSERT_LE(asteroidFields.size(), 5u);
    waveSequencer.timeLeft = -1;
    heal();
    driver.step(1, 0.05f);
  }
  EXPECT_GT(mostEnemies, 0u);
}

}  // namespace
}  // namespace game_test
