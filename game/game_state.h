#pragma once
// The game state that the game, the waves and the menus share. Every scalar
// here is constant-initialised, so its value holds before any constructor of
// another file runs.

#include <cstdint>
#include <string>

#include "engine/body_frame.h"
#include "shell/options.h"

// The player's score, raised by kills and set by a loaded episode record.
extern float score;
// The score as the head-up display shows it; it counts up toward `score`.
extern float shownScore;
// Ships left, the one flying included.
extern int lives;
// Stored by every boss update; the game update shows the boss bar from it
// and then puts it back to 0.
extern int bossHitPoints;
// A game is running or interrupted and can be continued.
extern uint8_t gameInProgress;
// 1 while a menu screen is shown instead of the game.
extern int menuActive;
// The screen the menu frame updates and draws; 0 while the game runs.
extern int currentScreen;
extern uint8_t paused;
// While set nothing is drawn, until the next device restore.
extern uint8_t renderSuspended;

// Mouse-button edges: down in this frame, released in this frame after being
// down, and the down flag of the previous frame.
extern uint8_t mouseDown;
extern uint8_t rightMouseDown;
extern uint8_t mouseClicked;
extern uint8_t rightMouseClicked;
extern uint8_t mouseWasDown;
extern uint8_t rightMouseWasDown;

// Seconds before the next Escape, pause key, weapon switch, text-button
// click, Enter or Tab is taken; every use sets it to CLICK_COOLDOWN.
inline constexpr float CLICK_COOLDOWN = 0.3f;
extern float clickCooldown;
// While set, window activation leaves the music volume alone; the first
// device restore clears it.
extern uint8_t musicMuteGuard;

// The background picture of the current game.
extern std::string backgroundName;
// The loading screen's picture.
extern std::string loadingPictureName;
// The address the main menu's web-link button opens; it starts as the one
// the build was configured with.
extern const char* const configuredWebLink;
extern std::string webLinkAddress;
// `options` as it was when the options screen opened; Cancel copies it back.
extern Options optionsBackup;

// The viewpoint of every rendered frame; placed by the game set-up.
extern BodyFrame camera;

// Where "smoka0.jpg" and "carflr10.jpg" stand in the effect texture table:
// smoke puffs and debris glows take their frames from there on.
extern int smokeTextureIndex;
extern int flareTextureIndex;
