// Whole games on the headless backend with a fixed seed: a kill, a lost
// ship and its respawn, a game over, the pause, Escape into the menus, the
// menu pointer, and the same script replayed in two fresh processes.

#include "tests/game/frame_driver_fixture.h"

#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/texture_tables.h"
#include "frontend/episode_choice.h"
#include "frontend/menu_screens.h"
#include "frontend/pages.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/object_lists.h"
#include "platform/system.h"

namespace game_test {
namespace {

using namespace platform;

TEST_F(GameTest, HeldSpaceKillsAParkedEnemyAndItGoesInTheSameFrame) {
  Enemy* enemy = driver.parkEnemy(Vec3(0, 0, 200));
  enemy->waypoints.clear();
  driver.holdKey(KEY_SPACE);
  bool killed = false;
  for (int frame = 0; frame < 500 && !killed; ++frame) {
    driver.step();
    killed = enemies.empty();
    // Never seen dead but still listed: the kill's frame removes it.
    if (!killed) {
      ASSERT_TRUE(enemies[0]->alive) << "frame " << frame;
    }
  }
  ASSERT_TRUE(killed);
  EXPECT_GT(score, 0);
  EXPECT_FALSE(debrisList.empty());
  EXPECT_FALSE(playerShots.empty());
}

TEST_F(GameTest, ALostShipIsRevivedNextFrameAndIgnoresInputForItsFirstPeriods) {
  ship().hitPoints = 0;
  ship().velocity = Vec3(0, 0, 0);
  driver.step();
  EXPECT_FALSE(ship().alive);
  EXPECT_EQ(lives, 3);
  driver.step();
  EXPECT_TRUE(ship().alive);
  EXPECT_EQ(lives, 2);
  EXPECT_EQ(ship().hitPoints, 100);
  EXPECT_EQ(ship().frame.position.x, -30);
  // It flies in from there at once.
  EXPECT_NEAR(ship().frame.position.z, -700, 5);
  driver.holdKey(KEY_LEFT);

  // Twelve periods of 0.3 s: held keys do nothing.
  bool lostTextShown = false;
  for (int frame = 0; frame < 175; ++frame) {
    driver.step();
    lostTextShown = lostTextShown || driver.shows("You Lost a Ship. Only Two More Left!");
    ASSERT_EQ(ship().frame.position.x, -30) << "frame " << frame;
  }
  EXPECT_TRUE(lostTextShown);
  // Each 0.3 s period takes 16 frames of 0.02 s (the timer drops the overshoot).
  driver.stepFor(0.7f);
  EXPECT_LT(ship().frame.position.x, -30);
}

TEST_F(GameTest, TheLastShipLostLeadsToGameOverAndTheNameEntry) {
  lives = 1;
  ship().hitPoints = 0;
  driver.step(2);
  EXPECT_EQ(lives, 0);
  EXPECT_EQ(gameInProgress, 0);
  EXPECT_FALSE(ship().alive);
  driver.stepFor(2.4f);
  EXPECT_FALSE(driver.shows("GAME OVER"));
  driver.stepFor(0.2f);
  EXPECT_TRUE(driver.shows("GAME OVER"));
  EXPECT_EQ(ship().frame.position.x, -30);
  EXPECT_EQ(ship().frame.position.z, -700);
  driver.stepFor(2.2f);
  EXPECT_EQ(menuActive, 0);
  // Five seconds after the loss.
  ASSERT_TRUE(driver.runUntil([] { return menuActive == 1; }, 12));
  EXPECT_EQ(currentScreen, SCREEN_NAME_ENTRY);
  EXPECT_NEAR(gameOverTimer.remaining, 0, 1e-6);
}

TEST_F(GameTest, PauseFreezesTheGameAndHidesOnlyTheCaptions) {
  readyCaptionTimer.set(3, 0);
  driver.step();
  EXPECT_TRUE(driver.shows("R E A D Y  ?"));
  driver.holdKey('P');
  driver.step();
  driver.releaseKey('P');
  ASSERT_TRUE(paused);
  const float timerLeft = oneSecondTick.remaining, readyLeft = readyCaptionTimer.remaining;
  driver.step();
  EXPECT_FALSE(driver.shows("R E A D Y  ?"));
  EXPECT_TRUE(driver.shows("PAUSE"));
  EXPECT_TRUE(driver.shows("Press 'P' key to continue play"));
  EXPECT_TRUE(driver.shows("x"));
  EXPECT_TRUE(driver.shows("type 1"));

  // Pressed again within the cooldown: still paused.
  driver.holdKey('P');
  driver.step();
  driver.releaseKey('P');
  EXPECT_TRUE(paused);
  driver.stepFor(0.3f);
  EXPECT_EQ(oneSecondTick.remaining, timerLeft);
  EXPECT_EQ(readyCaptionTimer.remaining, readyLeft);
  // The render counted the cooldown down; it stops once below zero.
  EXPECT_LT(clickCooldown, 0);
  EXPECT_GT(clickCooldown, -0.05f);

  driver.holdKey(KEY_PAUSE);
  driver.step();
  driver.releaseKey(KEY_PAUSE);
  EXPECT_FALSE(paused);
  driver.step();
  EXPECT_LT(oneSecondTick.remaining, timerLeft);
  EXPECT_FALSE(driver.shows("PAUSE"));
}

TEST_F(GameTest, EscapeOpensTheMenuWhichIgnoresTheHeldKeyForTheCooldown) {
  driver.holdKey(KEY_ESCAPE);
  driver.step();
  ASSERT_EQ(menuActive, 1);
  EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
  EXPECT_EQ(gameInProgress, 1);
  driver.step(14);
  EXPECT_EQ(menuActive, 1);
  ASSERT_TRUE(driver.runUntil([] { return menuActive == 0; }, 3));
}

// Play draws none of the menus' textures and holds none; the menu opened
// from play has them back for its first frame.
TEST_F(GameTest, PlayHoldsNoMenuTexturesAndTheMenuFromPlayHasThemBack) {
  const int background = guiTextureCache.find("main_background.jpg");
  ASSERT_LT(background, guiTextureCount);
  for (int i = 0; i < guiTextureCount; ++i) EXPECT_EQ(guiTextures[i], nullptr) << guiTextureCache.entries[i].name;
  driver.holdKey(KEY_ESCAPE);
  driver.step();
  ASSERT_EQ(menuActive, 1);
  ASSERT_NE(guiTextures[background], nullptr);
  const auto& draws = driver.device()->draws;
  EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [&](const auto& draw) {
    return draw.state.textures[0] == guiTextures[background];
  }));
  EXPECT_NE(guiTextures[guiTextureCache.find("arrow.tga")], nullptr);
}

