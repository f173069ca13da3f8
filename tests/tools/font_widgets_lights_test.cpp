// The font sheet against its widths, the widget frame lists against their
// grammar and pictures, and the lights file through the game's light loader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/bitmap_font.h"
#include "engine/game_folder.h"
#include "engine/lights.h"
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

// The game's font reads the same sheet and widths: every glyph gets its
// width, and a line of text measures as the widths add up.
TEST(GeneratedFont, TheGamesFontLoadsTheSheetAndEveryWidth) {
  headless::HeadlessPlatform services;
  testing_support::RecordingDevice recording;
  const std::string savedFolder = gameFolder;
  gameFolder = dataDir().string();
  BitmapFont game;
  game.create("font.tga", 16, 7, 32, 36.571430f, recording.get());
  game.loadWidths("font_size.dat");
  game.restore(recording.get());
  EXPECT_NE(game.texture, nullptr);
  for (int g = 0; g < 95; ++g) EXPECT_GT(game.widths[g], 0.0f) << g;
  EXPECT_EQ(game.widths[95], 0.0f);  // nothing beyond the 95 glyphs
  const float expected = 20 * (game.widths['K' - 32] + game.widths['E' - 32] + game.widths['L' - 32]);
  EXPECT_FLOAT_EQ(game.measure("KEL", 20), expected);
  game.release();
  gameFolder = savedFolder;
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

// The game draws the cursor with its top-left corner at the pointer, where
// clicks land: the arrow's tip must be that corner, read the way the game
// reads the file.
TEST(GeneratedWidgets, TheCursorArrowsTipIsItsTopLeftPixel) {
  headless::HeadlessPlatform services;
  testing_support::RecordingDevice recording;
  const datagen_testing::DecodedPicture arrow =
      datagen_testing::decodePicture(recording.get(), (dataDir() / "int" / "arrow.tga").string());
  ASSERT_FALSE(arrow.empty());
  EXPECT_GT(arrow.alpha(0, 0), 200);
  // A point, not a flat top, and nothing in the far corner.
  for (int x = 3; x < arrow.width; ++x) EXPECT_LT(arrow.alpha(x, 0), 128) << "x " << x;
  EXPECT_LT(arrow.alpha(arrow.width - 1, arrow.height - 1), 8);
}

// Light reaching an upward-facing point of the field from one device light,
// by the fixed-function rules (no specular, no ambient).
float diffuseAt(const platform::Light& l, float x, float z) {
  float lx, ly, lz, reach = 1;
  if (l.type == LIGHT_DIRECTIONAL) {
    lx = -l.direction.x;
    ly = -l.direction.y;
    lz = -l.direction.z;
  } else {
    lx = l.position.x - x;
    ly = l.position.y;
    lz = l.position.z - z;
    const float d = std::sqrt(lx * lx + ly * ly + lz * lz);
    if (d > l.range) return 0;
    reach = 1 / (l.attenuation0 + l.attenuation1 * d + l.attenuation2 * d * d);
    if (l.type == LIGHT_SPOT) {
      const float dl = std::sqrt(l.direction.x * l.direction.x + l.direction.y * l.direction.y +
                                 l.direction.z * l.direction.z);
      const float cosAngle = -(lx * l.direction.x + ly * l.direction.y + lz * l.direction.z) / (d * dl);
      if (cosAngle < std::cos(l.phi / 2)) return 0;
    }
  }
  const float len = std::sqrt(lx * lx + ly * ly + lz * lz);
  return std::max(0.0f, ly / len) * reach * (l.diffuse.r + l.diffuse.g + l.diffuse.b) / 3;
}

TEST(GeneratedLights, TheGamesLoaderLightsTheWholeFieldWithPointAndSpotLights) {
  headless::HeadlessPlatform services;
  testing_support::RecordingDevice device;
  const std::string savedFolder = gameFolder;
  gameFolder = dataDir().string();
  loadLights("lights1.txt", device.get());
  gameFolder = savedFolder;
  ASSERT_GE(lightList.lights.size(), 3u);
  EXPECT_EQ(device->state.enabledLights.size(), lightList.lights.size());
  std::set<int> types;
  for (const auto& light : lightList.lights) {
    types.insert(light->record.type);
    if (light->record.type != LIGHT_DIRECTIONAL) {  // attenuations given, not left to the fallback
      EXPECT_GT(light->record.attenuation0 + light->record.attenuation1 + light->record.attenuation2, 0.0f);
    }
  }
  EXPECT_TRUE(types.count(LIGHT_POINT) && types.count(LIGHT_SPOT));
  uint32_t ambient = 0;
  device->getRenderState(RS_AMBIENT, &ambient);
  EXPECT_NE(ambient & 0xFFFFFF, 0u);
  // The middle and the four corners of the playing field are all lit well.
  for (const auto& [x, z] : {std::pair{0.0f, 0.0f}, std::pair{-500.0f, -400.0f}, std::pair{500.0f, -400.0f},
                             std::pair{-500.0f, 500.0f}, std::pair{500.0f, 500.0f}}) {
    float sum = 0;
    for (const auto& light : lightList.lights) sum += diffuseAt(lightForDevice(light->record), x, z);
    EXPECT_GT(sum, 0.6f) << x << ", " << z;
    EXPECT_LT(sum, 2.5f) << x << ", " << z;
  }
  lightList.clear(device.get());
}

}  // namespace
