/*
 * Checks how the settings file is read, repaired, reported and written, using a temporary folder
 * for nearly every case. loadOptions and saveOptions work on the global options, so tests fill or
 * reset it before a call whose resulting values they compare. Text written to the error report is
 * gathered by reportsOf and compared with the expected wording. Values are compared as a list in
 * file order.
 */
#include "shell/options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/file_faults.h"
#include "tests/support/test_paths.h"

namespace {

using testing_support::reportsOf;
using testing_support::TempDir;

// In file order: brightness, difficulty, sound volume, music volume, sound on,
// music on, width, height, reserved.
std::vector<int32_t> inFileOrder(const Options& o) {
  // Naming each field keeps the expected lists independent of the order in which Options declares
  // its members.
  return {o.brightness, o.difficulty, o.soundVolume, o.musicVolume, o.soundOn, o.musicOn,
          o.screenWidth, o.screenHeight, o.reserved};
}

// Out-of-range values are not all treated alike. Brightness and difficulty fall back to their
// defaults, so brightness 99 becomes 255 and difficulty 4 becomes 1, while volumes move to the
// nearest end of 50..100, so 3 becomes 50 and 101 becomes 100. The sound and music switches turn
// any non-zero value into 1, even -6. Width, height and the reserved value pass through as read.
TEST(Options, ReadingKeepsDefaultsForWhatTheFileLacks) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    // Traced for "255 x 50": brightness is 255, reading stops at x, and the 50 never reaches the
    // sound volume, which stays 100.
    std::vector<int32_t> expected;
  } cases[] = {
      {"missing", nullptr, {255, 1, 100, 100, 1, 1, 800, 600, 1}},
      {"empty", "", {255, 1, 100, 100, 1, 1, 800, 600, 1}},
      {"short", "200 3", {200, 3, 100, 100, 1, 1, 800, 600, 1}},
      {"a letter stops the reading and reads as 0; difficulty 0 becomes 1", "255 x 50",
       {255, 1, 100, 100, 1, 1, 800, 600, 1}},
      {"garbage keeps every default (brightness 0 would be a black screen)", "\x01\xff~~",
       {255, 1, 100, 100, 1, 1, 800, 600, 1}},
      {"not a number from the start", "x", {255, 1, 100, 100, 1, 1, 800, 600, 1}},
      {"a value that is not a number keeps its default", "180 2 70 ? 0 0", {180, 2, 70, 100, 1, 1, 800, 600, 1}},
      {"any white space separates", "150\n2\t\t60  70\r\n0 1 1024 768 7", {150, 2, 60, 70, 0, 1, 1024, 768, 7}},
      {"a comma is no separator", "150,2 60", {150, 1, 100, 100, 1, 1, 800, 600, 1}},
      {"difficulty above Master", "255 4", {255, 1, 100, 100, 1, 1, 800, 600, 1}},
      {"negative difficulty", "255 -2 90", {255, 1, 90, 100, 1, 1, 800, 600, 1}},
      {"signs and a huge number", "+120 3 -5 99999999999", {120, 3, 50, 100, 1, 1, 800, 600, 1}},
      {"extra values are ignored; values are held to what the options screen sets",
       "1 2 3 4 5 -6 7 8 9 10 11", {255, 2, 50, 50, 1, 1, 7, 8, 9}},
      {"the ends of the ranges stay", "100 3 50 100 0 1 640 480 0", {100, 3, 50, 100, 0, 1, 640, 480, 0}},
      {"above the ranges", "256 1 101 2147483647 1 1 800 600 1", {255, 1, 100, 100, 1, 1, 800, 600, 1}},
      {"below the brightness range", "99 1 100 100 1 1 800 600 1", {255, 1, 100, 100, 1, 1, 800, 600, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.text) dir.write("options.dat", c.text);
    // The global outlives each row; without the reset, values from one row could show up as
    // another's defaults.
    options = {};
    loadOptions((dir / "options.dat").string());
    EXPECT_EQ(inFileOrder(options), c.expected);
    // Reading a missing file must not create one.
    if (!c.text) {
      EXPECT_FALSE(std::filesystem::exists(dir / "options.dat"));
    }
  }
}

