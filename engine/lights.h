#pragma once
// The scene's fixed-function lights and ambient colour, read from
// "lights1.txt" at every device restore. Element i of `lightList` lives in
// device light slot i.

#include <memory>
#include <string>
#include <vector>

#include "engine/timer.h"
#include "platform/graphics.h"

// Every light carries ten timers for whoever animates it.
inline constexpr int LIGHT_TIMER_COUNT = 10;
// A value in "lights1.txt" that keeps the default `initLight` gives.
inline constexpr float LIGHT_KEEP_DEFAULT = 9999.0f;

struct Light {
  platform::Light record;
  Timer timers[LIGHT_TIMER_COUNT];
};

class LightList {
 public:
  // A copy of the prototype goes into the next device slot and is switched
  // on. The device only gets lights it can show: once every slot it has is
  // taken, further lights are ignored (false).
  bool addLight(const platform::Light& prototype, platform::Device* device);
  void update(float dt);
  // Switches off every slot in use and forgets the lights.
  void clear(platform::Device* device);

  std::vector<std::unique_ptr<Light>> lights;
};

extern LightList lightList;

// Zeroes the record, then a white diffuse light of this type at (x, y, z)
// pointing along the normalised position, reaching 1000 units.
void initLight(platform::Light& light, int type, float x, float y, float z);

// The record as the device is given it. A point or spot light with no
// attenuation at all (the default, and what 9999 keeps) lights as constant
// attenuation 1 instead of dividing by zero; a spot cone wider than a half
// angle of 90 degrees is held there; a negative range reaches everywhere.
platform::Light lightForDevice(const platform::Light& light);

// Clears `lightList`, then reads the file (a missing one shows "Error" /
// "lights file not found" and ends the process with exit code 1), adds one
// light per complete record and sets the ambient render state.
void loadLights(const std::string& fileName, platform::Device* device);
