/*
 * Checks how locked texture levels are turned into RGBA bytes, and which formats report an alpha
 * channel. One table runs a single pixel of each colour format through decodeToRgba8 and compares
 * its size with formatBytesPerPixel. The remaining tests cover row pitch, refused input and empty
 * images.
 */
#include "platform/pixel_formats.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace platform;

// One pixel of each colour format, as the game writes it into a locked level.
TEST(DecodeToRgba8, OnePixelOfEachFormat) {
  // Narrow channels are widened to the full 0..255 range. The bytes 21 83 form the word 0x8321:
  // alpha 8, red 3, green 2, blue 1, and each digit is repeated, so red 3 becomes 0x33. Formats
  // without alpha must yield 255.
  struct Case {
    Format format;
    std::vector<uint8_t> bytes;  // little-endian, as in memory
    std::array<uint8_t, 4> rgba;
  } cases[] = {
      {FORMAT_A8R8G8B8, {0x30, 0x20, 0x10, 0x80}, {0x10, 0x20, 0x30, 0x80}},
      {FORMAT_X8R8G8B8, {0x30, 0x20, 0x10, 0x00}, {0x10, 0x20, 0x30, 255}},  // X byte ignored
      {FORMAT_R8G8B8, {0x30, 0x20, 0x10}, {0x10, 0x20, 0x30, 255}},
      {FORMAT_R5G6B5, {0xFF, 0xFF}, {255, 255, 255, 255}},
      {FORMAT_R5G6B5, {0x00, 0xF8}, {255, 0, 0, 255}},
      {FORMAT_R5G6B5, {0xE0, 0x07}, {0, 255, 0, 255}},
      {FORMAT_X1R5G5B5, {0x1F, 0x80}, {0, 0, 255, 255}},
      {FORMAT_A1R5G5B5, {0x1F, 0x00}, {0, 0, 255, 0}},
      {FORMAT_A1R5G5B5, {0x00, 0xFC}, {255, 0, 0, 255}},
      {FORMAT_A4R4G4B4, {0x21, 0x83}, {0x33, 0x22, 0x11, 0x88}},
      {FORMAT_X4R4G4B4, {0x21, 0x83}, {0x33, 0x22, 0x11, 255}},
      {FORMAT_R3G3B2, {0xE0}, {255, 0, 0, 255}},
      {FORMAT_A8R3G3B2, {0x03, 0x40}, {0, 0, 255, 0x40}},
      {FORMAT_A8, {0x7F}, {0, 0, 0, 0x7F}},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> out;
    // For a one-pixel image the pitch is just the size of the pixel.
    ASSERT_TRUE(decodeToRgba8(c.format, c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), 1, 1, &out))
        << c.format;
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ((std::array<uint8_t, 4>{out[0], out[1], out[2], out[3]}), c.rgba) << "format " << c.format;
    EXPECT_EQ(formatBytesPerPixel(c.format), c.bytes.size());
  }
}

TEST(FormatHasAlpha, OnlyFormatsThatStoreIt) {
  for (Format f : {FORMAT_A8R8G8B8, FORMAT_A1R5G5B5, FORMAT_A4R4G4B4, FORMAT_A8R3G3B2, FORMAT_A8})
    EXPECT_TRUE(formatHasAlpha(f)) << f;
  for (Format f : {FORMAT_X8R8G8B8, FORMAT_R8G8B8, FORMAT_R5G6B5, FORMAT_X1R5G5B5, FORMAT_X4R4G4B4, FORMAT_D24S8})
    EXPECT_FALSE(formatHasAlpha(f)) << f;
}

TEST(DecodeToRgba8, RowsFollowThePitchNotTheWidth) {
  // Two rows of one R5G6B5 pixel, 4 bytes apart; the padding must be skipped.
  const uint8_t pixels[] = {0x00, 0xF8, 0xEE, 0xEE, 0x1F, 0x00, 0xEE, 0xEE};
  std::vector<uint8_t> out;
  // With a pitch of 4 the second row starts at byte 4, where 1F 00 is pure blue.
  ASSERT_TRUE(decodeToRgba8(FORMAT_R5G6B5, pixels, 4, 1, 2, &out));
  EXPECT_EQ(out, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
}

TEST(DecodeToRgba8, RefusesWhatItCannotReadSafely) {
  const uint8_t pixels[16] = {};
  // Starts with contents, so that the check after the refusals proves a failed call leaves the
  // output as it was.
  std::vector<uint8_t> out{1, 2, 3};
  EXPECT_FALSE(decodeToRgba8(FORMAT_D16, pixels, 16, 2, 2, &out));
  EXPECT_FALSE(decodeToRgba8(FORMAT_UNKNOWN, pixels, 16, 2, 2, &out));
  EXPECT_FALSE(decodeToRgba8(FORMAT_A8R8G8B8, pixels, 7, 2, 2, &out));  // pitch shorter than a row
  EXPECT_FALSE(decodeToRgba8(FORMAT_A8R8G8B8, nullptr, 8, 2, 2, &out));
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3}));
  // An image of no pixels is a success, and it does clear the output.
  EXPECT_TRUE(decodeToRgba8(FORMAT_A8R8G8B8, pixels, 0, 0, 0, &out));
  EXPECT_TRUE(out.empty());
}

}  // namespace
