/*
 * Checks that the options survive the trip through their text file of nine numbers, and what is
 * left when the file is missing, damaged or cannot be written. The tests share the global options
 * object, so it is reset before a load; files go to a temporary folder.
 */
#include "shell/options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_paths.h"

namespace {

using testing_support::TempDir;

// In file order: brightness, difficulty, sound volume, music volume, sound on,
// music on, width, height, reserved.
std::vector<int32_t> inFileOrder(const Options& o) {
  return {o.brightness, o.difficulty, o.soundVolume, o.musicVolume, o.soundOn, o.musicOn,
          o.screenWidth, o.screenHeight, o.reserved};
}

// Values are read until one does not parse; that one becomes 0 and the rest keep their defaults.
// For "150,2 60" brightness is 150, the comma makes difficulty 0, which is out of range and
// becomes 1, and 60 is never read. A number too large for 32 bits is held at 2147483647.
TEST(Options, ReadingKeepsDefaultsForWhatTheFileLacks) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    std::vector<int32_t> expected;
  } cases[] = {
      {"missing", nullptr, {255, 1, 100, 100, 1, 1, 800, 600, 1}},
      {"empty", "", {255, 1, 100, 100, 1, 1, 800, 600, 1}},
      {"short", "200 3", {200, 3, 100, 100, 1, 1, 800, 600, 1}},
      {"a letter stops the reading and reads as 0; difficulty 0 becomes 1", "255 x 50",
       {255, 1, 100, 100, 1, 1, 800, 600, 1}},
      {"garbage", "\x01\xff~~", {0, 1, 100, 100, 1, 1, 800, 600, 1}},
      {"any white space separates", "150\n2\t\t60  70\r\n0 1 1024 768 7", {150, 2, 60, 70, 0, 1, 1024, 768, 7}},
      {"a comma is no separator", "150,2 60", {150, 1, 100, 100, 1, 1, 800, 600, 1}},
      {"difficulty above Master", "255 4", {255, 1, 100, 100, 1, 1, 800, 600, 1}},
      {"negative difficulty", "255 -2 90", {255, 1, 90, 100, 1, 1, 800, 600, 1}},
      {"signs and a huge number", "+120 3 -5 99999999999", {120, 3, -5, 2147483647, 1, 1, 800, 600, 1}},
      {"extra values are ignored", "1 2 3 4 5 6 7 8 9 10 11", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.text) dir.write("options.dat", c.text);
    // Without the reset a short file would show the previous case's values in place of the
    // defaults.
    options = {};
    loadOptions((dir / "options.dat").string());
    EXPECT_EQ(inFileOrder(options), c.expected);
    if (!c.text) {
      EXPECT_FALSE(std::filesystem::exists(dir / "options.dat"));
    }
  }
}

TEST(Options, WritingGivesNineValuesInFileOrderAndReadsBack) {
  TempDir dir;
  const std::string path = (dir / "options.dat").string();
  // Nine different values, so two swapped fields cannot go unnoticed.
  options.soundOn = 0;
  options.musicOn = 1;
  options.difficulty = 3;
  options.brightness = 201;
  options.soundVolume = 61;
  options.musicVolume = 72;
  options.screenWidth = 1024;
  options.screenHeight = 768;
  options.reserved = 9;
  saveOptions(path);
  EXPECT_EQ(testing_support::readFileBytes(path), "201 3 61 72 0 1 1024 768 9");
  const Options saved = options;
  options = {};
  loadOptions(path);
  EXPECT_EQ(inFileOrder(options), inFileOrder(saved));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(Options, AFailedWriteLeavesTheOldFile) {
  TempDir dir;
  const std::string path = (dir / "options.dat").string();
  dir.write("options.dat", "180 2 100 100 1 1 640 480 1");
  // The temporary file cannot be made: a folder stands in its place.
  std::filesystem::create_directory(path + ".tmp");
  // Differs from the 180 in the file, so a write that went through would show.
  options.brightness = 100;
  saveOptions(path);
  EXPECT_EQ(testing_support::readFileBytes(path), "180 2 100 100 1 1 640 480 1");
}

}  // namespace
