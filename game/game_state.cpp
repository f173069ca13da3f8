#include "game/game_state.h"

float score = 0;
float shownScore = 0;
int lives = 3;
int bossHitPoints = 0;
uint8_t gameInProgress = 0;
int menuActive = 0;
int currentScreen = 0;
uint8_t paused = 0;
uint8_t renderSuspended = 0;

uint8_t mouseDown = 0;
uint8_t rightMouseDown = 0;
uint8_t mouseClicked = 0;
uint8_t rightMouseClicked = 0;
uint8_t mouseWasDown = 0;
uint8_t rightMouseWasDown = 0;

float clickCooldown = CLICK_COOLDOWN;
uint8_t musicMuteGuard = 1;

std::string backgroundName;
std::string loadingPictureName;
// Chosen when the game is configured (KELVANE_WEB_LINK).
const char* const configuredWebLink = KELVANE_WEB_LINK;
std::string webLinkAddress = configuredWebLink;
Options optionsBackup{};

BodyFrame camera;

int smokeTextureIndex = 0;
int flareTextureIndex = 0;
