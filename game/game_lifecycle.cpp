// The game application's start-up, game set-up, device restore, tear-down
// and shutdown, and the two frame hooks that hand over to the game or the
// menus.

#include <filesystem>

#include "engine/animated_model.h"
#include "engine/background.h"
#include "engine/bitmap_font.h"
#include "engine/lights.h"
#include "engine/mesh_instance.h"
#include "engine/music_player.h"
#include "engine/screen_sprite.h"
#include "engine/sound_manager.h"
#include "engine/texture_tables.h"
#include "engine/game_folder.h"
#include "frontend/image_widget.h"
#include "frontend/pages.h"
#include "frontend/menu_screens.h"
#include "frontend/web_link.h"
#include "game/game_application.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/hud_sprites.h"
#include "game/object_lists.h"
#include "game/player_ship.h"
#include "game/preload_resources.h"
#include "game/random_seed.h"
#include "platform/d3dx_math.h"
#include "platform/services.h"
#include "platform/window.h"
#include "shell/input_devices.h"
#include "shell/options.h"
#include "waves/wave_sequencer.h"

using namespace platform;

namespace {

// Field of view, far plane and fog of the set-up's first picture and of play.
constexpr float SETUP_FIELD_OF_VIEW = 1.0471976f;  // 60 degrees
constexpr float SETUP_FAR_PLANE = 12000.0f;
constexpr uint32_t SETUP_FOG_COLOUR = 0x5555AAAA;
constexpr float SETUP_FOG_START = 8000.0f, SETUP_FOG_END = 12000.0f;
constexpr float PLAY_FIELD_OF_VIEW = 0.7853982f;  // 45 degrees
constexpr float PLAY_FAR_PLANE = 8000.0f;
constexpr uint32_t PLAY_FOG_COLOUR = 0xFF333333;
constexpr float PLAY_FOG_START = 1000.0f, PLAY_FOG_END = 8000.0f;
constexpr float NEAR_PLANE = 10.0f;

// Sprites of the head-up display, in the order the update and the render
// address them.
struct HudSpriteLayout {
  const char* texture;
  float x, y, halfWidth, halfHeight, alpha;
};
// The order is fixed, since code addresses the sprites by index. The three rocket icons share one
// place, and the boss bar starts with half height 0.
constexpr HudSpriteLayout HUD_LAYOUT[HUD_SPRITE_COUNT] = {
    {"left_panel.tga", 25, 375, 25, 375, 255},
    {"right_panel.tga", 900, 375, 100, 375, 255},
    {"fuel_progress.jpg", 800, 555, 30, 8, 155},
    {"energy_progress.jpg", 800, 501, 30, 8, 155},
    {"boss_energy_progress.jpg", 70, 700, 10, 0, 155},
    {"hero_ico.tga", 885, 443, 13, 13, 255},
    {"rocket1_ico.tga", 880, 693, 22, 22, 255},
    {"rocket2_ico.tga", 880, 693, 22, 22, 255},
    {"rocket3_ico.tga", 880, 693, 22, 22, 255},
};
constexpr float HUD_DEPTH = 0.5f;
constexpr float BOSS_BAR_TURN = -1.5707964f;

const char* const GAME_SOUNDS[] = {"fire.wav",      "rocket.wav",           "click.wav",
                                   "explode.wav",   "explode_asteroid.wav", "take_bonus.wav",
                                   "enemy_fire.wav", "fuel.wav",            "alarm.wav"};

// Tracks of the first music after a set-up; later tracks come from 1..9.
constexpr int SETUP_TRACK_COUNT = 10;

void setProjection(Device* device, const SurfaceDesc& backBuffer, float fieldOfView, float farPlane) {
  // The sizes become floats before the division: 1024 by 768 gives 1.333, where whole numbers
  // would give 1 and a distorted picture.
  Matrix projection;
  matrixPerspectiveFovLH(&projection, fieldOfView,
                         static_cast<float>(backBuffer.width) / static_cast<float>(backBuffer.height), NEAR_PLANE,
                         farPlane);
  device->setTransform(TRANSFORM_PROJECTION, projection);
}

void setWhiteMaterialAndStage(Device* device) {
  Material material;
  initMaterial(material, 1, 1, 1, 1);
  device->setMaterial(material);
  // Selecting the texture as the only argument passes its colour and alpha through unchanged, so
  // in this state neither the material nor the lighting tints what is drawn.
  device->setTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
  device->setTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
  device->setTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG1);
  device->setTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
  device->setTextureStageState(0, TSS_MIPFILTER, TEXF_LINEAR);
  device->setTextureStageState(0, TSS_MINFILTER, TEXF_LINEAR);
}

