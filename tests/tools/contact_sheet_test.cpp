// Loads every picture of the data set through the game's texture loader and
// puts them, scaled down, on one sheet under test-output/, so a person can
// look the whole set over at a glance.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/headless/headless_platform.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"
#include "tests/tools/decoded_picture.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// The comparison is case-sensitive, so ".JPG" would be passed over.
bool isPicture(const fs::path& p) {
  std::string e = p.extension().string();
  return e == ".jpg" || e == ".tga" || e == ".png";
}

TEST(ContactSheet, EveryPictureOfTheSetLoadsAndGoesOnTheSheet) {
  // Must come before the recording device, whose constructor throws when no bundle is installed.
  headless::HeadlessPlatform services;
  testing_support::RecordingDevice recording;
  std::vector<fs::path> pictures;
  for (const char* folder : {"textures", "int", "xfiles", "model"})
    for (const auto& entry : fs::directory_iterator(testing_support::dataDir() / folder))
      if (isPicture(entry.path())) pictures.push_back(entry.path());
  // Directory order is unspecified; sorting keeps each picture's place the same from run to run.
  std::sort(pictures.begin(), pictures.end());
  ASSERT_GT(pictures.size(), 200u);

  const int cell = 72, thumb = 64, columns = 20;
  // Rounds up, so 201 pictures in 20 columns take 11 rows.
  const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
  const int width = columns * cell, height = rows * cell;
  std::vector<unsigned char> sheet(static_cast<size_t>(width) * height * 3, 40);
  for (size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE(pictures[i].string());
    const datagen_testing::DecodedPicture picture = datagen_testing::decodePicture(recording.get(), pictures[i].string());
    ASSERT_FALSE(picture.empty());
    const int w = picture.width, h = picture.height;
    int ox = static_cast<int>(i % columns) * cell + (cell - thumb) / 2;
    int oy = static_cast<int>(i / columns) * cell + (cell - thumb) / 2;
    // The longer side becomes 64 and the other keeps the proportion: 256 x 64 shrinks to 64 x 16,
    // and smaller pictures are enlarged. The floor of 1 below keeps very narrow ones visible and
    // the divisions by tw and th valid.
    float fit = static_cast<float>(thumb) / static_cast<float>(std::max(w, h));
    int tw = std::max(1, static_cast<int>(w * fit)), th = std::max(1, static_cast<int>(h * fit));
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        // Nearest-pixel sampling; x stays below tw, so x * w / tw stays below w.
        const uint32_t argb = picture.at(x * w / tw, y * h / th);
        const int a = argb >> 24, rgb[3] = {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                                             static_cast<int>(argb & 0xFF)};
        unsigned char* dst = &sheet[(static_cast<size_t>(oy + y) * width + ox + x) * 3];
        // Alpha shown over a checker, so see-through parts read as such.
        int checker = ((x / 8 + y / 8) % 2) ? 90 : 60;
        // Alpha 0 leaves the checker and 255 the plain colour; 200 at alpha 128 over 60 gives 130.
        for (int c = 0; c < 3; ++c) dst[c] = static_cast<unsigned char>((rgb[c] * a + checker * (255 - a)) / 255);
      }
  }
  fs::path out = testing_support::outputPath("data_contact_sheet.png");
  // stbi_write_png returns 0 on failure; the last argument is the bytes per row.
  ASSERT_NE(stbi_write_png(out.c_str(), width, height, 3, sheet.data(), width * 3), 0);
}

}  // namespace
