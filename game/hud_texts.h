#pragma once
// The texts of the head-up display: the values always shown, the timed
// captions and the pause texts, as lists of what to draw where. Positions
// and sizes are in the 1000 x 750 virtual screen; the render scales them.

#include <cstddef>
#include <vector>

#include "engine/color.h"
#include "game/rocket_kind.h"

struct HudText {
  // Every text is one of the fixed captions or a short number.
  static constexpr size_t ROOM = 48;
  char text[ROOM] = {};
  float x = 0, y = 0;
  float width = 0, height = 0;
  Color colour;
};

// What the always-shown texts show.
struct HudValues {
  int lives = 0;
  // The selected rocket kind; ROCKET_KIND_COUNT when no kind has ammunition.
  int rocketKind = 0;
  int rocketsLeft = 0;
  int gunLevel = 0;
  float shownScore = 0;
  int wave = 0;
};

// What decides the captions.
struct CaptionValues {
  float readyTime = 0;         // `readyCaptionTimer` remaining
  bool gameOverShowing = false;  // `gameOverTimer` in its second half
  float fuel = 0;
  bool blinkOn = false;        // the fuel captions' three quarters of each second
  int wave = 0;
  bool enemiesGone = false;
  bool shipLostShowing = false;  // the lost-ship text's blink phase of a respawn
  int lives = 0;
};

// Lives, rockets, gun type, score and wave.
void addHeadUpTexts(std::vector<HudText>& out, const HudValues& values);
// Ready, go, game over, fuel warnings, episode completed, ship lost.
void addCaptions(std::vector<HudText>& out, const CaptionValues& values);
// "PAUSE" and how to go on.
void addPauseTexts(std::vector<HudText>& out);

// The lost-ship text for the lives left after the loss; null outside 1..10
// (a life bonus during the respawn can make them 11).
const char* lostShipText(int lives);
// The score as shown: truncated, and held to the int range a saved record
// can exceed.
int shownScoreValue(float shownScore);
