/*
 * Checks how the list of adapters, devices and modes is built and which entry is then picked as
 * current. Tests shape what the headless adapters report, call build() and read back its result
 * code, the application's tables and the message boxes; the depth format search is called directly
 * instead. The first device type of an adapter is the hardware device and the second the reference
 * device, so spoiling the first shows the fallback to the second. build() makes a new graphics
 * system each time and releases none, so a test that builds again releases the old one first.
 */
#include "shell/device_list.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/shell/test_application.h"

namespace {

using namespace platform;
using platform::headless::HeadlessAdapter;
using platform::headless::HeadlessDeviceType;

// An application whose device test refuses the listed vertex-processing
// choices (for the listed device type and format, when given).
class ChoosyApplication : public HookedApplication {
 public:
  using HookedApplication::HookedApplication;
  // Holds whole behavior values, not single bits: with the pure-and-hardware combination in the
  // set, plain hardware processing is still accepted.
  std::set<uint32_t> refused;
  DeviceType refusedType = DEVICE_HAL;
  Format refusedFormat = FORMAT_UNKNOWN;  // unknown: every format
  // A refusal needs both a match and a listed value. By default refusedType limits it to the
  // hardware device, so the reference device stays available whatever the set holds.
  Result acceptDevice(const DeviceCaps& caps, uint32_t behavior, Format format) override {
    const bool matches = caps.deviceType == refusedType && (refusedFormat == FORMAT_UNKNOWN || format == refusedFormat);
    return matches && refused.count(behavior) ? RESULT_FAIL : 0;
  }
};

class DeviceListTest : public ShellTest {
 public:
  // The application is owned by app; chooser is taken before the move and stays valid because
  // moving a unique_ptr does not move the object. It dangles once app is replaced.
  DeviceListTest() {
    auto choosy = std::make_unique<ChoosyApplication>(platform.log);
    chooser = choosy.get();
    app = std::move(choosy);
  }
  // These look the adapter up afresh on each call because tests replace the adapters vector, which
  // would leave a kept reference dangling.
  HeadlessAdapter& adapter() { return platform.graphics.adapters[0]; }
  HeadlessDeviceType& hal() { return adapter().deviceTypes[0]; }
  HeadlessDeviceType& ref() { return adapter().deviceTypes[1]; }
  Result build() {
    app->direct3D = services().graphics->createGraphicsSystem(120);
    return app->buildDeviceList();
  }
  // Follows the two indexes that buildDeviceList leaves behind; the tests call it only after a
  // build that returned 0.
  const DeviceInfo& picked() { return app->adapters[app->currentAdapter].devices[app->adapters[app->currentAdapter].currentDevice]; }
  const ModeInfo& pickedMode() { return picked().modes[picked().currentMode]; }

