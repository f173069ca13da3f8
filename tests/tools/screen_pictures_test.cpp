// The head-up display's panels and the full-screen pages as the game shows
// them: panels hide the field behind them and keep their captions clear of
// the bars, page headings stay inside the page's frame.

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_platform.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"
#include "tests/tools/decoded_picture.h"

namespace {

using datagen_testing::DecodedPicture;

class ScreenPictures : public ::testing::Test {
 protected:
  DecodedPicture load(const std::string& path) {
    DecodedPicture p = datagen_testing::decodePicture(recording.get(), (testing_support::dataDir() / path).string());
    EXPECT_FALSE(p.empty()) << path;
    return p;
  }

  platform::headless::HeadlessPlatform services;
  testing_support::RecordingDevice recording;
};

TEST_F(ScreenPictures, PanelsAreOpaqueAndAFullBarCoversNoCaption) {
  for (const char* name : {"textures/left_panel.tga", "textures/right_panel.tga"}) {
    SCOPED_TRACE(name);
    DecodedPicture p = load(name);
    int seeThrough = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) seeThrough += p.alpha(x, y) < 255;
    EXPECT_EQ(seeThrough, 0);
  }

  // The right panel covers x 800..1000 and y 0..750 of the virtual screen.
  // The game draws the half-transparent energy and fuel bars at these
  // heights, from x 858 to 964 when full: only the dark slot lies beneath.
  DecodedPicture panel = load("textures/right_panel.tga");
  if (panel.empty()) return;
  const struct {
    const char* bar;
    float top, bottom;
  } bars[] = {{"energy", 493, 509}, {"fuel", 547, 563}};
  for (const auto& bar : bars) {
    SCOPED_TRACE(bar.bar);
    const int x0 = static_cast<int>((858.0f - 800) * panel.width / 200);
    const int x1 = static_cast<int>((964.0f - 800) * panel.width / 200);
    const int y0 = static_cast<int>(bar.top * panel.height / 750);
    const int y1 = static_cast<int>(bar.bottom * panel.height / 750);
    int lit = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) lit += panel.brightness(x, y) > 40;
    EXPECT_EQ(lit, 0);
  }
}

TEST_F(ScreenPictures, PageHeadingsStayInsideThePageFrame) {
  // The frame runs round the page 20 units in from each side (of 1000 x 750
  // units): the heading's yellow ink must not reach it.
  for (const char* name : {"int/episodedone.jpg", "int/youwin.jpg"}) {
    SCOPED_TRACE(name);
    DecodedPicture page = load(name);
    if (page.empty()) continue;
    const int frame = 20 * page.width / 1000 + 4;
    int outside = 0, inside = 0;
    for (int y = page.height / 3; y < page.height / 2; ++y)
      for (int x = 0; x < page.width; ++x) {
        const uint32_t c = page.at(x, y);
        const bool yellow = ((c >> 16) & 0xFF) > 180 && ((c >> 8) & 0xFF) > 150 && (c & 0xFF) < 110;
        if (!yellow) continue;
        if (x < frame || x >= page.width - frame)
          ++outside;
        else
          ++inside;
      }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 1000);
  }
}

}  // namespace
