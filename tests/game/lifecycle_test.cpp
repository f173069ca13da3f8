// Start-up, game start, device reset, activation and closing of the whole
// game on the headless backend.

#include "tests/game/frame_driver_fixture.h"

#include <cmath>
#include <cstring>

#include "engine/background.h"
#include "engine/lights.h"
#include "engine/music_player.h"
#include "engine/sound_manager.h"
#include "engine/vertex_layouts.h"
#include "frontend/pages.h"
#include "frontend/menu_screens.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/hud_sprites.h"
#include "game/object_lists.h"
#include "platform/window.h"
#include "records/saved_game.h"
#include "waves/wave_sequencer.h"

namespace game_test {
namespace {

using namespace platform;

// What the loading screens of the log showed: for every scene of exactly two
// draws (the picture, then the bar), the bar's progress and whether the
// device was windowed then.
struct LoadingScreen {
  // Width of the bar as a share of its full width: 0 for an empty bar, 1 for a full one.
  float progress;
  // Taken from the latest device.reset entry before the scene, not from the device, which would
  // only show how things ended.
  bool windowed;
};
// The log tells where scenes begin and end, the device's draw records hold the vertices. Counting
// the "device.draw" entries ties the two together, so this works only while the records are
// complete: a test that clears draws before calling it would shift every index.
std::vector<LoadingScreen> loadingScreens(FrameDriver& driver) {
  std::vector<LoadingScreen> seen;
  size_t drawIndex = 0, sceneStart = 0;
  // Holds until the log's first reset, because the device is created windowed.
  bool windowed = true;
  for (const std::string& entry : driver.platform.log.entries()) {
    if (entry.rfind("device.reset", 0) == 0) windowed = entry.find("windowed=1") != std::string::npos;
    if (entry == "device.beginScene") sceneStart = drawIndex;
    if (entry == "device.draw") ++drawIndex;
    // The draw count is the only test, so any other scene of two draws would be listed too.
    // Callers that ran more than the start-up compare the end of the list.
    if (entry == "device.endScene" && drawIndex - sceneStart == 2) {
      const auto& draws = driver.device()->draws;
      // Corners 0 and 1 lie on the same horizontal edge, so their distance is the quad's width,
      // whichever comes first. A bar 96.8 wide under a picture 1000 wide gives 96.8 / 242 = 0.4.
      auto span = [&](size_t i) {
        const auto* v = reinterpret_cast<const ScreenVertex*>(draws[i].vertices.data());
        return std::fabs(v[1].x - v[0].x);
      };
      // The picture spans the 1000 units, the full bar 242 of them.
      seen.push_back({span(sceneStart + 1) / (span(sceneStart) * 0.242f), windowed});
    }
  }
  return seen;
}

// Entries with parameters are matched by their beginning and kept whole, so a caller can compare
// sizes and flags as well as the order.
std::vector<std::string> startUpSteps(FrameDriver& driver) {
  std::vector<std::string> steps;
  for (const std::string& e : driver.platform.log.entries())
    if (e.rfind("graphics.createDevice", 0) == 0 || e.rfind("device.reset", 0) == 0 || e == "device.present")
      steps.push_back(e);
  return steps;
}

TEST(Lifecycle, StartUpBuildsWindowedThenSwitchesAndRestoresBehindTheLoadingScreen) {
  FrameDriver driver;
  ASSERT_TRUE(driver.boot());
  // The one present before the reset is the windowed loading screen; the four after it are the
  // stages of the restore in full screen.
  EXPECT_EQ(startUpSteps(driver),
            (std::vector<std::string>{"graphics.createDevice adapter=0 type=1 flags=0x50 400x300 windowed=1",
                                      "device.present", "device.reset 800x600 windowed=0", "device.present",
                                      "device.present", "device.present", "device.present"}));
  const auto screens = loadingScreens(driver);
  // Stops here on a wrong count, since the loop below reads expected by the index of the screens
  // found.
  ASSERT_EQ(screens.size(), 5u);
  const float expected[] = {0, 0.4f, 0.6f, 0.8f, 1.0f};
  for (size_t i = 0; i < screens.size(); ++i) {
    EXPECT_NEAR(screens[i].progress, expected[i], 0.001f) << i;
    EXPECT_EQ(screens[i].windowed, i == 0) << i;
  }
}

TEST_F(FrameDriverTest, StartUpLeavesTheGameBehindTheMainMenu) {
  auto* device = driver.device();
  // The play projection: 45 degrees, far plane 8000; fog 1000..8000.
  EXPECT_NEAR(device->state.projection.m[1][1], 1 / std::tan(0.7853982f / 2), 1e-4);
  // This term is far / (far - near), so 8000 / 7990 also pins the near plane at 10.
  EXPECT_NEAR(device->state.projection.m[2][2], 8000.0f / 7990.0f, 1e-5);
  EXPECT_EQ(device->state.renderStates[RS_FOGCOLOR], 0xFF333333u);
  // Render states are plain 32-bit words, so the fog distances are compared as the bit patterns of
  // their floats.
  EXPECT_EQ(device->state.renderStates[RS_FOGSTART], floatBits(1000));
  EXPECT_EQ(device->state.renderStates[RS_FOGEND], floatBits(8000));
  EXPECT_FALSE(lightList.lights.empty());
  EXPECT_EQ(device->state.enabledLights.size(), lightList.lights.size());
  EXPECT_EQ(soundManager.soundCount(), 9u);

  // Refers to the live timer instead of copying it.
  struct Expected {
    const Timer& timer;
    float period;
    int repeats;
  };
  for (const Expected& e : {Expected{oneSecondTick, 1, 10000}, Expected{fireTick, 0.04f, 10000},
                            Expected{tenthSecondTick, 0.1f, 10000}, Expected{fuelStationTick, 2, 10000},
                            Expected{bonusCooldown, 10, 0}, Expected{musicCheckTimer, 2, 0}}) {
    // Remaining equal to the period means that the timer is armed and no time has been taken off
    // it yet.
    EXPECT_EQ(e.timer.period, e.period);
    EXPECT_EQ(e.timer.remaining, e.period);
    EXPECT_EQ(e.timer.repeats, e.repeats);
  }

  const char* const textures[] = {"left_panel.tga",    "right_panel.tga", "fuel_progress.jpg",
                                  "energy_progress.jpg", "boss_energy_progress.jpg", "hero_ico.tga",
                                  "rocket1_ico.tga",   "rocket2_ico.tga", "rocket3_ico.tga"};
  // Checked first because the lines below index the list up to HUD_SPRITE_COUNT.
  ASSERT_EQ(hudSprites.size(), static_cast<size_t>(HUD_SPRITE_COUNT));
  for (int i = 0; i < HUD_SPRITE_COUNT; ++i) EXPECT_EQ(hudSprites[i].textureName, textures[i]);
  // The boss bar's texture runs upright: its axes turned a quarter about its up axis.
  EXPECT_NEAR(hudSprites[HUD_BOSS_BAR].orientation.forward.x, 1, 1e-5);
  EXPECT_NEAR(hudSprites[HUD_BOSS_BAR].orientation.forward.y, 0, 1e-5);

  EXPECT_EQ(camera.position.x, 0);
  EXPECT_EQ(camera.position.y, 700);
  EXPECT_EQ(camera.position.z, -300);
  EXPECT_EQ(menuActive, 1);
  EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
  EXPECT_EQ(gameInProgress, 0);
  // The scene behind the menu has its own wave, 51. A game start replaces it with the first wave
  // of the chosen episode.
  EXPECT_EQ(waveSequencer.wave, 51);
  EXPECT_EQ(backgroundName, "space1.jpg");
  ASSERT_EQ(players.size(), 1u);
  // Brightness 255: entry i is i x 255.
  EXPECT_EQ(device->gammaRamp.red[1], 255);
  EXPECT_EQ(device->gammaRamp.blue[255], 65025);
}

// Starting a game reloads everything on the device that is already there, so the reset counter has
// to stand still while the loading screens run through once more.
TEST_F(FrameDriverTest, GameStartTearsDownAndRebuildsWithoutAReset) {
  const size_t logStart = driver.platform.log.entries().size();
  const int resets = driver.device()->resets;
  driver.startGame(1);
  std::vector<std::string> after(driver.platform.log.entries().begin() + static_cast<std::ptrdiff_t>(logStart),
                                 driver.platform.log.entries().end());
  EXPECT_EQ(driver.device()->resets, resets);
  // Tear-down and set-up at 0, then the restore's four stages.
  const auto screens = loadingScreens(driver);
  // The log still holds the screens of the start-up, so only the last six belong to this game
  // start. The check also keeps size() - 6 from wrapping below zero.
  ASSERT_GE(screens.size(), 6u);
  const float expected[] = {0, 0, 0.4f, 0.6f, 0.8f, 1.0f};
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(screens[screens.size() - 6 + i].progress, expected[i], 0.001f);
  EXPECT_EQ(menuActive, 0);
  EXPECT_EQ(gameInProgress, 1);
  EXPECT_EQ(waveSequencer.wave, 1);
  EXPECT_EQ(lives, 3);
  EXPECT_EQ(score, 0);
}

// Episodes are twenty waves apart: episode n opens at (n - 1) * 20 + 1, so episode 3 starts at
// wave 41.
TEST_F(FrameDriverTest, EachEpisodeStartsOnItsOwnBackground) {
  const struct {
    int episode, wave;
    const char* background;
  } cases[] = {{1, 1, "space1.jpg"}, {2, 21, "space2.jpg"}, {3, 41, "space3.jpg"},
               {4, 61, "space4.jpg"}, {5, 81, "space5.jpg"}};
  for (const auto& c : cases) {
    // The record of the episode before opens this one.
    if (c.episode > 1) savedGame.save(c.episode - 1);
    // From the second case on, the game of the case before is still running; each start is made
    // from the menu.
    showMainMenu();
    driver.startGame(c.episode);
    EXPECT_EQ(waveSequencer.wave, c.wave);
    EXPECT_EQ(backgroundName, c.background) << c.episode;
    EXPECT_EQ(background.textureName, c.background) << c.episode;
  }
}

// Puts at least one object in each list, so that a list the tear-down forgot shows up as not
// empty.
TEST_F(FrameDriverTest, AGameStartDeletesWhatEveryListHeld) {
  driver.parkEnemy(Vec3(0, 0, 300));
  world_test::fireShot<Shot>(playerShots, "shell1.", 10, Vec3(0, 0, 0));
  world_test::fireShot<Shot>(enemyShots, "shell_enemy1.", 10, Vec3(0, 0, 100));
  world_test::place(fuelStations, Vec3(0, 0, 0));
  world_test::place(bonuses, Vec3(0, 0, 0));
  world_test::place(asteroidFields, Vec3(0, 0, 0));
  world_test::throwDebris(Vec3(0, 0, 0), Vec3(1, 0, 0));
  // The list takes over this raw pointer. Nothing in the test deletes it, so the game start has
  // to.
  looseEffects.push_back(new SpriteEffect(0, 0, 0, 10, 10, "smoka", "jpg", 5, 6, 4, 4, 255, 255, 255, 255, 0, 0, 0,
                                          0, 13, 0.1f, 1, 0, 0, 0, 0, 0, 0));
  driver.startGame(1);
  // The sanitizers see whether they were freed.
  EXPECT_EQ(players.size(), 1u);
  EXPECT_TRUE(playerShots.empty() && enemyShots.empty() && fuelStations.empty() && bonuses.empty() &&
              enemies.empty() && debrisList.empty() && asteroidFields.empty() && looseEffects.empty());
}

// How many of the frame's draws into the back buffer had a texture bound.
int texturedDraws(const std::vector<headless::DrawRecord>& draws, size_t from) {
  // Counts from a given index on, so a caller notes draws.size() before a step and gets the draws
  // of that step alone.
  int count = 0;
  for (size_t i = from; i < draws.size(); ++i)
    count += draws[i].state.textures[0] != nullptr && draws[i].state.renderTarget == nullptr;
  return count;
}

// How many went into a texture (the head-up display's panels, when their
// picture is made).
int drawsIntoTextures(const std::vector<headless::DrawRecord>& draws, size_t from) {
  int count = 0;
  for (size_t i = from; i < draws.size(); ++i) count += draws[i].state.renderTarget != nullptr;
  return count;
}

TEST_F(FrameDriverTest, ALostDeviceIsResetAndTheGameGoesOn) {
  driver.startGame(1);
  driver.parkEnemy(Vec3(100, 0, 300));
  driver.step(30);
  // A new game sets the score to 0, so this value tells a restore from a fresh start.
  score = 1234;
  // One settled frame is measured as the yardstick for the first full frame after the reset.
  const size_t before = driver.device()->draws.size();
  driver.step();
  const int texturedBefore = texturedDraws(driver.device()->draws, before);
  EXPECT_EQ(drawsIntoTextures(driver.device()->draws, before), 0);  // made long ago
  const int resets = driver.device()->resets;
  driver.stepFor(0.5f);  // part way into the tick timers' periods

  // The device reports that it was lost and can now be reset.
  driver.device()->cooperativeLevel = RESULT_DEVICE_NOT_RESET;
  driver.step();  // this frame only resets and restores
  EXPECT_EQ(driver.device()->resets, resets + 1);
  // Unlike a game start, the restore keeps the world: the parked enemy, the ship, the score and
  // the wave all survive.
  EXPECT_EQ(enemies.size(), 1u);
  EXPECT_EQ(players.size(), 1u);
  EXPECT_EQ(score, 1234);
  EXPECT_EQ(waveSequencer.wave, 1);
  // The timers were part way through when the device was lost. Full periods here show that the
  // restore arms them afresh instead of resuming them.
  EXPECT_EQ(oneSecondTick.remaining, 1.0f);
  EXPECT_EQ(fireTick.remaining, 0.04f);
  EXPECT_EQ(bonusCooldown.remaining, 10.0f);

  const size_t after = driver.device()->draws.size();
  driver.step();
  // The same number of textured draws as before the loss means that nothing on show came back
  // without its texture.
  EXPECT_EQ(texturedDraws(driver.device()->draws, after), texturedBefore);
  // Without this, two frames that draw no textures at all would also compare as equal.
  EXPECT_GT(texturedBefore, 0);
  // The panels' picture is made again, from the textures the restore loaded.
  EXPECT_EQ(drawsIntoTextures(driver.device()->draws, after), 2);
}

TEST(Lifecycle, ActivationMutesTheMusicOnlyOnceTheFirstRestoreRan) {
  FrameDriver driver;
  ASSERT_TRUE(driver.boot());
  // Counts over the whole log, including what the start-up wrote, so the checks below compare with
  // atBoot and not with zero.
  auto mutes = [&] {
    int count = 0;
    for (const auto& e : driver.platform.log.entries()) count += e == "music: volume -5000";
    return count;
  };
  const int atBoot = mutes();
  // While the guard is set, an activation message leaves the volume alone.
  musicMuteGuard = 1;
  // The message is only queued here; the step after it handles it.
  driver.post(MSG_ACTIVATE, ACTIVATE_ACTIVE);
  driver.step();
  EXPECT_EQ(mutes(), atBoot);
  // With the guard down, the minimised flag in the high word of the next message is the only thing
  // left to hold back the mute.
  musicMuteGuard = 0;
  // Minimised: left alone.
  driver.post(MSG_ACTIVATE, ACTIVATE_ACTIVE | (1u << 16));
  driver.step();
  EXPECT_EQ(mutes(), atBoot);
  driver.post(MSG_ACTIVATE, ACTIVATE_INACTIVE);
  driver.step();
  EXPECT_EQ(mutes(), atBoot + 1);
}

TEST(Lifecycle, ClosingTearsDownTwiceAndTheSecondReleasesNothing) {
  FrameDriver driver;
  ASSERT_TRUE(driver.boot());
  driver.startGame(1);
  driver.step(5);
  driver.close();
  // The live counts are read while the driver still exists, so they show what closing itself
  // released, not what the driver's destructor would clean up.
  EXPECT_EQ(driver.platform.graphics.live().textures, 0);
  EXPECT_EQ(driver.platform.graphics.live().vertexBuffers, 0);
  EXPECT_EQ(driver.platform.graphics.live().devices, 0);
  // The lists are globals and outlive the game, so closing has to empty them as well.
  EXPECT_TRUE(players.empty());
  EXPECT_TRUE(hudSprites.empty());
  EXPECT_TRUE(playingSounds.empty());
  EXPECT_EQ(soundManager.soundCount(), 0u);
}

TEST_F(FrameDriverTest, ANewGameCarriesNoGameOverOrAlarmFromTheLastOne) {
  driver.startGame(1);
  // With one life left, losing this ship ends the game, which leads through the game over text to
  // the name entry.
  lives = 1;
  players[0]->hitPoints = 0;
  // The name entry opens about five seconds after the loss, some 250 frames of 0.02 s, so 300
  // leaves a margin.
  ASSERT_TRUE(driver.runUntil([] { return currentScreen == SCREEN_NAME_ENTRY; }, 300));
  // Leaves a delay running that the new game must not take over.
  rockSpawnDelay.set(5, 0);
  showMainMenu();
  // The game's first render comes in the very frame of the start.
  driver.startGame(1);
  EXPECT_FALSE(driver.shows("GAME OVER"));
  // Shows that the head-up display was drawn in this frame, so the missing GAME OVER above is not
  // just an empty picture.
  EXPECT_TRUE(driver.shows("type 1"));
  // One more step gives a delay left over from the last game the chance to sound the alarm.
  driver.step();
  EXPECT_FALSE(soundManager.isPlaying("alarm.wav"));
}

TEST(Lifecycle, VolumesOutsideTheSliderRangeAreHeldToIt) {
  FrameDriver driver;
  // Written before the boot, which reads the file. The volumes -1 and 300 lie on either side of
  // the slider's 0 to 100.
  driver.writeOptions(Options{1, 1, 1, 255, -1, 300, 800, 600, 1});
  ASSERT_TRUE(driver.boot());
  EXPECT_EQ(application.soundLevel, 50);
  EXPECT_EQ(application.musicLevel, 100);
}

}  // namespace
}  // namespace game_test
