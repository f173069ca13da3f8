/*
 * Defines the state that play, menus and waves share. The scalars have their values before any
 * constructor runs; the strings, the options backup and the camera carry no such promise.
 */
#include "game/game_state.h"

// Scalars are constant-initialised: no order of construction can show them unset.
constinit float score = 0;
constinit float shownScore = 0;
constinit int lives = 3;
constinit int bossHitPoints = 0;
constinit uint8_t gameInProgress = 0;
constinit int menuActive = 0;
constinit int currentScreen = 0;
constinit uint8_t paused = 0;
constinit uint8_t renderSuspended = 0;

constinit uint8_t mouseDown = 0;
constinit uint8_t rightMouseDown = 0;
constinit uint8_t mouseClicked = 0;
constinit uint8_t rightMouseClicked = 0;
constinit uint8_t mouseWasDown = 0;
constinit uint8_t rightMouseWasDown = 0;

constinit float clickCooldown = CLICK_COOLDOWN;
// Starts set, so activation messages that arrive before the first full restore leave the music
// alone.
constinit uint8_t musicMuteGuard = 1;

std::string backgroundName;
std::string loadingPictureName;
std::string webLinkAddress;
Options optionsBackup{};

BodyFrame camera;

constinit int smokeTextureIndex = 0;
constinit int flareTextureIndex = 0;