// The menus hold the textures of the screen on show only: the main menu's
// picture goes while the episode choice is up and is back with the menu.
TEST_F(FrameDriverTest, OnlyTheScreenOnShowHoldsItsTextures) {
  driver.step();
  const int background = guiTextureCache.find("main_background.jpg");
  ASSERT_LT(background, guiTextureCount);
  EXPECT_NE(guiTextures[background], nullptr);
  openEpisodeChoice();
  driver.step();
  ASSERT_EQ(currentScreen, SCREEN_EPISODE_CHOICE);
  EXPECT_EQ(guiTextures[background], nullptr);
  const int choice = guiTextureCache.find("chooseepisode.jpg");
  ASSERT_LT(choice, guiTextureCount);
  EXPECT_NE(guiTextures[choice], nullptr);
  EXPECT_NE(guiTextures[guiTextureCache.find("arrow.tga")], nullptr);
  backToMainMenu();
  driver.step();
  ASSERT_EQ(currentScreen, SCREEN_MAIN_MENU);
  EXPECT_NE(guiTextures[background], nullptr);
  EXPECT_EQ(guiTextures[choice], nullptr);
}

TEST_F(FrameDriverTest, TheMenuPointerStaysOnTheScreen) {
  const struct {
    int dx, dy, x, y;
  } cases[] = {{2000, 0, 990, 480}, {-50, 0, 940, 480}, {-2000, -2000, 10, 10}, {0, 2000, 10, 740}};
  for (const auto& c : cases) {
    driver.moveMouse(c.dx, c.dy);
    driver.step();
    EXPECT_EQ(cursorWidget.x, c.x);
    EXPECT_EQ(cursorWidget.y, c.y);
  }
}

// A fixed script of play: steering, fire, rockets and a kill.
uint64_t playScriptDigest() {
  FrameDriver driver;
  if (!driver.boot()) return 0;
  driver.startGame(1);
  driver.parkEnemy(Vec3(40, 0, 250))->waypoints.clear();
  driver.parkEnemy(Vec3(-120, 0, 300));
  driver.holdKey(KEY_SPACE);
  driver.at(driver.frame() + 20, [&] { driver.holdKey(KEY_LEFT); });
  driver.at(driver.frame() + 60, [&] {
    driver.releaseKey(KEY_LEFT);
    driver.holdKey(KEY_CONTROL);
  });
  driver.at(driver.frame() + 90, [&] { driver.moveMouse(30, -10); });
  driver.step(250);
  return world_test::worldDigest() ^ static_cast<uint64_t>(lives) << 40 ^ static_cast<uint64_t>(score);
}

uint64_t digestInFreshProcess() {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return 0;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const uint64_t digest = playScriptDigest();
    const bool written = write(pipeEnds[1], &digest, sizeof digest) == sizeof digest;
    _exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  uint64_t digest = 0;
  const bool read_ok = read(pipeEnds[0], &digest, sizeof digest) == sizeof digest;
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return read_ok && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? digest : 0;
}

TEST(Replay, TheSameScriptGivesTheSameGameInTwoFreshProcesses) {
  const uint64_t first = digestInFreshProcess();
  const uint64_t second = digestInFreshProcess();
  EXPECT_NE(first, 0u);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace game_test
