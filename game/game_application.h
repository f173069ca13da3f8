#pragma once
// The game's application: the shell's hooks filled with the game's work.
// Start-up, every game start and every device reset build, restore and tear
// down the game world here; each frame hands over to the game update and
// render or, while a menu is shown, to the menu frame.

#include <cstdint>
#include <string>
#include <vector>

#include "game/hud_texts.h"
#include "shell/application.h"

class GameApplication : public Application {
 public:
  // Titled "Kelvane", with a depth buffer; no menu shown yet.
  GameApplication();

  platform::Result initOnce() override;
  // The game set-up: at start-up and by every game start.
  platform::Result createDeviceResources() override;
  // After the device is made, after every reset, and by every game start.
  platform::Result restoreDeviceResources() override;
  platform::Result invalidateDeviceResources() override;
  // The tear-down: before the device goes, and by every game start.
  platform::Result destroyDeviceResources() override;
  platform::Result shutdown() override;
  platform::Result updateFrame() override;
  platform::Result renderFrame() override;
  intptr_t handleMessage(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                         intptr_t lParam) override;

  // The device's gamma ramp from a brightness level: entry i = i x level.
  void setGamma(uint8_t level);
  // One whole frame of the loading screen, presented at once; nothing
  // without a device.
  void drawLoadingScreen(const std::string& pictureName, float progress);

  // One frame of play, and its two helpers.
  void updateGame();
  // Advances the loose effects by the frame time and deletes those that ended.
  void updateEffects();
  // Debris shows only inside a fixed box of x and height.
  void markVisible();
  // One frame of play drawn, the head-up display included; also polls the
  // pause keys, since the game update does not run while paused.
  void renderGame();
  // The alpha pass: the loose effects facing the camera, then every object's
  // attached effects in the lists' order.
  void renderWorld();
  // The frame while a menu screen is shown.
  void updateMenus();
  void renderMenus();

  // The brightness last given to the gamma ramp.
  uint8_t gammaLevel = 0;
  // Effects volume 0..100: effects play at (soundLevel - 100) x 100
  // hundredths of a decibel.
  uint8_t soundLevel = 0;
  // Music volume 0..100.
  uint8_t musicLevel = 0;

  // The texts the last game render drew, in drawing order; kept so the list
  // is not rebuilt from nothing every frame.
  std::vector<HudText> drawnTexts;

 private:
  void drawTexts(size_t first);
  void setMusicVolume();
  void keepMusicPlaying();
};

extern GameApplication application;

// The projection, white material, stage 0 and scene states of play, which
// every restore sets for a back buffer of that size.
void setPlayRenderStates(platform::Device* device, const platform::SurfaceDesc& backBuffer);

// A brightness option as the gamma level: outside 0..255 it is the default 255.
uint8_t brightnessLevel(int32_t brightness);
// A volume option as a level, held to 0..100.
uint8_t volumeLevel(int32_t volume);
