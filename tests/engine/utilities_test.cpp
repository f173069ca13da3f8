/*
 * Checks the free helper functions for random numbers, geometry, tab-separated fields, text
 * copying, files and keys. Most tests run a table of inputs through one helper, and buffers are
 * filled with a marker first, so that an untouched output can be told from an empty one. The
 * random tests seed the shared generator themselves, so their draws don't depend on the tests run
 * before. File and key tests work on a temporary folder and a headless platform.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <set>

#include "engine/random.h"
#include "engine/utilities.h"
#include "platform/headless/headless_platform.h"
#include "platform/system.h"
#include "tests/support/test_paths.h"

namespace {

TEST(Random, SeededSequenceRepeatsAndStaysIn15Bits) {
  seedRandom(1234);
  std::vector<int> first;
  for (int i = 0; i < 1000; ++i) first.push_back(randomNext());
  // The same seed must restart the sequence, whatever was drawn since.
  seedRandom(1234);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(randomNext(), first[i]);
  for (int v : first) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, RANDOM_MAX);
  }
  // 1000 even draws from 15 bits repeat only about 15 values, so 900 leaves room for chance but
  // catches a short cycle.
  EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 900u);
}

TEST(RandomInt, Ranges) {
  struct Case {
    // min and max are both inclusive, while hi itself is never returned: 10 to 13 gives 10, 11 or
    // 12.
    int lo, hi, min, max;
  };
  seedRandom(7);
  // With hi below lo the result still counts upwards from lo: 0 and -200 give 0 to 199. The full
  // int range has a span that overflows an int, so there the result is only held within one draw
  // of lo.
  for (const Case& k : {Case{0, 1, 0, 0}, Case{-5, 5, -5, 4}, Case{0, -200, 0, 199}, Case{10, 13, 10, 12},
                        Case{3, 3, 3, 3},  // equal bounds: lo, no division by zero
                        Case{INT_MIN, INT_MAX, INT_MIN, INT_MIN + RANDOM_MAX}}) {
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
      const int v = randomInt(k.lo, k.hi);
      EXPECT_GE(v, k.min);
      EXPECT_LE(v, k.max);
      seen.insert(v);
    }
    // Narrow ranges must produce each of their values. The widest has 200, which 4000 draws cover
    // almost surely; the full int range has more candidates than draws and is left out.
    if (k.max - k.min < 400) {
      EXPECT_EQ(seen.size(), static_cast<size_t>(k.max - k.min + 1)) << k.lo << "," << k.hi;
    }
  }
}

TEST(Geometry, DistancesAndAngles) {
  EXPECT_FLOAT_EQ(distance(Vec3(1, 2, 3), Vec3(4, 6, 3)), 5);
  EXPECT_FLOAT_EQ(distanceSquared(Vec3(1, 2, 3), Vec3(4, 6, 3)), 25);
  EXPECT_FLOAT_EQ(angleBetween(Vec3(1, 0, 0), Vec3(-1, 0, 0)), std::numbers::pi_v<float>);
  // The lengths 5 and 0.1 must not affect the angle.
  EXPECT_FLOAT_EQ(angleBetween(Vec3(5, 0, 0), Vec3(0, 0, 0.1f)), std::numbers::pi_v<float> / 2);
  // The same direction: rounding may push the dot product past 1; the clamp keeps 0.
  for (const Vec3& v : {Vec3(0.1f, 0.7f, 0.3f), Vec3(1e3f, -3, 7), Vec3(0.577f, 0.577f, 0.577f)})
    EXPECT_NEAR(angleBetween(v, v), 0.0f, 5e-4f);  // never NaN
}

TEST(FileExtension, CopiesEverythingAfterTheFirstDot) {
  struct Case {
    const char* name;
    const char* expected;
  };
  for (const Case& k : {Case{"skin.TGA", "TGA"}, Case{"a.b.tga", "b.tga"}, Case{"noext", "untouched"},
                        Case{"trailing.", ""}, Case{".hidden", "hidden"}}) {
    // Without a dot the output keeps its old text, but a trailing dot empties it.
    std::string out = "untouched";
    fileExtension(k.name, out);
    EXPECT_EQ(out, k.expected) << k.name;
  }
  // Only the first 256 characters are looked at.
  std::string out = "untouched";
  fileExtension(std::string(300, 'x') + ".tga", out);
  EXPECT_EQ(out, "untouched");
  // The dot is character 251, so five more fit within the 256: tga and two of the six X.
  fileExtension(std::string(250, 'x') + ".tgaXXXXXX", out);
  EXPECT_EQ(out, "tga"+ std::string(2, 'X'));
}

TEST(TabFields, ReadsLikeAtoi) {
  struct Case {
    const char* field;
    int value;
  };
  // Numbers beyond the int range stop at its ends instead of wrapping, and a sign counts only
  // directly before a digit.
  for (const Case& k : {Case{"12", 12}, Case{"", 0}, Case{"  -7", -7}, Case{"+42", 42}, Case{"3x9", 3},
                        Case{"abc", 0}, Case{"- 5", 0}, Case{"007", 7}, Case{"2147483647", INT_MAX},
                        Case{"2147483648", INT_MAX}, Case{"-2147483648", INT_MIN},
                        Case{"-99999999999999999999999", INT_MIN}, Case{"99999999999999999999999", INT_MAX}}) {
    std::size_t cursor = 0;
    const std::string text = std::string(k.field) + "\t";
    EXPECT_EQ(readTabInt(cursor, text), k.value) << '"' << k.field << '"';
    // The cursor passes the whole field and its TAB even where the number ended early, as in 3x9.
    EXPECT_EQ(cursor, text.size());
  }
}

TEST(TabFields, CursorWalksFieldsAndRoundTrips) {
  std::size_t cursor = 0;
  const std::string text = "12\t7\t";
  EXPECT_EQ(readTabInt(cursor, text), 12);
  EXPECT_EQ(cursor, 3u);
  EXPECT_EQ(readTabInt(cursor, text), 7);
  EXPECT_EQ(cursor, text.size());
  EXPECT_EQ(readTabInt(cursor, text), 0);  // past the end: 0, cursor stays
  EXPECT_EQ(cursor, text.size());

  cursor = 0;
  EXPECT_EQ(readTabInt(cursor, "\t5"), 0);  // a field that is only a TAB
  EXPECT_EQ(cursor, 1u);
  std::size_t wild = 99;
  EXPECT_EQ(readTabInt(wild, "1\t"), 0);  // a cursor past the text is pulled back
  EXPECT_EQ(wild, 2u);

  std::string record;
  const int values[] = {0, -1, 123456, INT_MAX, INT_MIN, 3};
  for (int v : values) appendTabInt(record, v);
  EXPECT_EQ(record.substr(0, 12), "0\t-1\t123456\t");
  cursor = 0;
  for (int v : values) EXPECT_EQ(readTabInt(cursor, record), v);
  EXPECT_EQ(cursor, record.size());
}

TEST(ToWideString, CopiesWithinTheGivenLength) {
  char dest[8];
  std::memset(dest, '#', sizeof dest);
  // The length covers the whole buffer, so the bytes after the terminator are zeroed too.
  toWideString(dest, "music", 8);
  EXPECT_STREQ(dest, "music");
  EXPECT_EQ(dest[7], 0);

  std::memset(dest, '#', sizeof dest);
  // The length includes the terminator: 4 leaves room for three characters, and the fifth byte
  // keeps its marker.
  toWideString(dest, "a longer path", 4);
  EXPECT_EQ(std::string(dest, 4), std::string("a l\0", 4));
  EXPECT_EQ(dest[4], '#');

  std::memset(dest, '#', sizeof dest);
  toWideString(dest, "abc", -1);  // the text's own length plus one
  EXPECT_EQ(std::string(dest, 5), std::string("abc\0#", 5));

  std::memset(dest, '#', sizeof dest);
  toWideString(dest, "abc", 0);  // nothing, not even a terminator before the buffer
  toWideString(dest, nullptr, 8);
  toWideString(nullptr, "abc", 8);
  toWideString(dest, "abc", -5);
  EXPECT_EQ(std::string(dest, 8), std::string(8, '#'));
}

TEST(FileExists, ExactNameOnly) {
  testing_support::TempDir dir;
  dir.write("lights1.txt", "x");
  EXPECT_TRUE(fileExists((dir / "lights1.txt").string(), "Error", "missing", false));
  EXPECT_FALSE(fileExists((dir / "lights1.tx").string(), "Error", "missing", false));
  // Wildcards are taken literally; as patterns, this one and the next would match lights1.txt.
  EXPECT_FALSE(fileExists((dir / "lights?.txt").string(), "Error", "missing", false));
  EXPECT_FALSE(fileExists((dir / "*").string(), "Error", "missing", false));
  EXPECT_FALSE(fileExists("", "Error", "missing", false));
}

TEST(FileExistsDeathTest, MissingFileShowsTheBoxAndEndsTheProcess) {
  platform::headless::HeadlessPlatform services;
  // EXPECT_EXIT matches its pattern against the child's stderr, so the box is reported there.
  services.system.onMessageBox = [](const platform::headless::RecordedMessageBox& box) {
    std::fprintf(stderr, "box [%s] [%s] owner %p\n", box.caption.c_str(), box.text.c_str(), box.owner);
  };
  testing_support::TempDir dir;
  EXPECT_EXIT(fileExists((dir / "lights1.txt").string(), "Error", "lights file not found", true),
              testing::ExitedWithCode(1), "box \\[Error\\] \\[lights file not found\\] owner \\(nil\\)");
}

TEST(IsKeyDown, FollowsThePolledKey) {
  platform::headless::HeadlessPlatform services;
  // isKeyDown gets no platform argument, yet follows the keys held on the object above.
  EXPECT_FALSE(isKeyDown('P'));
  services.system.holdKey('P');
  EXPECT_TRUE(isKeyDown('P'));
  EXPECT_FALSE(isKeyDown(platform::KEY_PAUSE));
  services.system.releaseKey('P');
  EXPECT_FALSE(isKeyDown('P'));
}

}  // namespace