  ChoosyApplication* chooser;
};

// The last case tells list order from input order: 640 by 480 is given last but expected, because
// the list is sorted before its first entry is taken. The refresh rate in expected is not
// compared.
TEST_F(DeviceListTest, FullScreenModeChoice) {
  struct Case {
    const char* name;
    int width, height;
    std::vector<DisplayMode> modes;
    DisplayMode expected;
  } cases[] = {
      {"16-bit mode of the options' size preferred",
       1024, 768,
       {{1024, 768, 60, FORMAT_X8R8G8B8}, {1024, 768, 60, FORMAT_R5G6B5}, {800, 600, 60, FORMAT_X8R8G8B8}},
       {1024, 768, 0, FORMAT_R5G6B5}},
      {"only 32-bit modes of that size: the last in list order",
       1024, 768,
       {{1024, 768, 60, FORMAT_X8R8G8B8}, {1024, 768, 60, FORMAT_A8R8G8B8}, {640, 480, 60, FORMAT_R5G6B5}},
       {1024, 768, 0, FORMAT_A8R8G8B8}},
      {"no mode of that size: the first of the list",
       1280, 1024,
       {{1024, 768, 60, FORMAT_X8R8G8B8}, {800, 600, 60, FORMAT_R5G6B5}, {640, 480, 60, FORMAT_R5G6B5}},
       {640, 480, 0, FORMAT_R5G6B5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    adapter().modes = c.modes;
    hal().displayFormats = {FORMAT_X8R8G8B8, FORMAT_A8R8G8B8, FORMAT_R5G6B5};
    if (app->direct3D) app->direct3D->release();
    ASSERT_EQ(build(), 0);
    EXPECT_EQ(pickedMode().width, c.expected.width);
    EXPECT_EQ(pickedMode().height, c.expected.height);
    EXPECT_EQ(pickedMode().format, c.expected.format);
  }
}

// Of the seven modes, 512 by 384 and 640 by 350 are dropped for their size while 640 by 400 stays,
// and the two 800 by 600 entries differ only in refresh rate and become one. The four left are
// ordered by format first, then by size.
TEST_F(DeviceListTest, ModesAreFilteredDeduplicatedAndSorted) {
  adapter().modes = {{640, 480, 60, FORMAT_X8R8G8B8}, {512, 384, 60, FORMAT_R5G6B5}, {640, 350, 70, FORMAT_R5G6B5},
                     {800, 600, 60, FORMAT_R5G6B5},   {800, 600, 75, FORMAT_R5G6B5}, {640, 480, 60, FORMAT_R5G6B5},
                     {640, 400, 60, FORMAT_X8R8G8B8}};
  ASSERT_EQ(build(), 0);
  const DeviceInfo& device = picked();
  std::vector<std::tuple<uint32_t, uint32_t, Format>> listed;
  for (uint32_t i = 0; i < device.modeCount; ++i)
    listed.emplace_back(device.modes[i].width, device.modes[i].height, device.modes[i].format);
  EXPECT_EQ(listed, (std::vector<std::tuple<uint32_t, uint32_t, Format>>{{640, 480, FORMAT_R5G6B5},
                                                                        {800, 600, FORMAT_R5G6B5},
                                                                        {640, 400, FORMAT_X8R8G8B8},
                                                                        {640, 480, FORMAT_X8R8G8B8}}));
  EXPECT_EQ(compareDisplayModes({640, 480, 0, FORMAT_R5G6B5}, {640, 480, 85, FORMAT_R5G6B5}), 0);
}

// The first usable format wins, not the deepest: with D16 and D32 both supported D16 is expected,
// and once D16 fails the match check D24X8 follows.
TEST_F(DeviceListTest, DepthFormatChoice) {
  struct Case {
    std::vector<Format> supported;
    std::vector<Format> unmatched;
    Format expected;  // unknown: no usable mode
  } cases[] = {
      {{FORMAT_D16, FORMAT_D32}, {}, FORMAT_D16},
      {{FORMAT_D15S1, FORMAT_D24S8, FORMAT_D32}, {}, FORMAT_D24S8},  // D15S1 has too few depth bits
      {{FORMAT_D16, FORMAT_D24X8}, {FORMAT_D16}, FORMAT_D24X8},      // D16 fails the match check
      {{FORMAT_D24X4S4}, {}, FORMAT_D24X4S4},
      {{FORMAT_D15S1}, {}, FORMAT_UNKNOWN},
  };
  for (const auto& c : cases) {
    Format found = FORMAT_UNKNOWN;
    hal().depthFormats = c.supported;
    hal().unmatchedDepthFormats = c.unmatched;
    app->direct3D = services().graphics->createGraphicsSystem(120);
    const bool ok = app->findDepthStencilFormat(0, DEVICE_HAL, FORMAT_X8R8G8B8, &found);
    EXPECT_EQ(ok, c.expected != FORMAT_UNKNOWN);
    EXPECT_EQ(found, c.expected);
    app->direct3D->release();
    app->direct3D = nullptr;
  }
}

// The order of preference is pure, hardware, mixed, software, each taken when those before it are
// refused. Without hardware transform the first three are passed over, and without the pure
// capability only the first.
TEST_F(DeviceListTest, VertexProcessingChoice) {
  const uint32_t pure = CREATE_HARDWARE_VERTEXPROCESSING | CREATE_PURE_DEVICE;
  struct Case {
    const char* name;
    uint32_t devCaps;
    std::set<uint32_t> refused;
    uint32_t expected;  // 0: the device is not listed
  } cases[] = {
      {"pure device", DEVCAPS_HW_TRANSFORM_AND_LIGHT | DEVCAPS_PURE_DEVICE, {}, pure},
      {"hardware transform without pure", DEVCAPS_HW_TRANSFORM_AND_LIGHT, {}, CREATE_HARDWARE_VERTEXPROCESSING},
      {"pure refused", DEVCAPS_HW_TRANSFORM_AND_LIGHT | DEVCAPS_PURE_DEVICE, {pure}, CREATE_HARDWARE_VERTEXPROCESSING},
      {"hardware refused: mixed", DEVCAPS_HW_TRANSFORM_AND_LIGHT | DEVCAPS_PURE_DEVICE,
       {pure, CREATE_HARDWARE_VERTEXPROCESSING}, CREATE_MIXED_VERTEXPROCESSING},
      {"all hardware refused: software", DEVCAPS_HW_TRANSFORM_AND_LIGHT,
       {CREATE_HARDWARE_VERTEXPROCESSING, CREATE_MIXED_VERTEXPROCESSING}, CREATE_SOFTWARE_VERTEXPROCESSING},
      {"no hardware transform", 0, {}, CREATE_SOFTWARE_VERTEXPROCESSING},
      {"everything refused", DEVCAPS_HW_TRANSFORM_AND_LIGHT,
       {CREATE_HARDWARE_VERTEXPROCESSING, CREATE_MIXED_VERTEXPROCESSING, CREATE_SOFTWARE_VERTEXPROCESSING}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hal().caps.devCaps = c.devCaps;
    chooser->refused = c.refused;
    if (app->direct3D) app->direct3D->release();
    platform.system.messageBoxes.clear();
    // Building succeeds even when every choice is refused, since the refusal does not cover the
    // reference device; that one then moves up to index 0.
    ASSERT_EQ(build(), 0);
    const DeviceInfo& first = app->adapters[0].devices[0];
    if (c.expected) {
      EXPECT_EQ(first.deviceType, DEVICE_HAL);
      EXPECT_EQ(first.modes[0].behavior, c.expected);
    } else {
      EXPECT_EQ(first.deviceType, DEVICE_REF);  // the hardware device was never listed
    }
  }
}

// Each script spoils the hardware device in a different way and leaves the reference device whole,
// so the pick is the same and only the warning tells the cases apart.
TEST_F(DeviceListTest, ReferenceDeviceWarnings) {
  struct Case {
    const char* name;
    void (*script)(DeviceListTest&);
    Result warning;
  } cases[] = {
      {"no hardware device passes the type check", [](DeviceListTest& t) { t.hal().displayFormats.clear(); },
       APP_ERR_NO_HARDWARE_DEVICE},
      {"hardware device without a mode", [](DeviceListTest& t) { t.hal().depthFormats.clear(); },
       APP_ERR_HAL_NOT_COMPATIBLE},
      {"hardware device cannot render windowed", [](DeviceListTest& t) { t.hal().caps.caps2 = 0; },
       APP_ERR_NO_WINDOWED_HAL},
      {"hardware device fails in the desktop format",
       [](DeviceListTest& t) { t.hal().displayFormats = {FORMAT_R5G6B5}; }, APP_ERR_NO_DESKTOP_HAL},
      {"hardware device refused in the desktop format",
       [](DeviceListTest& t) {
         t.chooser->refused = {0x50, 0x40, 0x80, 0x20};
         t.chooser->refusedFormat = FORMAT_X8R8G8B8;
       },
       APP_ERR_NO_HAL_THIS_MODE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new standard adapter undoes what the previous script changed; the chooser's fields belong
    // to the application and have to be cleared separately.
    platform.graphics.adapters = {platform::headless::standardAdapter()};
    chooser->refused.clear();
    chooser->refusedFormat = FORMAT_UNKNOWN;
    c.script(*this);
    platform.system.messageBoxes.clear();
    if (app->direct3D) app->direct3D->release();
    ASSERT_EQ(build(), 0);
    EXPECT_EQ(picked().deviceType, DEVICE_REF);
    ASSERT_EQ(platform.system.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.system.messageBoxes[0].icon, MESSAGE_BOX_WARNING);
    // Shows the expected warning as a second box, so the texts are compared without being spelled
    // out here. The size check above must come first, or index 1 might not be this box.
    app->showError(c.warning, ERROR_SWITCHED_TO_REFERENCE);  // the box this warning gives
    EXPECT_EQ(platform.system.messageBoxes[0].text, platform.system.messageBoxes[1].text);
  }
}

TEST_F(DeviceListTest, NoUsableOrNoWindowedDevice) {
  hal().depthFormats.clear();
  ref().depthFormats.clear();
  EXPECT_EQ(build(), APP_ERR_NO_COMPATIBLE_DEVICES);
  app->direct3D->release();
  platform.graphics.adapters = {platform::headless::standardAdapter()};
  hal().caps.caps2 = 0;
  ref().caps.caps2 = 0;
  EXPECT_EQ(build(), APP_ERR_NO_WINDOWABLE_DEVICES);
  // Both failures reach the caller as codes, with no box shown while building.
  EXPECT_TRUE(platform.system.messageBoxes.empty());
}

TEST_F(DeviceListTest, LimitsOfTheTableAndTheCollection) {
  // Twelve adapters: the table keeps ten.
  platform.graphics.adapters.assign(12, platform::headless::standardAdapter());
  // The first has 130 distinct modes in one format, the second 70 formats.
  auto& many = platform.graphics.adapters[0];
  many.modes.clear();
  for (uint32_t i = 0; i < 130; ++i) many.modes.push_back({640 + i, 480, 60, FORMAT_X8R8G8B8});
  auto& formats = platform.graphics.adapters[1];
  formats.modes = {{640, 480, 60, FORMAT_X8R8G8B8}};
  for (uint32_t i = 0; i < 70; ++i) {
    const Format f = static_cast<Format>(200 + i);
    formats.modes.push_back({800, 600, 60, f});
    // Every device type has to accept the made-up format, or its mode would be filtered out and
    // the limit never reached.
    for (auto& type : formats.deviceTypes) type.displayFormats.push_back(f);
  }
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(app->adapterCount, MAX_ADAPTERS);
  EXPECT_EQ(app->adapters[0].devices[0].modeCount, MAX_COLLECTED_MODES);
  // Widths run from 640 upward, so 640 + 99 = 739 at index 99 shows that the first modes are kept
  // and the later ones dropped.
  EXPECT_EQ(app->adapters[0].devices[0].modes[99].width, 739u);
  // The desktop format and 59 more: one mode each.
  EXPECT_EQ(app->adapters[1].devices[0].modeCount, MAX_COLLECTED_FORMATS);
}

}  // namespace
