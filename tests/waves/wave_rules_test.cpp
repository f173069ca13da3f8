// The end rules on the world: what holds a wave and what ends it, and the
// boss rule's delay, record and closing page.

#include "waves/wave_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "frontend/menu_screens.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "records/saved_game.h"
#include "tests/game/world_fixture.h"
#include "waves/wave_scripts.h"
#include "waves/wave_sequencer.h"

namespace world_test {
namespace {

namespace fs = std::filesystem;

class WaveRulesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The records go to "save/" under the working folder.
    previous_ = fs::current_path();
    fs::current_path(folder.path());
    fs::create_directory(SAVE_FOLDER);
    ship = placePlayer(Vec3(0, 0, -200));
    // The rules alone, without the waves' ships.
    waveScripts.fill(ruleOnly);
  }
  void TearDown() override {
    restoreWaveScripts();
    fs::current_path(previous_);
    savedGame = SavedGame();
    WorldTest::TearDown();
  }
  // Game frames as the game update ticks the timers and the sequencer.
  static void frames(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / STEP + 0.5f); ++i) {
      tickGameTimers(STEP);
      waveSequencer.tick(STEP);
    }
  }
  static void removeEnemies() {
    for (Enemy* enemy : enemies) delete enemy;
    enemies.clear();
  }
  static void ruleOnly(WaveSequencer& sequencer) {
    sequencer.setUpdateRule(ruleForWave(sequencer.wave));
    sequencer.timeLeft = USUAL_WAVE_TIME;
  }
  static bool recordOf(int episode) { return fs::exists(savedGameFileName(episode)); }

  PlayerShip* ship = nullptr;

 private:
  fs::path previous_;
};

TEST_F(WaveRulesTest, WhatHoldsAWaveAndWhatEndsIt) {
  const struct {
    const char* what;
    int wave;
    std::function<void()> build;
    bool ends;
  } cases[] = {
      {"nothing left", 2, [] {}, true},
      {"a dead enemy", 2, [] { place(enemies, Vec3(0, 0, 300))->alive = 0; }, false},
      {"a leftover", 2, [] { placeEnemy(Vec3(0, 0, 300)); }, false},
      {"a station, a bonus and a field", 2,
       [] {
         place(fuelStations, Vec3(0, 0, 0));
         place(bonuses, Vec3(0, 0, 0));
         place(asteroidFields, Vec3(0, 0, 0));
       },
       true},
      {"no field", 7, [] { placeEnemy(Vec3(0, 0, 300)); }, true},
      {"the field alive", 7, [] { place(asteroidFields, Vec3(0, 0, 0)); }, false},
      {"the field dead", 7, [] { place(asteroidFields, Vec3(0, 0, 0))->alive = 0; }, true},
      {"an earlier field dead, the last alive", 7,
       [] {
         place(asteroidFields, Vec3(0, 0, 0))->alive = 0;
         place(asteroidFields, Vec3(0, 0, 0));
       },
       false},
  };
  for (const auto& c : cases) {
    waveSequencer.setWave(c.wave);
    c.build();
    waveSequencer.updateRule(waveSequencer, STEP);
    EXPECT_EQ(waveSequencer.wave, c.ends ? c.wave + 1 : c.wave) << c.what;
    deleteWorldObjects();
    placePlayer(Vec3(0, 0, -200));
  }
}

TEST_F(WaveRulesTest, TheBossRuleWaitsFiveSecondsThenStoresTheEpisodeAndClosesIt) {
  for (int episode = 1; episode <= 5; ++episode) {
    SCOPED_TRACE(episode);
    fs::remove_all(SAVE_FOLDER);
    fs::create_directory(SAVE_FOLDER);
    menuActive = currentScreen = 0;
    gameInProgress = 1;
    lives = 2;
    waveSequencer.setWave(EPISODE_WAVES * episode);
    placeEnemy(Vec3(0, 0, 300));
    // Besides the boss only lists the rule ignores.
    place(fuelStations, Vec3(0, 0, 0));
    place(asteroidFields, Vec3(0, 0, 0));
    frames(1);
    EXPECT_EQ(gameInProgress, 1);
    removeEnemies();
    frames(STEP);
    EXPECT_EQ(gameInProgress, 0);
    EXPECT_EQ(episodeEndTimer.remaining, EPISODE_END_DELAY);
    frames(4.9f);
    EXPECT_FALSE(recordOf(episode));
    EXPECT_EQ(currentScreen, 0);
    // The float steps may leave the timer a hair above 0 after 5 s.
    frames(0.14f);
    EXPECT_EQ(savedGame.findLastSlot(), episode);
    EXPECT_EQ(currentScreen, episode < 5 ? SCREEN_EPISODE_DONE : SCREEN_GAME_WON);
    EXPECT_EQ(menuActive, 1);
  }
}

TEST_F(WaveRulesTest, NoRecordAndNoPageWithoutADelayTheRuleStarted) {
  const struct {
    const char* what;
    std::function<void()> arrange;
  } cases[] = {
      {"a leftover of an earlier wave", [] { placeEnemy(Vec3(100, 0, 300)); }},
      // The game update cleared gameInProgress when the last ship was lost.
      {"the game lost before the boss went", [] { gameInProgress = 0; }},
      // A delay of the last game, then a new game, now lost.
      {"a delay from before the wave began",
       [] {
         frames(1);
         ASSERT_GT(episodeEndTimer.remaining, 0);
         waveSequencer.setWave(EPISODE_WAVES);
         gameInProgress = 0;
       }},
  };
  for (const auto& c : cases) {
    menuActive = currentScreen = 0;
    gameInProgress = 1;
    episodeEndTimer.set(0, 0);
    waveSequencer.setWave(EPISODE_WAVES);
    placeEnemy(Vec3(0, 0, 300));
    frames(STEP);
    removeEnemies();
    c.arrange();
    frames(11);
    EXPECT_FALSE(recordOf(1)) << c.what;
    EXPECT_EQ(currentScreen, 0) << c.what;
    deleteWorldObjects();
    placePlayer(Vec3(0, 0, -200));
  }
}

}  // namespace
}  // namespace world_test