void setSceneStates(Device* device, uint32_t fogColour, float fogStart, float fogEnd) {
  device->setRenderState(RS_SHADEMODE, SHADE_GOURAUD);
  device->setRenderState(RS_FOGENABLE, 1);
  device->setRenderState(RS_FOGCOLOR, fogColour);
  device->setRenderState(RS_FOGTABLEMODE, FOG_NONE);
  // Linear fog thickens evenly between start and end: with the play values 1000 and 8000, a vertex
  // at depth 4500 is half fogged. With range fog off, depth counts rather than true distance from
  // the camera.
  device->setRenderState(RS_FOGVERTEXMODE, FOG_LINEAR);
  device->setRenderState(RS_RANGEFOGENABLE, 0);
  // A render state takes a 32-bit integer, so the float's bit pattern is handed over. A plain
  // conversion would turn 1000.0 into the integer 1000, which the device would read as a tiny
  // float.
  device->setRenderState(RS_FOGSTART, floatBits(fogStart));
  device->setRenderState(RS_FOGEND, floatBits(fogEnd));
  device->setRenderState(RS_DITHERENABLE, 0);
  device->setRenderState(RS_ZENABLE, 1);
  device->setRenderState(RS_LIGHTING, 1);
}

// The background of a game by the wave it starts at.
std::string backgroundForStartWave(int startWave) {
  // Only these exact numbers choose another picture; a start at wave 22, for example, gets
  // space1.jpg.
  switch (startWave) {
    case 21: return "space2.jpg";
    case 41: return "space3.jpg";
    case 61: return "space4.jpg";
    case 81: return "space5.jpg";
    default: return "space1.jpg";
  }
}

void buildHudSprites(Device* device) {
  releaseHudPictures();
  hudSprites.clear();
  hudSprites.resize(HUD_SPRITE_COUNT);
  for (int i = 0; i < HUD_SPRITE_COUNT; ++i) {
    const HudSpriteLayout& s = HUD_LAYOUT[i];
    hudSprites[i].create(s.x, HUD_DEPTH, s.y, s.halfWidth, s.halfHeight, s.texture, 255, 255, 255, s.alpha,
                         TEXF_LINEAR, TEXF_LINEAR, TEXF_LINEAR, 1, FORMAT_R8G8B8, device);
  }
  BodyFrame& bar = hudSprites[HUD_BOSS_BAR].orientation;
  bar.rotate(bar.up.x, bar.up.y, bar.up.z, BOSS_BAR_TURN);
}

// Leaves an empty cache ready for use, whatever was there before. Only the first modelCacheCount
// entries are unloaded, and the count returns to 0 so that later loops do not visit unfilled
// entries.
void recreateModelCache() {
  if (modelCache)
    for (int i = 0; i < modelCacheCount; ++i) modelCache[i].unload();
  delete[] modelCache;
  modelCache = new AnimatedModel[MODEL_CACHE_SIZE];
  modelCacheCount = 0;
}

// Unlike recreateModelCache this leaves no array behind. The null pointer and zero count make a
// second call do nothing.
void destroyModelCache() {
  if (modelCache)
    for (int i = 0; i < modelCacheCount; ++i) modelCache[i].unload();
  delete[] modelCache;
  modelCache = nullptr;
  modelCacheCount = 0;
}

// The screen and table size the menus' textures were last sorted for;
// unsorted after play or a restore, which leave them all let go.
constexpr int UNSORTED = -1;
int sortedScreen = UNSORTED;
int sortedCount = 0;
// A chain of underlays is never longer than the twelve screens.
constexpr int MOST_UNDERLAYS = 12;

// The menus hold only the textures of the screen on show, its underlays' and
// the cursor's; each change of screen, or of the names in the table, sorts
// them again, and the rest are let go until a screen that draws them is up.
void keepShownScreenTextures() {
  if (currentScreen == sortedScreen && guiTextureCount == sortedCount) return;
  guiTextureCache.beginKeep();
  MenuScreen* screen = screenFor(currentScreen);
  for (int depth = 0; screen && depth < MOST_UNDERLAYS; ++depth, screen = screen->underlay) screen->reloadTextures();
  cursorWidget.reloadTextures();
  guiTextureCache.endKeep(guiTextures, guiTextureCount);
  sortedScreen = currentScreen;
  sortedCount = guiTextureCount;
}

