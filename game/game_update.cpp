// One frame of play: input, the ship's life, every object list, the head-up
// display's values, sound, music and the wave sequencer.

#include "engine/background.h"
#include "engine/lights.h"
#include "engine/music_player.h"
#include "engine/sound_manager.h"
#include "engine/utilities.h"
#include "frontend/image_widget.h"
#include "frontend/pages.h"
#include "game/convoy.h"
#include "game/frame_steps.h"
#include "game/fuel_station.h"
#include "game/game_application.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/hud_sprites.h"
#include "game/object_lists.h"
#include "game/player_ship.h"
#include "game/world_passes.h"
#include "platform/services.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shell/input_devices.h"
#include "shell/options.h"
#include "waves/wave_sequencer.h"

using namespace platform;

namespace {

// The ship steers only above this; piloting never lets the fuel drop
// below it, so an empty ship can still fire.
constexpr float FUEL_FLOOR = 1.0f;
// A joystick axis moves the ship only beyond this.
constexpr int JOYSTICK_DEAD_ZONE = 100;
// Where a lost ship waits for its respawn or the game over.
const Vec3 LOST_SHIP_PARKING(-30, 0, -700);

// Waves with a boss or an obstacle field get no convoy.
constexpr int NO_CONVOY_WAVES[] = {20, 40, 60, 80, 100, 7, 35, 50, 70, 82};

bool cooldownFree() { return clickCooldown <= 0; }

void useCooldown() { clickCooldown = CLICK_COOLDOWN; }

// Mouse, joystick and keys add up, so two devices pushing the same way move the ship faster. Every
// shift of the position comes before the clamps, so shots are fired from inside the field.
void pilot(PlayerShip& ship, float dt) {
  Vec3& velocity = ship.velocity;
  Vec3& position = ship.frame.position;
  const auto canSteer = [&] { return ship.fuel > FUEL_FLOOR; };

  const float dx = static_cast<float>(mouseState.x), dy = static_cast<float>(mouseState.y);
  if (canSteer()) velocity.x += 100 * dx;
  if (canSteer()) velocity.z -= 100 * dy;
  if (canSteer()) position.x += 15 * dx * dt;
  if (canSteer()) position.z -= 15 * dy * dt;

  if (mouseState.z > 0 && cooldownFree()) {
    ship.selectNextRocket();
    useCooldown();
  }
  if (mouseState.z < 0 && cooldownFree()) {
    ship.selectPreviousRocket();
    useCooldown();
  }

  if (joystickReady) {
    readJoystick(&joystickState);
    const int lx = joystickState.x, ly = joystickState.y;
    const bool sideways = lx > JOYSTICK_DEAD_ZONE || lx < -JOYSTICK_DEAD_ZONE;
    const bool forwards = ly > JOYSTICK_DEAD_ZONE || ly < -JOYSTICK_DEAD_ZONE;
    if (canSteer() && sideways) velocity.x += 0.3f * static_cast<float>(lx);
    if (canSteer() && forwards) velocity.z -= 0.3f * static_cast<float>(ly);
    if (canSteer() && sideways) position.x += 0.3f * static_cast<float>(lx) * dt;
    if (canSteer() && forwards) position.z -= 0.3f * static_cast<float>(ly) * dt;
    const uint8_t* buttons = joystickState.buttons;
    if (buttonDown(buttons[0])) ship.fireGun();
    if (buttonDown(buttons[1])) ship.fireRocket();
    if (buttonDown(buttons[2]) && cooldownFree()) {
      ship.selectNextRocket();
      useCooldown();
    }
    if (buttonDown(buttons[3]) && cooldownFree()) {
      ship.selectPreviousRocket();
      useCooldown();
    }
  }

  if (canSteer() && isKeyDown(KEY_LEFT)) velocity.x -= 70;
  if (canSteer() && isKeyDown(KEY_RIGHT)) velocity.x += 70;
  if (canSteer() && isKeyDown(KEY_UP)) velocity.z += 70;
  if (canSteer() && isKeyDown(KEY_DOWN)) velocity.z -= 70;

  // Steering needs more than 1 and this lifts the fuel to exactly 1, so a drained ship stays
  // unable to steer until it is refuelled.
  if (ship.fuel < FUEL_FLOOR) ship.fuel = FUEL_FLOOR;

  if (isKeyDown('Z') && cooldownFree()) {
    ship.selectNextRocket();
    useCooldown();
  }
  if (isKeyDown('X') && cooldownFree()) {
    ship.selectPreviousRocket();
    useCooldown();
  }

  if (canSteer() && isKeyDown(KEY_LEFT)) position.x -= 200 * dt;
  if (canSteer() && isKeyDown(KEY_RIGHT)) position.x += 200 * dt;
  if (canSteer() && isKeyDown(KEY_UP)) position.z += 200 * dt;
  if (canSteer() && isKeyDown(KEY_DOWN)) position.z -= 200 * dt;

  // The field widens toward the top of the screen.
  if (position.z < -250) position.z = -250;
  if (position.z > 250) position.z = 250;
  // Needs z clamped first. At z = -250 the widening is 0 and x may run from -320 to 210; at z =
  // 250 it is 100 and the range is -420 to 310.
  const float widening = 0.2f * (position.z + 250);
  if (position.x < -320 - widening) position.x = -320 - widening;
  if (position.x > 210 + widening) position.x = 210 + widening;

  if (mouseDown || isKeyDown(KEY_SPACE)) ship.fireGun();
  if (rightMouseDown || isKeyDown(KEY_CONTROL)) ship.fireRocket();
}

// Escape leaves for the name entry only when no ship is left to fly:
// a ship lost with lives to spare is revived in this same frame.
void handleEscape(PlayerShip& ship) {
  if (!isKeyDown(KEY_ESCAPE) || !cooldownFree()) return;
  if (episodeEndTimer.remaining > 0) gameInProgress = 1;
  // updateShipState has not yet taken the life: a dead ship with 2 lives drops to 1 and flies on,
  // so the menu opens; with 1 life it drops to 0 and the game is over.
  if (ship.alive || lives > 1) {
    showMainMenu();
  } else {
    gameInProgress = 0;
    showNameEntry();
  }
  // The menu frame tests the same cooldown for Escape; without this a key still held would lead
  // straight back into the game.
  useCooldown();
}

// A revived ship is marked alive at once, so a loss costs one life. With none left, this runs
// every frame without changing lives until the timer, no longer refilled here, reaches 0 and the
// name entry opens.
void updateShipState(PlayerShip& ship) {
  if (ship.alive) {
    gameOverTimer.set(5, 0);
    return;
  }
  ship.frame.position = LOST_SHIP_PARKING;
  if (lives > 0) --lives;
  if (lives > 0) {
    ship.timers[SHIP_RESPAWN_TIMER].set(0.3f, 15);
    ship.alive = 1;
    ship.hitPoints = 100;
    ship.fuel = 100;
    ship.gunLevel = 1;
    ship.resetRockets();
    return;
  }
  gameInProgress = 0;
  if (gameOverTimer.remaining == 0) showNameEntry();
}

// deleteWorldObjects frees the stations still in the list. The position must be set before the
// turns, since their targets are points one unit away from it.
void spawnFuelStation() {
  auto* station = new FuelStation();
  fuelStations.push_back(station);
  station->frame.position = Vec3(static_cast<float>(randomInt(0, 500) - 250), -150, 700);
  station->activate();
  station->loadResources();
  BodyFrame& frame = station->frame;
  frame.turnToward(frame.up, frame.position + Vec3(0, 1, 0));
  frame.turnToward(frame.forward, frame.position + Vec3(0, 0, 1));
}

// A bar grows rightward from x = 858 with its value (0..100) and blinks
// faster as the value falls to 50 and below.
void sizeBar(ScreenSprite& bar, float value, Timer& blink) {
  // A value of 0 or less leaves the bar with no width. At 50 the width is 26.5 and x is 884.5, so
  // x minus width stays at 858.
  bar.width = 0;
  if (value > 0) {
    bar.textureWindow.uMax = 0.01f * value;
    bar.width = 0.53f * value;
    bar.position.x = bar.width + 858;
    bar.visible = blink.remaining <= 0.75f * blink.period;
  }
  // Above 50 a zero period keeps the bar steadily lit. At 50 or below only the period is changed,
  // because calling set every frame would restart the blink; at 20 the period is 0.2 s.
  if (value > 50)
    blink.set(0, 10000);
  else
    blink.period = 0.01f * value;
}

void updateHud(PlayerShip& ship) {
  for (int kind = 0; kind < ROCKET_KIND_COUNT; ++kind) hudSprites[HUD_ROCKET_ICON + kind].visible = 0;
  const int selected = ship.selectedRocketKind();
  if (selected >= 0 && selected < ROCKET_KIND_COUNT) hudSprites[HUD_ROCKET_ICON + selected].visible = 1;

  sizeBar(hudSprites[HUD_FUEL_BAR], ship.fuel, fuelBlinkTimer);
  sizeBar(hudSprites[HUD_ENERGY_BAR], static_cast<float>(ship.hitPoints), energyBlinkTimer);

  ScreenSprite& boss = hudSprites[HUD_BOSS_BAR];
  if (bossHitPoints >= 1) {
    // Whole steps of 50: 1020 points give n = 20, a height of 70 and z = 675. z plus height stays
    // 745, which keeps one end of the bar fixed.
    const int n = bossHitPoints / 50;
    boss.textureWindow.uMin = 0.02f;
    boss.textureWindow.uMax = 0.0095f * static_cast<float>(n);
    boss.height = 3.5f * static_cast<float>(n);
    boss.position.z = 745 - boss.height;
    boss.visible = 1;
  } else {
    boss.visible = 0;
  }
  // Must come after the bar is sized: the value is used up each frame, so the bar vanishes unless
  // it is set again before the next update.
  bossHitPoints = 0;
}

}  // namespace

