/*
 * Finds which adapters, devices and display modes the program can use and picks the device to
 * start with. buildDeviceList takes the adapters in turn: collectModes gathers modes and formats,
 * each device type is tested against those formats, and modes whose format passed go into the
 * device's list. acceptDevice and findDepthStencilFormat can turn a format down. The outcome is
 * left in adapters, currentAdapter and windowed, which initDevice then reads.
 */
#include "shell/device_list.h"

#include <algorithm>
#include <vector>

#include "shell/application.h"
#include "shell/options.h"

using namespace platform;

// Larger format values come first, then smaller widths, then smaller heights: with equal formats,
// 800 x 600 goes before 1024 x 768. The refresh rate takes no part.
int compareDisplayModes(const DisplayMode& a, const DisplayMode& b) {
  if (a.format != b.format) return a.format > b.format ? -1 : 1;
  if (a.width != b.width) return a.width < b.width ? -1 : 1;
  if (a.height != b.height) return a.height < b.height ? -1 : 1;
  return 0;
}

namespace {

bool isSixteenBit(Format f) { return f == FORMAT_R5G6B5 || f == FORMAT_X1R5G5B5 || f == FORMAT_A1R5G5B5; }

// What the hardware devices of every adapter showed, for the warning when
// only a reference device is left.
struct HardwareSeen {
  bool passedTypeCheck = false;
  bool recordedMode = false;
  bool canRenderWindowed = false;
  bool passedInDesktopFormat = false;
};

// The distinct display modes of an adapter (no smaller than 640 x 400, the
// refresh rate ignored) and their distinct formats, desktop format first,
// both within the collection's room.
void collectModes(GraphicsSystem* system, uint32_t adapter, Format desktopFormat,
                  std::vector<DisplayMode>* modes, std::vector<Format>* formats) {
  // The desktop format has to stay at index 0, because buildDeviceList tests usable[0] to decide
  // on windowed drawing.
  formats->push_back(desktopFormat);
  const uint32_t count = system->getAdapterModeCount(adapter);
  for (uint32_t i = 0; i < count; ++i) {
    DisplayMode mode;
    if (failed(system->enumAdapterModes(adapter, i, &mode))) continue;
    if (mode.width < 640 || mode.height < 400) continue;
    mode.refreshRate = 0;
    const bool known = std::any_of(modes->begin(), modes->end(), [&](const DisplayMode& m) {
      return m.width == mode.width && m.height == mode.height && m.format == mode.format;
    });
    if (known || modes->size() >= MAX_COLLECTED_MODES) continue;
    modes->push_back(mode);
    // When the format list is full the mode is still kept, but buildDeviceList will not find its
    // format and leaves the mode out.
    if (std::find(formats->begin(), formats->end(), mode.format) == formats->end() &&
        formats->size() < MAX_COLLECTED_FORMATS)
      formats->push_back(mode.format);
  }
  std::sort(modes->begin(), modes->end(),
            [](const DisplayMode& a, const DisplayMode& b) { return compareDisplayModes(a, b) < 0; });
}

}  // namespace

