#pragma once
// What the machine offers: adapters, their hardware and reference devices,
// and for each device the full-screen modes it can run with a vertex
// processing mode and a depth format. Built once by Application::create.

#include <cstdint>

#include "platform/graphics.h"

inline constexpr uint32_t MAX_ADAPTERS = 10;
inline constexpr uint32_t MAX_DEVICES_PER_ADAPTER = 5;
inline constexpr uint32_t MAX_MODES_PER_DEVICE = 150;
// Room of the collection step, per adapter.
inline constexpr uint32_t MAX_COLLECTED_MODES = 100;
inline constexpr uint32_t MAX_COLLECTED_FORMATS = 60;

struct ModeInfo {
  uint32_t width = 0;
  uint32_t height = 0;
  platform::Format format = platform::FORMAT_UNKNOWN;
  uint32_t behavior = 0;  // vertex-processing flags
  platform::Format depthStencilFormat = platform::FORMAT_UNKNOWN;
};

struct DeviceInfo {
  platform::DeviceType deviceType = platform::DEVICE_HAL;
  platform::DeviceCaps caps;
  int canWindow = 0;
  uint32_t modeCount = 0;
  ModeInfo modes[MAX_MODES_PER_DEVICE];
  uint32_t currentMode = 0;
  int windowed = 0;
  uint32_t multiSampleType = platform::MULTISAMPLE_NONE;
};

struct AdapterInfo {
  platform::AdapterIdentifier identifier;
  platform::DisplayMode desktopMode;
  uint32_t deviceCount = 0;
  DeviceInfo devices[MAX_DEVICES_PER_ADAPTER];
  uint32_t currentDevice = 0;
};

// Sort order of display modes: format code descending (so 16-bit formats
// come before 32-bit ones), then width, then height ascending. Negative when
// `a` goes first, as qsort expects.
int compareDisplayModes(const platform::DisplayMode& a, const platform::DisplayMode& b);