// Menu textures named within its life load when a screen next draws, after
// the screen before it let its own go.
struct DeferredMenuTextures {
  DeferredMenuTextures() { guiTextureCache.deferLoads(true); }
  ~DeferredMenuTextures() { guiTextureCache.deferLoads(false); }
  DeferredMenuTextures(const DeferredMenuTextures&) = delete;
  DeferredMenuTextures& operator=(const DeferredMenuTextures&) = delete;
};

}  // namespace

Result GameApplication::initOnce() {
  loadingPictureName = "intro.jpg";
  std::error_code error;
  // With the error argument a failing current_path returns an empty path instead of throwing, so
  // the game folder is then empty and start-up goes on.
  gameFolder = std::filesystem::current_path(error).string();
  soundManager.release();
  soundManager.init(window);
  musicPlayer = MusicPlayer();
  musicPlayer.create();
  return 0;
}

// A level of 0..100 becomes a volume of 0..5000, so level 80 gives 4000. Switching music off gives
// 0 but keeps the level for later.
void GameApplication::setMusicVolume() { musicPlayer.setVolume(options.musicOn ? musicLevel * 50 : 0); }

Result GameApplication::createDeviceResources() {
  loadOptions("options.dat");
  soundLevel = volumeLevel(options.soundVolume);
  musicLevel = volumeLevel(options.musicVolume);
  seedRandomFromClock();
  setProjection(device, backBufferDesc, SETUP_FIELD_OF_VIEW, SETUP_FAR_PLANE);
  setWhiteMaterialAndStage(device);
  setSceneStates(device, SETUP_FOG_COLOUR, SETUP_FOG_START, SETUP_FOG_END);
  guiScaleX = guiScaleY = static_cast<float>(presentParams.backBufferWidth) * 0.001f;
  drawLoadingScreen(loadingPictureName, 0);
  setGamma(brightnessLevel(options.brightness));
  recreateModelCache();
  createMeshCache();
  buildHudSprites(device);

  auto* ship = new PlayerShip();
  players.push_back(ship);
  ship->activate();
  ship->loadResources();
  ship->frame.position = Vec3(0, 0, 0);

  backgroundName = backgroundForStartWave(waveSequencer.startWave);
  dustField.init(100, Vec3(-500, 200, -500), Vec3(500, 0, 1000), Vec3(0, 0, -1), 300, 600);
  bossHitPoints = 0;
  // A game over or an asteroid field left from the last game must not carry
  // its caption or alarm into this one.
  gameOverTimer = Timer{};
  rockSpawnDelay = Timer{};
  waveSequencer.start();
  camera.position = Vec3(0, 700, -300);
  camera.turnToward(camera.forward, Vec3(0, 0, 0));
  font.create("font.tga", 16, 7, 32, 36.571430f, device);
  font.loadWidths("font_size.dat");
  {
    const DeferredMenuTextures deferred;
    showMainMenu();
    cursorWidget.load("arrow.int", BLEND_ALPHA, KIND_PICTURE, 1, 2, 1);
  }
  musicPlayer.loadRandomTrack(SETUP_TRACK_COUNT);
  musicPlayer.play();
  setMusicVolume();
  return 0;
}

void setPlayRenderStates(Device* device, const SurfaceDesc& backBuffer) {
  setProjection(device, backBuffer, PLAY_FIELD_OF_VIEW, PLAY_FAR_PLANE);
  setWhiteMaterialAndStage(device);
  setSceneStates(device, PLAY_FOG_COLOUR, PLAY_FOG_START, PLAY_FOG_END);
}

