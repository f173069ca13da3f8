// Waves in whole games on the headless backend: a kill that ends a wave, and
// the boss wave's delay, record and page through pause, the menus and a
// lost game.

#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/menu_screens.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/object_lists.h"
#include "platform/system.h"
#include "records/saved_game.h"
#include "tests/game/frame_driver_fixture.h"
#include "waves/ship_spawn.h"
#include "waves/wave_rules.h"
#include "waves/wave_scripts.h"

namespace game_test {
namespace {

using namespace platform;

void holdRule(WaveSequencer&, float) {}
void quietWave(WaveSequencer& sequencer) {
  sequencer.setUpdateRule(holdRule);
  sequencer.timeLeft = 1e9f;
}

// The wave's own rule and one plain ship straight ahead of the player,
// holding its place.
void oneShipWave(WaveSequencer& sequencer) {
  sequencer.setUpdateRule(ruleForWave(sequencer.wave));
  sequencer.timeLeft = 5000;
  spawnShip<Enemy>("shuttle4.x", HALF_TURN)->frame.position = Vec3(0, 0, 200);
}

class WavePlayTest : public GameTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(driver.folder / SAVE_FOLDER);
    waveScripts[1] = quietWave;
    waveScripts[EPISODE_WAVES - 1] = oneShipWave;
    GameTest::SetUp();
  }
  void TearDown() override { savedGame = SavedGame(); }

  // Fires until `enemies` is empty; the frames it took.
  int shootDown() {
    driver.holdKey(KEY_SPACE);
    const bool gone = driver.runUntil([] { return enemies.empty(); }, 600);
    driver.releaseKey(KEY_SPACE);
    EXPECT_TRUE(gone) << "the ship survived";
    return driver.frame();
  }
  void enterBossWave() {
    waveSequencer.setWave(EPISODE_WAVES);
    ASSERT_EQ(enemies.size(), 1u);
    shootDown();
  }
  void press(int key) {
    driver.holdKey(key);
    driver.step();
    driver.releaseKey(key);
  }
  // Continue, pressed inside a menu update.
  void continueGame() {
    ASSERT_EQ(menuActive, 1);
    screenFor(currentScreen)->setOnFrame([](MenuScreen* screen) {
      screen->setOnFrame(nullptr);
      resumeGame();
    });
    ASSERT_TRUE(driver.runUntil([] { return menuActive == 0; }, 5));
  }
  bool episodeClosed() const { return currentScreen == SCREEN_EPISODE_DONE; }
};

TEST_F(WavePlayTest, ShootingTheLastShipEntersTheNextWaveInThatFrame) {
  waveScripts[0] = oneShipWave;
  waveSequencer.setWave(1);
  driver.holdKey(KEY_SPACE);
  while (!enemies.empty() && driver.frame() < 600) {
    EXPECT_EQ(waveSequencer.wave, 1);
    driver.step();
  }
  ASSERT_TRUE(enemies.empty());
  EXPECT_EQ(waveSequencer.wave, 2);
  EXPECT_GT(score, 0);
}

TEST_F(WavePlayTest, TheBossWaveClosesFiveSecondsOfGameTimeAfterTheLastShipWithAPauseBetween) {
  enterBossWave();
  EXPECT_EQ(gameInProgress, 0);
  driver.step();
  EXPECT_TRUE(driver.shows("Episode 1"));
  EXPECT_TRUE(driver.shows("is completed  !!!"));
  driver.stepFor(1);
  press('P');
  ASSERT_TRUE(paused);
  driver.stepFor(2);
  clickCooldown = 0;
  press('P');
  ASSERT_FALSE(paused);
  // 1 s before the pause, and the frames of the two presses.
  driver.stepFor(3.8f);
  EXPECT_FALSE(episodeClosed());
  EXPECT_EQ(savedGame.findLastSlot(), 0);
  EXPECT_TRUE(driver.shows("is completed  !!!"));
  ASSERT_TRUE(driver.runUntil([this] { return episodeClosed(); }, 12));
  EXPECT_EQ(savedGame.findLastSlot(), 1);
  EXPECT_EQ(menuActive, 1);
  EXPECT_EQ(gameInProgress, 0);
}

TEST_F(WavePlayTest, EscapeInTheDelayOffersContinueAndTheEpisodeClosesFiveSecondsAfterTheDelay) {
  enterBossWave();
  driver.stepFor(2);
  clickCooldown = 0;
  press(KEY_ESCAPE);
  ASSERT_EQ(currentScreen, SCREEN_MAIN_MENU);
  EXPECT_EQ(gameInProgress, 1);
  const float left = episodeEndTimer.remaining;
  driver.stepFor(2);
  EXPECT_EQ(episodeEndTimer.remaining, left);
  continueGame();
  // The rest of the first delay, then a second one in full.
  ASSERT_TRUE(driver.runUntil([] { return gameInProgress == 0; }, 200));
  EXPECT_EQ(episodeEndTimer.remaining, EPISODE_END_DELAY);
  EXPECT_EQ(savedGame.findLastSlot(), 0);
  driver.stepFor(4.9f);
  EXPECT_FALSE(episodeClosed());
  ASSERT_TRUE(driver.runUntil([this] { return episodeClosed(); }, 12));
  EXPECT_EQ(savedGame.findLastSlot(), 1);
}

TEST_F(WavePlayTest, ABossGoneAfterTheLastShipWasLostStoresNothingAndTheNameEntryFollows) {
  waveSequencer.setWave(EPISODE_WAVES);
  lives = 1;
  ship().hitPoints = 0;
  driver.step(2);
  ASSERT_EQ(lives, 0);
  ASSERT_EQ(gameInProgress, 0);
  const int lost = driver.frame();
  driver.stepFor(1);
  enemies[0]->hitPoints = 0;
  driver.step();
  ASSERT_TRUE(enemies.empty());
  ASSERT_TRUE(driver.runUntil([] { return menuActive == 1; }, 300));
  EXPECT_EQ(currentScreen, SCREEN_NAME_ENTRY);
  EXPECT_NEAR((driver.frame() - lost) * FRAME, 5, 0.1f);
  EXPECT_EQ(savedGame.findLastSlot(), 0);
  EXPECT_FALSE(std::filesystem::exists(savedGameFileName(1)));
}

}  // namespace
}  // namespace game_test
