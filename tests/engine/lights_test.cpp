/*
 * Feeds light files to loadLights and checks both ends of the path: the records kept in the global
 * lightList and the lights and ambient colour that reach a recording device. The fixture writes
 * each text to a temporary file first, so the real reading and parsing run. Separate tests cover
 * the corrections made by lightForDevice, the ticking of timers, and the exit when the file is
 * missing.
 */
#include "engine/lights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/headless/headless_platform.h"
#include "tests/support/file_faults.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"

namespace {

using platform::headless::HeadlessPlatform;
using testing_support::RecordingDevice;
using testing_support::TempDir;

// One record of the file, every value behind its label.
std::string lightRecord(int type, const std::string& diffuse, const std::string& position,
                        const std::string& direction, const std::string& range = "500",
                        const std::string& attenuations = "1 0 0", const std::string& cone = "0.5 1.0") {
  // Both strings must hold all their numbers: the scan results are not checked, and a float left
  // unread would be printed uninitialised.
  float a0, a1, a2, theta, phi;
  std::sscanf(attenuations.c_str(), "%f %f %f", &a0, &a1, &a2);
  std::sscanf(cone.c_str(), "%f %f", &theta, &phi);
  char text[512];
  // The text ends right after phi's value with no line break, so callers add their own separator
  // between records. TruncatedOrGarbledRecordIsNotAdded counts on that ending.
  std::snprintf(text, sizeof text,
                "Type %d\nDiffuse %s\nSpecular 0.5 0.25 0.125 1\nAmbient 0.1 0.2 0.3 1\nPosition %s\n"
                "Direction %s\nRange %s\nFalloff 1\nAtt0 %g\nAtt1 %g\nAtt2 %g\nTheta %g\nPhi %g",
                type, diffuse.c_str(), position.c_str(), direction.c_str(), range.c_str(), a0, a1, a2, theta, phi);
  return text;
}

// Each test loads text through a file and looks at the result in lightList and on the device. The
// list is global, so it outlives the fixture and has to be emptied between tests.
class LightsFile : public ::testing::Test {
 protected:
  // Runs while the device member still exists, since clear() needs it to switch the lights off.
  void TearDown() override { lightList.clear(device.get()); }

  // Writes the same path every time, so a test can call it repeatedly; a later load replaces the
  // lights of the earlier one.
  void load(const std::string& text) {
    dir.write("lights1.txt", text);
    loadLights((dir / "lights1.txt").string(), device.get());
  }
  uint32_t ambient() {
    uint32_t value = 0;
    device->getRenderState(platform::RS_AMBIENT, &value);
    return value;
  }
  // at() throws for a slot that was not set, so a missing light fails the test instead of reading
  // a stray record.
  const platform::Light& deviceLight(uint32_t slot) { return device->state.lights.at(slot); }

