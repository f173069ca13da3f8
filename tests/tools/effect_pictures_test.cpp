// The pictures behave as the game uses them: backgrounds tile without a seam,
// explosions grow and fade, smoke thins, blended frames carry alpha.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/headless/headless_platform.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"
#include "tests/tools/decoded_picture.h"

namespace {

using datagen_testing::DecodedPicture;

class EffectPictures : public ::testing::Test {
 protected:
  // A failed load is recorded as a test failure but still returns the empty picture. Callers that
  // read single pixels must test empty() first, while total() and lit() simply give 0 for it.
  DecodedPicture load(const std::string& name) {
    DecodedPicture p =
        datagen_testing::decodePicture(recording.get(), (testing_support::dataDir() / "textures" / name).string());
    EXPECT_FALSE(p.empty()) << name;
    return p;
  }
  // Adds brightness over the whole picture, so it falls both when an effect shrinks and when it
  // dims. lit() counts pixels and so follows the area alone.
  static float total(const DecodedPicture& p) {
    float sum = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) sum += p.brightness(x, y);
    return sum;
  }
  // Pixels brighter than a faint glow: how far the effect reaches.
  static int lit(const DecodedPicture& p) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) n += p.brightness(x, y) > 24;
    return n;
  }

  // Declared before the recording device, so it is constructed first and destroyed after it.
  platform::headless::HeadlessPlatform services;
  testing_support::RecordingDevice recording;
};

TEST_F(EffectPictures, StarfieldsWrapWithoutASeam) {
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    DecodedPicture p = load("space" + std::to_string(i) + ".jpg");
    if (p.empty()) continue;
    // The step across each wrapped edge is no larger than a step inside.
    auto rowStep = [&](int a, int b) {
      float d = 0;
      for (int x = 0; x < p.width; ++x) d += std::fabs(p.brightness(x, a) - p.brightness(x, b));
      return d / p.width;
    };
    auto columnStep = [&](int a, int b) {
      float d = 0;
      for (int y = 0; y < p.height; ++y) d += std::fabs(p.brightness(a, y) - p.brightness(b, y));
      return d / p.height;
    };
    // The reference is the average of one row step and one column step taken at the middle.
    float inside = (rowStep(p.height / 2, p.height / 2 + 1) + columnStep(p.width / 2, p.width / 2 + 1)) / 2;
    // If the inside step is 3, the wrapped edge must stay below 8. The added 2 leaves some room
    // when the middle is almost flat and the step there is near 0.
    EXPECT_LT(rowStep(p.height - 1, 0), inside * 2 + 2);
    EXPECT_LT(columnStep(p.width - 1, 0), inside * 2 + 2);
  }
}

TEST_F(EffectPictures, ExplosionsGrowThenFadeAndSmokeThins) {
  for (const char* base : {"explosion1_", "explosion2_"}) {
    SCOPED_TRACE(base);
    DecodedPicture first = load(std::string(base) + "0.jpg"), middle = load(std::string(base) + "8.jpg"),
                   last = load(std::string(base) + "19.jpg");
    // The frames run from 0 to 19: frame 8 must cover more pixels than frame 0, and frame 19 must
    // keep less than half of frame 8's light.
    EXPECT_GT(lit(middle), lit(first));
    EXPECT_LT(total(last), total(middle) / 2);
  }
  DecodedPicture puff = load("smoka0.jpg"), thin = load("smoka12.jpg");
  EXPECT_LT(total(thin), total(puff) / 2);
  EXPECT_GT(lit(puff), 200);
}

TEST_F(EffectPictures, BlendedFramesAreSeeThroughAtTheirCorners) {
  for (const char* name : {"fire_0.tga", "fire_20.tga", "shell1.tga", "shell_enemy3.tga", "hero_ico.tga"}) {
    SCOPED_TRACE(name);
    DecodedPicture p = load(name);
    if (p.empty()) continue;
    EXPECT_EQ(p.alpha(0, 0), 0);
    EXPECT_EQ(p.alpha(p.width - 1, p.height - 1), 0);
    // Clear corners alone would also pass for a fully transparent picture, so more than ten nearly
    // solid pixels are required as well.
    int opaque = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) opaque += p.alpha(x, y) > 200;
    EXPECT_GT(opaque, 10);
  }
}

}  // namespace