TEST(Options, WritingGivesNineValuesInFileOrderAndReadsBack) {
  TempDir dir;
  const std::string path = (dir / "options.dat").string();
  // The values lie inside the accepted ranges, so loading does not alter them, and they differ
  // from one another, so two swapped fields would show in the text.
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
  // The copy is needed because options is cleared and reloaded before the comparison.
  const Options saved = options;
  options = {};
  loadOptions(path);
  EXPECT_EQ(inFileOrder(options), inFileOrder(saved));
  // One entry in the folder means that saving left no temporary file beside the settings.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Options, AnythingButAReadableFileReadsAsMissing) {
  TempDir dir;
  std::filesystem::create_directory(dir / "options.dat");
  options = {};
  std::string said = reportsOf([&] { loadOptions((dir / "options.dat").string()); });
  EXPECT_EQ(inFileOrder(options), (std::vector<int32_t>{255, 1, 100, 100, 1, 1, 800, 600, 1}));
  EXPECT_EQ(said, "Kelvane: " + (dir / "options.dat").string() +
                      ": is a folder, not a file; every setting keeps its default\n");
  options = {};
  // This path exists and opens but yields no bytes, so it takes a different way to the defaults
  // than the folder above.
  loadOptions("/dev/null");
  EXPECT_EQ(options.brightness, 255);
}

// One line carries all the complaints. For "200 9 100 40" the count of 4 comes first, then the
// skill level and music volume that were replaced, in file order.
TEST(Options, AFileNotAsTheGameWritesItIsReportedInOneLine) {
  struct Case {
    const char* text;  // null: no file
    const char* said;  // after "Kelvane: <path>: "; empty: nothing
  } cases[] = {
      {nullptr, ""},
      {"255 1 100 100 1 1 800 600 1", ""},
      {"x", "is not as the game writes it; brightness is not a number, it and the settings after it keep their "
            "defaults\n"},
      {"", "is not as the game writes it; it holds 0 of its 9 settings, the rest keep their defaults\n"},
      {"0 1 100 100 1 1 800 600 1",
       "is not as the game writes it; brightness 0 outside 100..255 is taken as 255\n"},
      {"200 9 100 40",
       "is not as the game writes it; it holds 4 of its 9 settings, the rest keep their defaults, skill level 9 "
       "outside 1..3 is taken as 1, music volume 40 outside 50..100 is taken as 50\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = (dir / "options.dat").string();
    if (c.text) dir.write("options.dat", c.text);
    const std::string said = reportsOf([&] { loadOptions(path); });
    // An empty expectation means no output at all, not even the program name and path.
    EXPECT_EQ(said, *c.said ? "Kelvane: " + path + ": " + c.said : "") << (c.text ? c.text : "(no file)");
  }
}

TEST(Options, AFailedWriteLeavesTheOldFileAndSaysWhy) {
  TempDir dir;
  const std::string path = (dir / "options.dat").string();
  dir.write("options.dat", "180 2 100 100 1 1 640 480 1");
  // Differs from the 180 in the file, so an overwritten file could not pass for the old one.
  options.brightness = 100;
  std::string said;
  {
    // Nine values and eight spaces take at least 17 bytes, so a limit of 8 stops the write. The
    // inner scope lifts the limit before the checks and the second save, which has to fail for
    // another reason.
    testing_support::FileSizeLimit fullDisk(8);
    said = reportsOf([&] { saveOptions(path); });
  }
  EXPECT_EQ(testing_support::readFileBytes(path), "180 2 100 100 1 1 640 480 1");
  EXPECT_EQ(said, "Kelvane: " + path +
                      ": cannot be written (File too large); the settings hold for this run only, the file keeps "
                      "what it held\n");
  // The failed attempt must not leave a partial file behind either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  // A folder in the file's place stays, and the write says so.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  said = reportsOf([&] { saveOptions(path); });
  EXPECT_TRUE(std::filesystem::is_directory(path));
  // Only the part with the file name and the cause is matched here; the full wording is checked
  // above.
  EXPECT_NE(said.find("options.dat: cannot be written (Is a directory)"), std::string::npos) << said;
}

}  // namespace
