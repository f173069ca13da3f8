// The game application's own frames on the OpenGL device at 800 x 600 from
// the stand-in data, saved under test-output/ for a person to look at: the
// loading screen half way, a frame of play with every part of the head-up
// display, and the same frame paused.

#include "tests/sdl/game_gl_fixture.h"

#include <filesystem>

#include "engine/music_player.h"
#include "engine/bitmap_font.h"
#include "engine/background.h"
#include "engine/body_frame.h"
#include "frontend/episode_choice.h"
#include "game/game_application.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/object_lists.h"
#include "game/random_seed.h"
#include "platform/headless/headless_platform.h"
#include "shell/input_devices.h"
#include "tests/game/world_fixture.h"

namespace gltest {
namespace {

using GamePictures = GameOnGlTest;

TEST_F(GamePictures, TheLoadingScreenHalfWay) {
  application.drawLoadingScreen("intro.jpg", 0);
  const std::vector<Color32> empty = device_->presentedPixels();
  application.drawLoadingScreen("intro.jpg", 0.5f);
  const std::vector<Color32> half = device_->presentedPixels();
  savePng("loading_half", half, kWidth, kHeight);
  // The bar spans 36..157 of the 1000 units (28.8..125.6 pixels) and
  // 713..731 down (570..585): there the picture is tinted, beside it not.
  auto at = [](const std::vector<Color32>& p, int x, int y) { return p[static_cast<size_t>(y) * kWidth + x]; };
  for (int y : {573, 578, 582}) {
    for (int x : {31, 60, 122}) EXPECT_FALSE(near(at(half, x, y), at(empty, x, y), 2)) << x << "," << y;
    for (int x : {26, 129, 200, 400}) EXPECT_TRUE(near(at(half, x, y), at(empty, x, y), 1)) << x << "," << y;
  }
  for (int x : {60, 122}) {
    EXPECT_TRUE(near(at(half, x, 566), at(empty, x, 566), 1)) << x;
    EXPECT_TRUE(near(at(half, x, 589), at(empty, x, 589), 1)) << x;
  }
}

TEST_F(GamePictures, AFrameOfPlayWithTheWholeHeadUpDisplay) {
  startEpisode1();
  PlayerShip& ship = *players[0];
  ship.fuel = 20;  // the low-fuel warning and a short bar
  ship.hitPoints = 70;
  ship.rocketAmmo = {12, 5, 0};
  ship.gunLevel = 3;
  score = shownScore = 48250;
  lives = 4;
  for (int i = 0; i < 3; ++i) {
    auto* enemy = new Enemy();
    enemies.push_back(enemy);
    enemy->activate();
    enemy->loadModel("shuttle4.x");
    enemy->frame.position = Vec3(-150 + 150.0f * i, 0, 250);
    enemy->frame.rotate(enemy->frame.up.x, enemy->frame.up.y, enemy->frame.up.z, 3.14);
    enemy->waypoints.clear();
  }
  for (int frame = 0; frame < 25; ++frame) {
    application.elapsed = 0.02f;
    if (frame % 5 == 0) ship.fireGun();
    // A boss stores its hit points every frame.
    bossHitPoints = 700;
    application.updateGame();
  }
  // The low-fuel caption blinks: show it.
  oneSecondTick.remaining = 0.5f;
  bossHitPoints = 700;
  application.elapsed = 0.02f;
  application.updateGame();
  application.renderFrame();
  const auto play = backBuffer("game_play");
  device_->present();
  EXPECT_TRUE(application.drawnTexts.size() >= 8u);
  bool lowFuel = false;
  for (const HudText& t : application.drawnTexts) lowFuel = lowFuel || std::string(t.text) == "L O W   F U E L  ! ! !";
  EXPECT_TRUE(lowFuel);

  paused = 1;
  application.renderFrame();
  const auto pausedFrame = backBuffer("game_paused");
  device_->present();
  // The pause text lights the middle of the screen more than play did.
  auto lit = [](const std::vector<Color32>& p) {
    int count = 0;
    for (int y = 180; y < 240; ++y)
      for (int x = 300; x < 460; ++x) count += red(p[static_cast<size_t>(y) * kWidth + x]) > 200;
    return count;
  };
  EXPECT_GT(lit(pausedFrame), lit(play) + 200);
}

// The dust is drawn as point sprites just before everything else of a frame;
// the sprite state it leaves on must not reach the text's triangles.
TEST_F(GamePictures, TextDrawnAfterTheDustKeepsItsGlyphs) {
  auto yellowPixels = [&](bool dustFirst) {
    beginScene(device_, camera);
    if (dustFirst) dustField.draw(device_);
    font.drawAligned("HELLO", 400, 300, 0, 100, 100, 255, 255, 0, 255, BLEND_SRCALPHA, BLEND_INVSRCALPHA, device_,
                     ALIGN_CENTRE, 0);
    endScene(device_);
    const auto px = device_->readBackBuffer();
    int yellow = 0;
    for (int y = 250; y < 350; ++y)
      for (int x = 250; x < 550; ++x) {
        const Color32 c = px[static_cast<size_t>(y) * kWidth + x];
        yellow += red(c) > 200 && gltest::green(c) > 200 && blue(c) < 80;
      }
    return yellow;
  };
  const int alone = yellowPixels(false);
  EXPECT_GT(alone, 1000);
  EXPECT_NEAR(yellowPixels(true), alone, alone / 50);
}

}  // namespace
}  // namespace gltest