// Playing music keeps refilling the timer, so a new track waits for a gap. Menu frames call this
// too, but the timer stands still there, so a track that ends in a menu is replaced here only
// after play resumes.
void GameApplication::keepMusicPlaying() {
  if (musicPlayer.isPlaying()) musicCheckTimer.set(2, 1);
  if (musicCheckTimer.remaining == 0 && !musicPlayer.isPlaying()) {
    musicPlayer.loadRandomTrack(9);
    musicPlayer.play();
    musicCheckTimer.set(2, 1);
    setMusicVolume();
  }
  // Also undoes a mute by window activation.
  if (musicPlayer.isPlaying() && justRestarted(oneSecondTick)) setMusicVolume();
}

void GameApplication::updateGame() {
  const float dt = clampFrameTime(elapsed);
  tickGameTimers(dt);
  markVisible();
  if (justRestarted(oneSecondTick)) services().windows->showCursor(false);
  readMouseButtons();
  clickCooldown -= dt;

  PlayerShip& ship = *players[0];
  // A revived ship starts with 15 repeats and can neither steer nor fire from here until 3 are
  // left.
  if (ship.timers[SHIP_RESPAWN_TIMER].repeats <= 3) pilot(ship, dt);
  handleEscape(ship);
  updateShipState(ship);

  updateEffects();
  // The shown score climbs by 200 a second, so a gain of 500 takes 2.5 s to appear; a drop in
  // score shows at once.
  shownScore += 200 * dt;
  if (shownScore > score) shownScore = score;
  background.scroll(dt);
  dustField.update(dt);
  updateWorldObjects(dt);
  removeDeadObjects(dt);

  // The playing check keeps the alarm from being started again every frame. A sound level of 100
  // gives volume 0, and 80 gives -2000.
  if (rockSpawnDelay.remaining != 0 && options.soundOn && !soundManager.isPlaying("alarm.wav"))
    soundManager.play("alarm.wav", 0, (static_cast<float>(soundLevel) - 100) * 100);
  if (justRestarted(oneSecondTick) && randomInt(0, 80) == 1) {
    bool convoyWave = true;
    for (int wave : NO_CONVOY_WAVES) convoyWave = convoyWave && waveSequencer.wave != wave;
    if (convoyWave) spawnConvoy();
  }
  if (justRestarted(fuelStationTick) && randomInt(0, 3) == 1) spawnFuelStation();

  updateHud(ship);
  pruneStartedSounds(true);
  keepMusicPlaying();
  lightList.update(dt);
  waveSequencer.tick(dt);
  cursorWidget.update(10000, 10000, dt, false);
  endButtonHistory();
}

// Runs before the objects move, so it judges the positions left by the last frame. Debris exactly
// on a limit is hidden, and z is not tested.
void GameApplication::markVisible() {
  for (Debris* debris : debrisList) {
    const Vec3& p = debris->frame.position;
    debris->visible = p.x > -500 && p.x < 500 && p.y > -500 && p.y < 700;
  }
}
