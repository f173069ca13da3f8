#pragma once
// The game's application: the shell with the game's work in its hooks.

#include <cstdint>

#include "shell/application.h"

class GameApplication : public Application {
 public:
  // Titled "Kelvane", with a depth buffer; no menu shown yet.
  GameApplication();

  // For now only the switch to full screen: a restore that finds the device
  // windowed toggles, and the reset inside runs the restore again.
  platform::Result restoreDeviceResources() override;

  // Advances the loose effects by the frame time and deletes those that ended.
  void updateEffects();
  // The alpha pass: the loose effects facing the camera, then every object's
  // attached effects in the lists' order.
  void renderWorld();

  // The brightness last given to the gamma ramp.
  uint8_t gammaLevel = 0;
  // Effects volume 0..100: effects play at (soundLevel - 100) x 100
  // hundredths of a decibel.
  uint8_t soundLevel = 0;
  // Music volume 0..100.
  uint8_t musicLevel = 0;
};

extern GameApplication application;