Result Application::buildDeviceList() {
  static constexpr DeviceType deviceTypes[] = {DEVICE_HAL, DEVICE_REF};
  HardwareSeen hardware;
  adapterCount = 0;

  const uint32_t systemAdapters = direct3D->getAdapterCount();
  for (uint32_t a = 0; a < systemAdapters && adapterCount < MAX_ADAPTERS; ++a) {
    AdapterInfo& info = adapters[adapterCount];
    info = AdapterInfo{};
    direct3D->getAdapterIdentifier(a, ENUM_NO_WHQL_LEVEL, &info.identifier);
    direct3D->getAdapterDisplayMode(a, &info.desktopMode);

    std::vector<DisplayMode> modes;
    std::vector<Format> formats;
    collectModes(direct3D, a, info.desktopMode.format, &modes, &formats);

    for (DeviceType type : deviceTypes) {
      if (info.deviceCount >= MAX_DEVICES_PER_ADAPTER) break;
      // This is the next free slot, and it counts only once deviceCount goes up; a device that
      // fails or has no modes leaves it to be overwritten.
      DeviceInfo& device = info.devices[info.deviceCount];
      device = DeviceInfo{};
      device.deviceType = type;
      if (failed(direct3D->getDeviceCaps(a, type, &device.caps))) continue;
      const bool hardwareDevice = type == DEVICE_HAL;
      const bool canWindow = (device.caps.caps2 & CAPS2_CAN_RENDER_WINDOWED) != 0;

      std::vector<bool> usable(formats.size(), false);
      std::vector<uint32_t> behaviors(formats.size(), 0);
      std::vector<Format> depthFormats(formats.size(), FORMAT_UNKNOWN);
      for (size_t f = 0; f < formats.size(); ++f) {
        if (failed(direct3D->checkDeviceType(a, type, formats[f], formats[f], false))) continue;
        if (hardwareDevice) {
          hardware.passedTypeCheck = true;
          if (canWindow) {
            hardware.canRenderWindowed = true;
            if (f == 0) hardware.passedInDesktopFormat = true;
          }
        }
        uint32_t behavior = 0;
        bool accepted = false;
        // Tries the behaviors from the most hardware work to the least: pure hardware, hardware,
        // mixed, then software. The first one acceptDevice takes is stored with the modes of this
        // format. A device without hardware transform and lighting goes straight to software.
        if (device.caps.devCaps & DEVCAPS_HW_TRANSFORM_AND_LIGHT) {
          if (device.caps.devCaps & DEVCAPS_PURE_DEVICE) {
            behavior = CREATE_HARDWARE_VERTEXPROCESSING | CREATE_PURE_DEVICE;
            accepted = succeeded(acceptDevice(device.caps, behavior, formats[f]));
          }
          for (uint32_t next : {CREATE_HARDWARE_VERTEXPROCESSING, CREATE_MIXED_VERTEXPROCESSING}) {
            if (accepted) break;
            behavior = next;
            accepted = succeeded(acceptDevice(device.caps, behavior, formats[f]));
          }
        }
        if (!accepted) {
          behavior = CREATE_SOFTWARE_VERTEXPROCESSING;
          accepted = succeeded(acceptDevice(device.caps, behavior, formats[f]));
        }
        if (!accepted) continue;
        if (useDepthBuffer && !findDepthStencilFormat(a, type, formats[f], &depthFormats[f])) continue;
        usable[f] = true;
        behaviors[f] = behavior;
      }

      for (const DisplayMode& mode : modes) {
        const size_t f = std::find(formats.begin(), formats.end(), mode.format) - formats.begin();
        if (f == formats.size() || !usable[f] || device.modeCount >= MAX_MODES_PER_DEVICE) continue;
        device.modes[device.modeCount++] = {mode.width, mode.height, mode.format, behaviors[f], depthFormats[f]};
      }

      // The options' screen size, in a 16-bit format when there is one.
      for (uint32_t m = 0; m < device.modeCount; ++m) {
        const ModeInfo& mode = device.modes[m];
        if (mode.width != static_cast<uint32_t>(options.screenWidth) ||
            mode.height != static_cast<uint32_t>(options.screenHeight))
          continue;
        // A match in another format is only provisional: the search goes on, and later matches
        // replace it until a 16-bit one ends the loop.
        device.currentMode = m;
        if (isSixteenBit(mode.format)) break;
      }

      // A window shares the desktop's format, so the device must both report windowed rendering
      // and have passed the tests above in format 0.
      if (usable[0] && canWindow) {
        device.canWindow = 1;
        device.windowed = 1;
      }
      if (device.modeCount > 0) {
        if (hardwareDevice) hardware.recordedMode = true;
        ++info.deviceCount;
      }
    }
    if (info.deviceCount > 0) ++adapterCount;
  }

  if (adapterCount == 0) return APP_ERR_NO_COMPATIBLE_DEVICES;

  bool picked = false;
  // The first windowed device wins, so HAL comes before the reference device within an adapter,
  // and an earlier adapter before a later one.
  for (uint32_t a = 0; a < adapterCount && !picked; ++a)
    for (uint32_t d = 0; d < adapters[a].deviceCount && !picked; ++d)
      if (adapters[a].devices[d].windowed) {
        adapters[a].currentDevice = d;
        currentAdapter = a;
        windowed = 1;
        picked = true;
      }
  if (!picked) return APP_ERR_NO_WINDOWABLE_DEVICES;

  if (adapters[currentAdapter].devices[adapters[currentAdapter].currentDevice].deviceType == DEVICE_REF) {
    // The chain names the first stage at which the hardware fell short: if HAL devices passed the
    // type check but none recorded a mode, the warning is APP_ERR_HAL_NOT_COMPATIBLE. The starting
    // value remains when all four flags are set.
    Result warning = APP_ERR_NO_HAL_THIS_MODE;
    if (!hardware.passedTypeCheck) warning = APP_ERR_NO_HARDWARE_DEVICE;
    else if (!hardware.recordedMode) warning = APP_ERR_HAL_NOT_COMPATIBLE;
    else if (!hardware.canRenderWindowed) warning = APP_ERR_NO_WINDOWED_HAL;
    else if (!hardware.passedInDesktopFormat) warning = APP_ERR_NO_DESKTOP_HAL;
    showError(warning, ERROR_SWITCHED_TO_REFERENCE);
  }
  return 0;
}

// Takes the first candidate in table order that fits. With the defaults of 16 depth bits and 0
// stencil bits, D16 is tried first and D15S1 is skipped; asking for 8 stencil bits leaves only
// D24S8. On failure out is not written.
bool Application::findDepthStencilFormat(uint32_t adapter, DeviceType type, Format format, Format* out) {
  struct Candidate {
    Format depth;
    int depthBits;
    int stencilBits;
    bool needsNoStencil;
  };
  static constexpr Candidate candidates[] = {
      {FORMAT_D16, 16, 0, true},    {FORMAT_D15S1, 15, 1, false}, {FORMAT_D24X8, 24, 0, true},
      {FORMAT_D24S8, 24, 8, false}, {FORMAT_D24X4S4, 24, 4, false}, {FORMAT_D32, 32, 0, true},
  };
  for (const Candidate& c : candidates) {
    if (minDepthBits > c.depthBits) continue;
    if (c.needsNoStencil ? minStencilBits != 0 : minStencilBits > c.stencilBits) continue;
    // Two separate questions: whether the format works as a depth surface with this display
    // format, and then whether it can be paired with a color buffer of that format.
    if (failed(direct3D->checkDeviceFormat(adapter, type, format, USAGE_DEPTH_STENCIL, RESOURCE_SURFACE, c.depth)))
      continue;
    if (failed(direct3D->checkDepthStencilMatch(adapter, type, format, format, c.depth))) continue;
    *out = c.depth;
    return true;
  }
  return false;
}
