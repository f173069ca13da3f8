// One frame of play drawn: background and dust, the objects, the sprite
// effects, the head-up display with its texts and captions, and the pause.

#include "engine/background.h"
#include "engine/bitmap_font.h"
#include "engine/utilities.h"
#include "game/frame_steps.h"
#include "game/game_application.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/hud_sprites.h"
#include "game/object_lists.h"
#include "game/player_ship.h"
#include "platform/system.h"
#include "waves/wave_sequencer.h"

using namespace platform;

namespace {

HudValues headUpValues(PlayerShip& ship) {
  HudValues v;
  v.lives = lives;
  v.rocketKind = ship.selectedRocketKind();
  // An out-of-range kind must not index rocketAmmo; rocketsLeft then keeps its default.
  if (v.rocketKind >= 0 && v.rocketKind < ROCKET_KIND_COUNT) v.rocketsLeft = ship.rocketAmmo[v.rocketKind];
  v.gunLevel = ship.gunLevel;
  v.shownScore = shownScore;
  v.wave = waveSequencer.wave;
  return v;
}

CaptionValues captionValues(PlayerShip& ship) {
  CaptionValues v;
  v.readyTime = readyCaptionTimer.remaining;
  // Shows in the second half of the countdown; the strict test keeps it hidden when remaining and
  // period are both 0.
  v.gameOverShowing = gameOverTimer.remaining < 0.5f * gameOverTimer.period;
  v.fuel = ship.fuel;
  // With the one-second period set at restore, dark for the first quarter second, then lit for
  // 0.75 s.
  v.blinkOn = oneSecondTick.remaining <= 0.75f * oneSecondTick.period;
  v.wave = waveSequencer.wave;
  v.enemiesGone = enemies.empty();
  // The text blinks with the ship during the first seven periods of a respawn.
  const Timer& respawn = ship.timers[SHIP_RESPAWN_TIMER];
  v.shipLostShowing = respawn.repeats > 8 && respawn.remaining <= 0.25f;
  v.lives = lives;
  return v;
}

}  // namespace

void GameApplication::drawTexts(size_t first) {
  for (size_t i = first; i < drawnTexts.size(); ++i) {
    const HudText& t = drawnTexts[i];
    // Text coordinates are in thousandths of the back buffer's width on both axes: at 1280 wide
    // the scale is 1.28, so x = 500 lands at pixel 640.
    font.drawAligned(t.text, t.x * guiScaleX, t.y * guiScaleY, 0, t.width * guiScaleX, t.height * guiScaleY,
                     t.colour.r, t.colour.g, t.colour.b, t.colour.a, BLEND_SRCALPHA, BLEND_INVSRCALPHA, device,
                     ALIGN_CENTRE, 1);
  }
}

void GameApplication::renderGame() {
  // Background and dust neither test nor write depth, so whatever is drawn later covers them at
  // any distance. Fog goes off here too and is switched back on at the end of the method.
  device->setRenderState(RS_ZWRITEENABLE, 0);
  device->setRenderState(RS_ZENABLE, 0);
  device->setRenderState(RS_FOGENABLE, 0);
  device->setRenderState(RS_LIGHTING, 0);
  background.draw(device);
  dustField.draw(device);
  device->setRenderState(RS_LIGHTING, 1);
  device->setRenderState(RS_ZWRITEENABLE, 1);
  device->setRenderState(RS_ZENABLE, 1);
  forEachWorldObject([this](SpaceObject& object) { object.render(device); });
  // The alpha pass follows the objects because blended effects need what lies behind them already
  // drawn.
  renderWorld();
  drawHudSprites(device);

  PlayerShip& ship = *players[0];
  drawnTexts.clear();
  addHeadUpTexts(drawnTexts, headUpValues(ship));
  if (!paused) addCaptions(drawnTexts, captionValues(ship));
  drawTexts(0);

  // The cooldown keeps a held key from toggling the pause on every frame.
  if ((isKeyDown('P') || isKeyDown(KEY_PAUSE)) && clickCooldown <= 0) {
    clickCooldown = CLICK_COOLDOWN;
    paused = !paused;
  }
  if (paused) {
    // The game update, which counts it down otherwise, does not run.
    if (clickCooldown >= 0) clickCooldown -= elapsed;
    // Only the pause texts are drawn from here; drawing the earlier ones again would blend them
    // twice.
    const size_t first = drawnTexts.size();
    addPauseTexts(drawnTexts);
    drawTexts(first);
  }
  device->setRenderState(RS_ZWRITEENABLE, 1);
  device->setRenderState(RS_ZENABLE, 1);
  device->setRenderState(RS_FOGENABLE, 1);
}