  HeadlessPlatform services;
  RecordingDevice device;
  TempDir dir;
};

TEST_F(LightsFile, AmbientValueAloneGivesNoLights) {
  struct Case {
    const char* text;
    uint32_t ambient;
  };
  // The prefix gives the base: 0x00404040, 4210752 and 020040100 are one number. 0xFF102030 is
  // above 0x7FFFFFFF, so the value has to be read as unsigned or in a wider type.
  const Case cases[] = {
      {"Ambient 0x00404040", 0x00404040},
      {"Ambient 4210752", 0x00404040},
      {"Ambient 020040100", 0x00404040},  // octal
      {"Ambient 0xFF102030\n", 0xFF102030},
      {"Ambient", 0},  // cut off before the value: black
      {"Ambient zz", 0},
  };
  for (const Case& c : cases) {
    load(c.text);
    EXPECT_EQ(ambient(), c.ambient) << c.text;
    EXPECT_TRUE(lightList.lights.empty()) << c.text;
    EXPECT_TRUE(device->state.enabledLights.empty()) << c.text;
  }
}

TEST_F(LightsFile, RecordsBecomeDeviceLightsInOrder) {
  // Type 3 comes before type 2 so that the slots can only match if they follow the file's order
  // and not the type number.
  load("Ambient 0x101010\n" + lightRecord(3, "0.9 0.8 0.7 0.5", "0 100 0", "0 -1 0") + "\n" +
       lightRecord(2, "1 0 0 1", "10 20 30", "0 0 1", "750", "0.5 0.01 0.001", "0.4 0.8") + "\n");
  ASSERT_EQ(lightList.lights.size(), 2u);
  EXPECT_EQ(device->state.enabledLights.size(), 2u);

  const platform::Light& sun = deviceLight(0);
  EXPECT_EQ(sun.type, platform::LIGHT_DIRECTIONAL);
  EXPECT_FLOAT_EQ(sun.diffuse.r, 0.9f);
  EXPECT_FLOAT_EQ(sun.diffuse.b, 0.7f);
  EXPECT_FLOAT_EQ(sun.diffuse.a, 0.0f);  // the file's alpha is not used
  EXPECT_FLOAT_EQ(sun.specular.g, 0.25f);
  EXPECT_FLOAT_EQ(sun.specular.a, 0.0f);
  EXPECT_FLOAT_EQ(sun.ambient.b, 0.3f);
  EXPECT_FLOAT_EQ(sun.direction.y, -1.0f);
  EXPECT_FLOAT_EQ(sun.falloff, 0.0f);  // read and not used

  const platform::Light& spot = deviceLight(1);
  EXPECT_EQ(spot.type, platform::LIGHT_SPOT);
  EXPECT_FLOAT_EQ(spot.position.z, 30.0f);
  EXPECT_FLOAT_EQ(spot.range, 750.0f);
  EXPECT_FLOAT_EQ(spot.attenuation0, 0.5f);
  EXPECT_FLOAT_EQ(spot.attenuation1, 0.01f);
  EXPECT_FLOAT_EQ(spot.attenuation2, 0.001f);
  EXPECT_FLOAT_EQ(spot.theta, 0.4f);
  EXPECT_FLOAT_EQ(spot.phi, 0.8f);
  EXPECT_EQ(ambient(), 0x101010u);
}

TEST_F(LightsFile, NinesKeepTheDefaults) {
  // 9999 in a field means "not given". Range then stays 1000 and theta 0, while the direction is
  // taken from the position: (0, 100, 0) divided by its length 100 is (0, 1, 0).
  load("Ambient 0\n" + lightRecord(1, "9999 9999 9999 9999", "0 100 0", "9999 9999 9999", "9999",
                                   "9999 9999 9999", "9999 9999"));
  ASSERT_EQ(lightList.lights.size(), 1u);
  const platform::Light& l = lightList.lights[0]->record;
  EXPECT_FLOAT_EQ(l.diffuse.r, 1.0f);
  EXPECT_FLOAT_EQ(l.diffuse.g, 1.0f);
  EXPECT_FLOAT_EQ(l.diffuse.b, 1.0f);
  EXPECT_FLOAT_EQ(l.direction.x, 0.0f);
  EXPECT_FLOAT_EQ(l.direction.y, 1.0f);
  EXPECT_FLOAT_EQ(l.range, 1000.0f);
  EXPECT_FLOAT_EQ(l.theta, 0.0f);
  // No attenuation at all reaches the device as constant attenuation 1.
  EXPECT_FLOAT_EQ(l.attenuation0, 1.0f);
  EXPECT_FLOAT_EQ(deviceLight(0).attenuation0, 1.0f);
}

TEST_F(LightsFile, DirectionIsTestedOnItsXAlone) {
  // Only x is 9999: the whole direction stays the normalised position.
  load("A 1 " + lightRecord(1, "1 1 1 1", "3 0 4", "9999 5 5"));
  ASSERT_EQ(lightList.lights.size(), 1u);
  // (3, 0, 4) has length 5, which gives 0.6 and 0.8; the two fives written in the file are
  // dropped. The label "A" in place of "Ambient" shows that the word itself is not checked.
  EXPECT_FLOAT_EQ(lightList.lights[0]->record.direction.x, 0.6f);
  EXPECT_FLOAT_EQ(lightList.lights[0]->record.direction.z, 0.8f);
  // Only y is 9999: the whole direction is taken as written.
  load("A 1 " + lightRecord(1, "1 1 1 1", "3 0 4", "0 9999 1"));
  // A direction that is taken from the file is not normalised either, so y stays 9999.
  EXPECT_FLOAT_EQ(lightList.lights[0]->record.direction.y, 9999.0f);
}

TEST_F(LightsFile, TruncatedOrGarbledRecordIsNotAdded) {
  // The last 6 characters of this text are a line break and "Phi 1", so the case that cuts 6 off
  // ends after theta's value.
  const std::string full = lightRecord(1, "1 1 1 1", "0 0 0", "0 0 1");
  struct Case {
    std::string tail;
    size_t lights;
    const char* said;  // the line on standard error after "Kelvane: <path>: "; empty: none
  };
  const std::string cut = "ends part way through a light after 1 light; the lights before it are used\n";
  const std::string garbled = "holds a value that is not a number after 1 light; the lights before it are used\n";
  // The case with a zero byte passes its length, because a string made from the bare literal would
  // stop at that byte. The length of 24 also takes in the literal's closing zero.
  const Case cases[] = {
      {"", 1, ""},
      {"\n\n  \n", 1, ""},                                          // trailing blank lines
      {"\n" + full.substr(0, full.size() - 6), 1, cut.c_str()},     // second record cut before phi's value
      {"\nType", 1, cut.c_str()},                                   // a lone label
      {"\nType 1 Diffuse 1 x 1 1", 1, garbled.c_str()},             // a value that cannot be read
      {std::string("\nType 1\0Diffuse 1 1 1 1", 24), 1, cut.c_str()},  // a zero byte inside the file
      {"\n\xff\xfe 1e999999 -nan 0x", 1, garbled.c_str()},          // bytes of another file
      {"\n" + full, 2, ""},
  };
  for (const Case& c : cases) {
    // One whole record always precedes the tail, so a bad tail must cost neither that light nor
    // the ambient value already read.
    const std::string said = testing_support::reportsOf([&] { load("Ambient 7\n" + full + c.tail); });
    EXPECT_EQ(lightList.lights.size(), c.lights) << c.tail;
    EXPECT_EQ(ambient(), 7u) << c.tail;
    EXPECT_EQ(said, *c.said ? "Kelvane: " + (dir / "lights1.txt").string() + ": " + c.said : "") << c.tail;
  }
}

TEST_F(LightsFile, MoreLightsThanTheDeviceHasAreIgnored) {
  std::string text = "Ambient 0\n";
  // Position x carries the record's number, which shows below that the first eight are kept: slot
  // 7 holds x = 7.
  for (int i = 0; i < 12; ++i) text += lightRecord(1, "1 1 1 1", std::to_string(i) + " 0 0", "0 0 1") + "\n";
  load(text);
  EXPECT_EQ(lightList.lights.size(), 8u);
  EXPECT_EQ(device->state.enabledLights.size(), 8u);
  EXPECT_FLOAT_EQ(lightList.lights[7]->record.position.x, 7.0f);
}

TEST_F(LightsFile, ReloadingReplacesTheLights) {
  // The two records are parted by a space alone; any white space separates values.
  load("A 0 " + lightRecord(1, "1 1 1 1", "0 0 0", "0 0 1") + " " + lightRecord(1, "1 1 1 1", "0 0 0", "0 0 1"));
  EXPECT_EQ(device->state.enabledLights.size(), 2u);
  load("A 0 " + lightRecord(1, "1 1 1 1", "0 0 0", "0 0 1"));
  EXPECT_EQ(lightList.lights.size(), 1u);
  // The second slot of the earlier load must be switched off on the device, not just dropped from
  // the list.
  EXPECT_EQ(device->state.enabledLights.size(), 1u);
}

TEST(LightForDevice, KeepsTheRendererAwayFromImpossibleValues) {
  platform::Light spot;
  // The attenuations are left as initLight sets them. All three at zero would divide by zero in
  // the lighting formula, hence the constant 1 expected below.
  initLight(spot, platform::LIGHT_SPOT, 0, 10, 0);
  spot.phi = 4.0f;
  spot.range = -5;
  const platform::Light sent = lightForDevice(spot);
  EXPECT_FLOAT_EQ(sent.attenuation0, 1.0f);
  // A cone angle of 4 is wider than pi and is cut down to it; the negative range becomes a very
  // large one.
  EXPECT_NEAR(sent.phi, 3.14159265f, 1e-6f);
  EXPECT_GT(sent.range, 1e18f);

  // Copied from spot, not from sent, so that attenuation0 is still the uncorrected 0.
  platform::Light lit = spot;
  lit.attenuation2 = 0.01f;
  lit.phi = 1.0f;
  EXPECT_FLOAT_EQ(lightForDevice(lit).attenuation0, 0.0f);  // a real attenuation stays as written
  EXPECT_FLOAT_EQ(lightForDevice(lit).phi, 1.0f);
}

TEST(LightList, UpdateTicksEveryTimerOfEveryLight) {
  // Uses a list of its own, so the global lightList plays no part here.
  HeadlessPlatform services;
  RecordingDevice device;
  LightList list;
  platform::Light l;
  initLight(l, platform::LIGHT_POINT, 0, 0, 0);
  list.addLight(l, device.get());
  list.addLight(l, device.get());
  for (auto& light : list.lights)
    for (Timer& t : light->timers) t.set(1.0f, 0);
  list.update(0.25f);
  for (auto& light : list.lights)
    for (Timer& t : light->timers) EXPECT_FLOAT_EQ(t.remaining, 0.75f);
  // The list is local and has no fixture to empty it, so its lights are taken off the device here.
  list.clear(device.get());
  EXPECT_TRUE(device->state.enabledLights.empty());
}

TEST(LightsFileDeathTest, MissingFileShowsTheBoxAndEndsWithCodeOne) {
  HeadlessPlatform services;
  // The exit happens in a child process, whose recorded boxes the parent cannot see. Printing the
  // box to standard error lets EXPECT_EXIT match its text.
  services.system.onMessageBox = [](const platform::headless::RecordedMessageBox& box) {
    std::fprintf(stderr, "box [%s] [%s]\n", box.caption.c_str(), box.text.c_str());
  };
  RecordingDevice device;
  TempDir dir;
  EXPECT_EXIT(loadLights((dir / "lights1.txt").string(), device.get()), testing::ExitedWithCode(1),
              "box \\[Error\\] \\[lights file not found\\]");
}

}  // namespace
