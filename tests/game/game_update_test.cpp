// The frame of play: frame time, steering, the play area, weapon choice,
// Escape and the head-up display's bars.

#include "tests/game/frame_driver_fixture.h"

#include "frontend/pages.h"
#include "frontend/menu_screens.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/hud_sprites.h"
#include "game/object_lists.h"
#include "platform/system.h"

namespace game_test {
namespace {

using namespace platform;

// A frame of 0.2 s is expected to count as 0.05 s, while 0.03 s passes unchanged. The drop in
// `oneSecondTick` is compared too, so the timers must run on the same capped time that
// `application.elapsed` reports.
TEST_F(GameTest, ALongFrameCountsAsAFiftiethOfASecondAndTheRenderSeesIt) {
  for (float dt : {0.2f, 0.03f}) {
    const float before = oneSecondTick.remaining;
    driver.step(1, dt);
    const float expected = dt > 0.05f ? 0.05f : dt;
    EXPECT_FLOAT_EQ(application.elapsed, expected);
    EXPECT_NEAR(before - oneSecondTick.remaining, expected, 1e-5);
  }
}

// One way of steering. `input` is handed both the driver and the joystick, and uses whichever it
// needs. Only the signs of `dx` and `dz` matter, and 0 on an axis means the ship must stay put
// there.
struct Steering {
  const char* name;
  std::function<void(FrameDriver&, headless::HeadlessInput::Joystick&)> input;
  float dx, dz;  // the direction the ship must go with fuel
};

// Runs each input for one frame at fuel 1 and again at fuel 100. Fuel 1 is the floor and counts as
// empty, so the same input must then move nothing.
TEST_F(GameTest, SteeringMovesTheShipOnlyWhileItHasFuel) {
  const int stickFar = 16384, stickNear = 1638;  // about 500 and 50 of 1000
  const Steering cases[] = {
      {"mouse right", [](FrameDriver& d, auto&) { d.moveMouse(10, 0); }, 1, 0},
      {"mouse up", [](FrameDriver& d, auto&) { d.moveMouse(0, -10); }, 0, 1},
      {"left key", [](FrameDriver& d, auto&) { d.holdKey(KEY_LEFT); }, -1, 0},
      {"up key", [](FrameDriver& d, auto&) { d.holdKey(KEY_UP); }, 0, 1},
      {"stick right", [=](FrameDriver&, auto& s) { s.axes[0] = stickFar; }, 1, 0},
      {"stick down", [=](FrameDriver&, auto& s) { s.axes[1] = stickFar; }, 0, -1},
      {"stick in the dead zone", [=](FrameDriver&, auto& s) { s.axes[0] = s.axes[1] = stickNear; }, 0, 0},
  };
  for (const Steering& c : cases) {
    for (float fuel : {1.0f, 100.0f}) {
      SCOPED_TRACE(std::string(c.name) + (fuel == 1 ? " at fuel 1" : " at fuel 100"));
      // Position and velocity start at zero for each run; otherwise the speed gained in the
      // previous one would carry on and be taken for this input's effect.
      ship().frame.position = Vec3(0, 0, 0);
      ship().velocity = Vec3(0, 0, 0);
      ship().fuel = fuel;
      c.input(driver, *stick);
      driver.step();
      // Keys and axes hold their state between frames, so both are put back before the next case.
      driver.releaseAllKeys();
      stick->axes[0] = stick->axes[1] = 0;
      const Vec3 p = ship().frame.position;
      const bool moves = fuel > 1;
      // The four checks also demand stillness in the directions not asked for. For "mouse up"
      // (`dz` 1) z must pass 0.5, while x stays within 0.5 either way. For "stick down" a positive
      // axis value must give a negative z.
      EXPECT_EQ(p.x > 0.5f, moves && c.dx > 0) << p.x;
      EXPECT_EQ(p.x < -0.5f, moves && c.dx < 0) << p.x;
      EXPECT_EQ(p.z > 0.5f, moves && c.dz > 0) << p.z;
      EXPECT_EQ(p.z < -0.5f, moves && c.dz < 0) << p.z;
      if (!moves) {
        // The floor puts the fuel back to 1 in every frame, before the ship burns its share again.
        const float afterOneFrame = ship().fuel;
        driver.step(3);
        EXPECT_EQ(ship().fuel, afterOneFrame);
      }
    }
  }
}

// The side limits depend on z: x runs from -320 to 210 at z = -250, but from -420 to 310 at z =
// 250. z itself is held between -250 and 250, so a start at 900 must come back to 250. The held
// key pushes outward in each row.
TEST_F(GameTest, TheShipStaysOnThePlayArea) {
  const struct {
    Vec3 start;
    int key;
    float x, z;
  } cases[] = {{{-1000, 0, -250}, KEY_LEFT, -320, -250}, {{1000, 0, -250}, KEY_RIGHT, 210, -250},
               {{-1000, 0, 250}, KEY_LEFT, -420, 250},   {{1000, 0, 250}, KEY_RIGHT, 310, 250},
               {{0, 0, 900}, KEY_UP, 0, 250},            {{0, 0, -900}, KEY_DOWN, 0, -250}};
  for (const auto& c : cases) {
    ship().frame.position = c.start;
    ship().velocity = Vec3(0, 0, 0);
    driver.holdKey(c.key);
    driver.step();
    driver.releaseAllKeys();
    // The ship's own drift of this frame comes on top of the clamp.
    EXPECT_NEAR(ship().frame.position.x, c.x, 1.5f) << c.start.x << " " << c.start.z;
    EXPECT_NEAR(ship().frame.position.z, c.z, 1.5f) << c.start.x << " " << c.start.z;
  }
}

// All three kinds have rockets, so an empty kind cannot influence the choice. The second notch
// comes about 0.1 s after the first change and is dropped, not saved up: the later notch back ends
// at kind 0, where a delayed second notch would have left kind 1.
TEST_F(GameTest, TwoWheelNotchesWithinTheCooldownChangeTheRocketOnce) {
  ship().rocketAmmo = {5, 5, 5};
  ship().selectedRocket = 0;
  driver.turnWheel(1);
  driver.step();
  EXPECT_EQ(ship().selectedRocketKind(), 1);
  driver.stepFor(0.1f);
  driver.turnWheel(1);
  driver.step();
  EXPECT_EQ(ship().selectedRocketKind(), 1);
  driver.stepFor(0.3f);
  driver.turnWheel(-1);
  driver.step();
  EXPECT_EQ(ship().selectedRocketKind(), 0);
}

// With the ship lost, `lives` decides: 3 still leads to the main menu with the game kept, while 1
// or 0 leads to the name entry and ends the game. In the last row `gameInProgress` starts false
// with the episode end timer running, and Escape must make it true.
TEST_F(GameTest, EscapeOpensTheMainMenuUnlessNoShipIsLeft) {
  const struct {
    const char* name;
    bool alive;
    int lives;
    bool episodeEnding;
    int screen;
    bool inProgress;
  } cases[] = {
      {"alive", true, 3, false, SCREEN_MAIN_MENU, true},
      {"lost with a revival due this frame", false, 3, false, SCREEN_MAIN_MENU, true},
      {"lost, the last ship", false, 1, false, SCREEN_NAME_ENTRY, false},
      {"lost for good", false, 0, false, SCREEN_NAME_ENTRY, false},
      {"alive while the episode closes", true, 3, true, SCREEN_MAIN_MENU, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before left a menu open, so play is restored by hand before the key goes down.
    menuActive = 0;
    currentScreen = SCREEN_NONE;
    gameInProgress = !c.episodeEnding;
    if (c.episodeEnding) episodeEndTimer.set(5, 0);
    ship().alive = c.alive;
    lives = c.lives;
    // A cooldown left over from the previous row's key press must not decide whether this one
    // counts.
    clickCooldown = 0;
    driver.holdKey(KEY_ESCAPE);
    driver.step();
    driver.releaseAllKeys();
    EXPECT_EQ(menuActive, 1);
    EXPECT_EQ(currentScreen, c.screen);
    EXPECT_EQ(gameInProgress, c.inProgress);
    episodeEndTimer = Timer{};
  }
}

// `currentScreen` stays on the main menu in both cases, even once play has resumed. So
// `menuActive`, not the screen, tells whether a menu is up.
TEST_F(GameTest, EscapeInAMenuReturnsOnlyToAGameInProgress) {
  for (bool inProgress : {false, true}) {
    SCOPED_TRACE(inProgress ? "with a game" : "without a game");
    showMainMenu();
    gameInProgress = inProgress;
    clickCooldown = 0;
    driver.holdKey(KEY_ESCAPE);
    driver.step();
    driver.releaseAllKeys();
    EXPECT_EQ(menuActive, inProgress ? 0 : 1);
    EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
  }
}

TEST_F(GameTest, EscapeFromTheOptionsOrTheCancelQuestionUndoesTheOptions) {
  for (int screen : {SCREEN_OPTIONS, SCREEN_CANCEL_GAME}) {
    SCOPED_TRACE(screen);
    // The backup has to be taken before the difficulty changes, since it is the record Escape is
    // expected to bring back.
    optionsBackup = options;
    options.difficulty = 3;
    application.setGamma(100);
    menuActive = 1;
    currentScreen = screen;
    gameInProgress = 1;
    clickCooldown = 0;
    driver.holdKey(KEY_ESCAPE);
    driver.step();
    driver.releaseAllKeys();
    EXPECT_EQ(menuActive, 0);
    EXPECT_EQ(options.difficulty, optionsBackup.difficulty);
    // Only the record goes back; the ramp the slider set stays.
    EXPECT_EQ(application.gammaLevel, 100);
  }
}

// The values straddle the steps: 49 and 50 lie on either side of the first boss bar step, and 1
// and 50 are in the blinking range while 1000 is far above it.
TEST_F(GameTest, BarsFollowFuelHitPointsAndTheBoss) {
  for (int value : {1, 49, 50, 1000}) {
    SCOPED_TRACE(value);
    ship().fuel = static_cast<float>(value);
    ship().hitPoints = value;
    bossHitPoints = value;
    driver.step();
    const ScreenSprite& fuel = hudSprites[HUD_FUEL_BAR];
    const ScreenSprite& energy = hudSprites[HUD_ENERGY_BAR];
    const ScreenSprite& boss = hudSprites[HUD_BOSS_BAR];
    // The fuel burnt in this frame's ship update counts already.
    const float burnt = ship().fuel;
    EXPECT_NEAR(fuel.width, 0.53f * burnt, 1e-3);
    EXPECT_NEAR(fuel.position.x, 858 + 0.53f * burnt, 1e-3);
    EXPECT_NEAR(fuel.textureWindow.uMax, 0.01f * burnt, 1e-5);
    // Width and x grow by the same amount: at 50 hit points the width is 26.5 and x is 884.5.
    EXPECT_NEAR(energy.width, 0.53f * value, 1e-3);
    EXPECT_NEAR(energy.position.x, 858 + 0.53f * value, 1e-3);
    // Above 50 no blinking; at 50 and below the blink period is a hundredth of the value.
    EXPECT_NEAR(energyBlinkTimer.period, value > 50 ? 0 : 0.01f * value, 1e-6);
    EXPECT_NEAR(fuelBlinkTimer.period, burnt > 50 ? 0 : 0.01f * burnt, 1e-6);

    // The boss bar grows in whole steps of 50 hit points: 49 gives n = 0 and height 0, though the
    // sprite is still visible; 1000 gives n = 20, height 70 and z 675.
    const int n = value / 50;
    EXPECT_TRUE(boss.visible);
    EXPECT_FLOAT_EQ(boss.height, 3.5f * n);
    EXPECT_FLOAT_EQ(boss.position.z, 745 - 3.5f * n);
    EXPECT_FLOAT_EQ(boss.textureWindow.uMin, 0.02f);
    EXPECT_FLOAT_EQ(boss.textureWindow.uMax, 0.0095f * n);
    // The frame uses up `bossHitPoints`, so the value must be supplied again for every frame that
    // is to show the bar.
    EXPECT_EQ(bossHitPoints, 0);
  }
  // Nothing sets the boss value before this frame, so the bar must vanish.
  driver.step();
  EXPECT_FALSE(hudSprites[HUD_BOSS_BAR].visible);
}

// Going from 40 to 20 hit points shortens the period from 0.4 to 0.2. The 0.1 s left must only
// lose the frame's 0.02 s; restarting the timer at each change would disturb the blinking.
TEST_F(GameTest, ABlinkPeriodChangesWithoutTouchingTheTimeLeft) {
  ship().hitPoints = 40;
  driver.step();
  energyBlinkTimer.remaining = 0.1f;
  ship().hitPoints = 20;
  driver.step();
  EXPECT_FLOAT_EQ(energyBlinkTimer.period, 0.2f);
  EXPECT_NEAR(energyBlinkTimer.remaining, 0.1f - 0.02f, 1e-5);
}

TEST_F(GameTest, OnlyTheSelectedRocketKindShowsItsIcon) {
  const struct {
    std::vector<int> ammo;
    int icon;  // -1: none
  } cases[] = {{{20, 0, 0}, 0}, {{0, 4, 0}, 1}, {{3, 0, 7}, 2}, {{0, 0, 0}, -1}};
  for (const auto& c : cases) {
    ship().rocketAmmo = c.ammo;
    // `ROCKET_KIND_COUNT` stands for no selection, so the frame has to pick a stocked kind itself.
    // With {3, 0, 7} that is kind 2, not the first one in stock; with nothing in stock all icons
    // stay hidden.
    ship().selectedRocket = ROCKET_KIND_COUNT;
    driver.step();
    for (int kind = 0; kind < ROCKET_KIND_COUNT; ++kind)
      EXPECT_EQ(hudSprites[HUD_ROCKET_ICON + kind].visible, kind == c.icon) << kind;
  }
}

}  // namespace
}  // namespace game_test
