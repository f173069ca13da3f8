// The font sheet against its widths, the widget frame lists against their
// grammar and pictures, and the lights file against its record layout.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"
#include "tests/tools/decoded_picture.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;
using testing_support::dataDir;

std::vector<std::string> words(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST(GeneratedFont, EveryGlyphsInkLiesInsideThePartOfItsCellThatItsWidthDraws) {
  headless::HeadlessPlatform services;
  testing_support::RecordingDevice recording;
  const datagen_testing::DecodedPicture sheet =
      datagen_testing::decodePicture(recording.get(), (dataDir() / "textures" / "font.tga").string());
  ASSERT_EQ(sheet.width, 512);
  ASSERT_EQ(sheet.height, 256);

  std::vector<float> widths;
  {
    std::ifstream in(dataDir() / "font_size.dat");
    for (float w; in >> w;) widths.push_back(w);
  }
  ASSERT_EQ(widths.size(), 95u);

  const double cellW = 512.0 / 16, cellH = 256.0 / 7;
  for (int g = 0; g < 95; ++g) {
    SCOPED_TRACE(std::string("glyph '") + static_cast<char>(32 + g) + "'");
    ASSERT_GT(widths[g], 0.0f);
    ASSERT_LE(widths[g], 1.0f);
    const int col = g % 16, row = g / 16;
    const int left = static_cast<int>(col * cellW), top = static_cast<int>(row * cellH);
    const int bottom = static_cast<int>((row + 1) * cellH), sampledTop = static_cast<int>((row + 0.06) * cellH);
    int inkRight = 0, inked = 0, outsideBand = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < left + static_cast<int>(cellW); ++x)
        if (sheet.alpha(x, y) > 8) {
          ++inked;
          inkRight = std::max(inkRight, x - left + 1);
          if (y < sampledTop) ++outsideBand;
        }
    EXPECT_EQ(outsideBand, 0);
    EXPECT_LE(inkRight, widths[g] * cellW + 0.5);  // nothing cut off on the right
    if (g == 0) {
      EXPECT_EQ(inked, 0);  // the space
    } else {
      EXPECT_GT(inked, 4);
      EXPECT_GT(inkRight, widths[g] * cellW * 0.5);  // and no wide empty margin
    }
  }
  // A wide and a narrow letter come out as such.
  EXPECT_GT(widths['W' - 32], 2 * widths['i' - 32]);
}

TEST(GeneratedWidgets, FrameListsNameOnlyPicturesBesideThemWithinTheTablesRoom) {
  const std::set<std::string> keywords = {"onFree", "onMouse", "onClick"};
  std::set<std::string> pictures;
  int lists = 0;
  for (const auto& entry : fs::directory_iterator(dataDir() / "int")) {
    if (entry.path().extension() != ".int") continue;
    ++lists;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    std::vector<std::string> w = words(entry.path());
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w[0], "onFree");  // a keyword first, whatever the widget's kind
    std::map<std::string, std::vector<std::string>> sections;
    std::string current;
    for (const std::string& word : w) {
      if (keywords.count(word)) {
        current = word;
        continue;
      }
      EXPECT_LE(word.size(), 31u) << word;
      EXPECT_TRUE(fs::is_regular_file(dataDir() / "int" / word)) << word;
      sections[current].push_back(word);
      pictures.insert(word);
    }
    // Every state a widget can enter has a frame: idle, hover, and pressed (any click).
    for (const std::string& k : keywords) EXPECT_FALSE(sections[k].empty()) << k;
    if (name.rfind("episode", 0) == 0 && name != "episodedone.int") {
      EXPECT_EQ(sections["onFree"][0], name.substr(0, name.size() - 4) + ".jpg");
    }
  }
  EXPECT_EQ(lists, 23);
  EXPECT_LE(pictures.size(), 50u);
}

TEST(GeneratedLights, TheFileHoldsAnAmbientValueAndWholeLightRecords) {
  std::vector<std::string> w = words(dataDir() / "lights1.txt");
  ASSERT_GE(w.size(), 2u);
  EXPECT_EQ(std::stoul(w[1], nullptr, 0) & 0xFF000000u, 0u);
  // Each light: 13 labels and 26 values (type, three colours, position,
  // direction, range, falloff, three attenuations, theta, phi).
  const size_t record = 39;
  ASSERT_EQ((w.size() - 2) % record, 0u);
  const size_t lights = (w.size() - 2) / record;
  EXPECT_GE(lights, 3u);
  // Where the label words stand in a record; everything else is a value.
  const std::set<size_t> labels = {0, 2, 7, 12, 17, 21, 25, 27, 29, 31, 33, 35, 37};
  std::set<int> types;
  for (size_t i = 0; i < lights; ++i) {
    const size_t at = 2 + i * record;
    types.insert(std::stoi(w[at + 1]));
    for (size_t k = 0; k < record; ++k) {
      if (labels.count(k)) continue;
      EXPECT_NO_THROW(std::stod(w[at + k])) << w[at + k];  // every value is a number
    }
  }
  EXPECT_TRUE(types.count(1) && types.count(2)) << "point and spot lights";
}

}  // namespace
