/*
 * Turns plain game values into lists of formatted, placed and coloured texts, without drawing
 * anything. The public builders append to the caller's list through one helper and never clear it,
 * so the caller can combine several of them but must empty the list between frames.
 */
#include "game/hud_texts.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr float YELLOW_R = 255, YELLOW_G = 255, YELLOW_B = 0;

__attribute__((format(printf, 7, 8))) void add(std::vector<HudText>& out, float x, float y, float width,
                                               float height, float alpha, const char* format, ...) {
  HudText& text = out.emplace_back();
  va_list args;
  va_start(args, format);
  // Text longer than 47 characters is cut, which leaves room for the closing zero.
  std::vsnprintf(text.text, HudText::ROOM, format, args);
  va_end(args);
  text.x = x;
  text.y = y;
  text.width = width;
  text.height = height;
  text.colour.set(YELLOW_R, YELLOW_G, YELLOW_B, alpha);
}

const char* const LOST_SHIP_TEXTS[10] = {
    "You Lost a Ship. Only One More Left!",   "You Lost a Ship. Only Two More Left!",
    "You Lost a Ship. Only Three More Left!", "You Lost a Ship. Only Four More Left!",
    "You Lost a Ship. Only Five More Left!",  "You Lost a Ship. Only Six More Left!",
    "You Lost a Ship. Only Seven More Left!", "You Lost a Ship. Only Eight More Left!",
    "You Lost a Ship. Only Nine More Left!",  "You Lost a Ship. Only Ten More Left!",
};

}  // namespace

const char* lostShipText(int lives) { return lives >= 1 && lives <= 10 ? LOST_SHIP_TEXTS[lives - 1] : nullptr; }

// The upper limit is tested as a negated comparison so that NaN, which fails every < and > test,
// takes the first branch and shows as 0.
int shownScoreValue(float shownScore) {
  // 2147483647 is not a float; 2^31 is the first value out of range.
  if (!(shownScore < 2147483648.0f)) return shownScore > 0 ? 2147483647 : 0;
  if (shownScore < -2147483648.0f) return -2147483647 - 1;
  return static_cast<int>(shownScore);
}

void addHeadUpTexts(std::vector<HudText>& out, const HudValues& v) {
  add(out, 915, 434, 20, 20, 255, "x");
  add(out, 940, 434, 20, 20, 255, "%d", v.lives);
  if (v.rocketKind != ROCKET_KIND_COUNT) {
    add(out, 912, 684, 17, 17, 255, "x");
    add(out, 940, 684, 17, 17, 255, "%d", v.rocketsLeft);
  }
  add(out, 910, 603, 23, 23, 255, "type %d", v.gunLevel);
  add(out, 908, 348, 15, 19, 255, "%d", shownScoreValue(v.shownScore));
  add(out, 867, 13, 20, 20, 255, "%d", v.wave);
}

void addCaptions(std::vector<HudText>& out, const CaptionValues& v) {
  const float t = v.readyTime;
  // At 2.5 s left the size is 109 and the alpha 150; as the time runs down the text grows and
  // becomes more opaque.
  if (t > 2.2f && t < 3.5f) {
    const float size = 100 + 6 * (4 - t);
    add(out, 450, 300, size, size, 150 * (3.5f - t), "R E A D Y  ?");
  }
  if (t > 0.3f && t < 1.8f) {
    const float size = 100 + 6 * (2 - t);
    add(out, 450, 300, size, size, 150 * (1.8f - t), "G O   ! ! !");
  }
  // Returning here keeps the fuel, episode and lost-ship captions away while GAME OVER shows;
  // ready and go are handled before it.
  if (v.gameOverShowing) {
    add(out, 470, 300, 70, 70, 255, "GAME OVER");
    return;
  }
  if (v.fuel > 1 && v.fuel < 25 && v.blinkOn) add(out, 480, 50, 50, 50, 155, "L O W   F U E L  ! ! !");
  if (v.fuel <= 1 && v.blinkOn) add(out, 480, 50, 50, 50, 155, "N O   F U E L  ! ! !");
  // Wave 40 gives episode 2; the lower bound keeps out wave 0, which is also a multiple of 20.
  if (v.enemiesGone && v.wave % 20 == 0 && v.wave >= 20 && v.wave <= 100) {
    add(out, 500, 250, 50, 50, 255, "Episode %d", v.wave / 20);
    add(out, 500, 350, 50, 50, 255, "is completed  !!!");
  }
  // Lives outside 1..10 add no text, since a null must not reach the %s.
  if (v.shipLostShowing)
    if (const char* text = lostShipText(v.lives)) add(out, 440, 300, 35, 35, 255, "%s", text);
}

void addPauseTexts(std::vector<HudText>& out) {
  add(out, 470, 260, 140, 140, 255, "PAUSE");
  add(out, 470, 420, 20, 20, 255, "Press 'P' key to continue play");
}