Result GameApplication::restoreDeviceResources() {
  renderSuspended = 0;
  createMouse();
  joystickReady = createJoystick();
  // The reset inside the switch runs this again, in full screen.
  if (windowed) {
    toggleFullscreen();
    return 0;
  }
  seedRandomFromClock();
  setPlayRenderStates(device, backBufferDesc);
  lightList.clear(device);
  loadLights("lights1.txt", device);
  musicMuteGuard = 0;
  guiScaleX = guiScaleY = static_cast<float>(presentParams.backBufferWidth) * 0.001f;
  // The tables are emptied before this loading screen too, which draws with
  // nothing else of theirs: its picture is not loaded beside all the rest.
  emptyTextureTables();
  drawLoadingScreen(loadingPictureName, 0.4f);

  emptyTextureTables();
  // The menus' textures load when a screen next draws: a game start, which
  // leaves the menus, then loads none of them beside everything else.
  {
    const DeferredMenuTextures deferred;
    forEachScreen([](MenuScreen& screen) { screen.reloadTextures(); });
    cursorWidget.reloadTextures();
  }
  sortedScreen = UNSORTED;
  cursorWidget.place(480, 480, 60, 60, 0.1f, 0xFFFFFFFF);
  background.init(backgroundName, 0, 650, -300, 35, 78.75f, 0, 2, 0, -0.005f, device);
  for (SpriteEffect* effect : looseEffects) effect->reloadTextures(device);
  for (ScreenSprite& sprite : hudSprites) sprite.reloadTexture(device);
  releaseHudPictures();  // made from the textures before these
  font.restore(device);
  drawLoadingScreen(loadingPictureName, 0.6f);

  createMeshCache();
  for (int i = 0; i < modelCacheCount; ++i) modelCache[i].reloadTextures();
  forEachWorldObject([](SpaceObject& object) { object.restoreTextures(); });
  preloadResources();
  drawLoadingScreen(loadingPictureName, 0.8f);

  oneSecondTick.set(1, 10000);
  fireTick.set(0.04f, 10000);
  tenthSecondTick.set(0.1f, 10000);
  fuelStationTick.set(2, 10000);
  bonusCooldown.set(10, 0);
  musicCheckTimer.set(2, 0);

  clearPlayingSounds();
  soundManager.release();
  soundManager.init(window);
  for (const char* name : GAME_SOUNDS) soundManager.loadSound(name);
  setMusicVolume();
  elapsed = 0;
  time = 0;
  drawLoadingScreen(loadingPictureName, 1.0f);
  currentTexture = nullptr;
  return 0;
}

// Textures live in the managed pool and vertex buffers in system memory; only
// the head-up display's picture, a render target, goes before a reset.
Result GameApplication::invalidateDeviceResources() {
  releaseHudPictures();
  return 0;
}

Result GameApplication::destroyDeviceResources() {
  // As in the restore: the loading picture is not loaded beside everything else.
  emptyTextureTables();
  drawLoadingScreen(loadingPictureName, 0);
  emptyTextureTables();
  // The caches go before the objects and the device: cache entries and
  // objects share meshes, and the entries own them.
  destroyModelCache();
  destroyMeshCache();
  deleteWorldObjects();
  // Records point into the sound buffers, so they go before the sounds do.
  clearPlayingSounds();
  soundManager.release();
  forEachScreen([](MenuScreen& screen) { screen.clear(); });
  releaseHudPictures();
  hudSprites.clear();
  font.release();
  return 0;
}

Result GameApplication::shutdown() {
  destroyDeviceResources();
  // The player is created once in initOnce, so it goes here and not in the tear-down, which every
  // game start also runs.
  musicPlayer.release();
  return 0;
}

Result GameApplication::updateFrame() {
  countWebLinkWait(elapsed);
  // The screens these build load their textures when they draw.
  const DeferredMenuTextures deferred;
  if (menuActive == 0 && !paused) updateGame();
  // The game update may have opened a screen: the menus take this frame too.
  if (menuActive == 1) updateMenus();
  // The menus' textures are held only while a screen is up.
  if (menuActive == 0) {
    guiTextureCache.letGoAll(guiTextures, guiTextureCount);
    sortedScreen = UNSORTED;
  }
  return 0;
}

Result GameApplication::renderFrame() {
  if (renderSuspended) return 0;
  beginScene(device, camera);
  if (menuActive == 0) renderGame();
  if (menuActive == 1) {
    // The screen on show gets back its textures let go or deferred.
    keepShownScreenTextures();
    guiTextureCache.refill(guiTextures, guiTextureCount, device);
    renderMenus();
  }
  endScene(device);
  return 0;
}

intptr_t GameApplication::handleMessage(WindowHandle handle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // Every activation after the first restore mutes the music until its
  // volume is next set.
  if (message == MSG_ACTIVATE && highWord(static_cast<intptr_t>(wParam)) == 0 && !musicMuteGuard)
    musicPlayer.setVolume(0);
  // The low word tells whether the window gains or loses focus, the high word whether it is
  // minimised. The mute above tests only the high word, so losing focus mutes as well.
  if (message == MSG_ACTIVATE) noteWindowFocus(lowWord(static_cast<intptr_t>(wParam)) != ACTIVATE_INACTIVE);
  // Returning here keeps the message from the base class; activation messages, by contrast, still
  // go on to it.
  if (message == MSG_CONTEXT_MENU) return 0;
  return Application::handleMessage(handle, message, wParam, lParam);
}
