/*
 * Follows an image from file bytes to packed texture bytes: decodeImage produces an ArgbImage,
 * colour keying, halving and resampling change it, and packing lays it out in a pixel format.
 * Pixels are 0xAARRGGBB words with the top row first, whatever order the file stores. The decoding
 * tests build their files in memory with image_files, while the step and packing tests fill an
 * ArgbImage by hand, so they do not depend on the decoder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/d3dx_texture.h"
#include "platform/image_convert.h"
#include "tests/platform/image_files.h"

namespace {

using platform::ArgbImage;
using platform::Color32;

TEST(DecodeImage, EveryFormatWithItsOwnAlpha) {
  struct Case {
    const char* kind;
    int channels;
    bool hasAlpha;
    // False for JPEG, whose lossy compression rules out comparing whole pixel values.
    bool exact;
  };
  for (const Case& k : {Case{"png", 4, true, true}, Case{"png", 3, false, true}, Case{"tga", 4, true, true},
                        Case{"tga", 3, false, true}, Case{"bmp", 3, false, true}, Case{"jpg", 3, false, false}}) {
    SCOPED_TRACE(std::string(k.kind) + " " + std::to_string(k.channels));
    const image_files::Pixels source = image_files::quadrants(k.channels);
    ArgbImage image;
    std::string reason;
    ASSERT_TRUE(platform::decodeImage(image_files::encode(source, k.kind), &image, &reason)) << reason;
    EXPECT_EQ(image.width, 4u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.hasAlpha, k.hasAlpha);
    ASSERT_EQ(image.pixels.size(), 8u);
    if (k.exact) {
      EXPECT_EQ(image.pixels[0], 0xFFFF0000u);  // red, top left
      EXPECT_EQ(image.pixels[2], 0xFF0000FFu);  // blue
      EXPECT_EQ(image.pixels[4], 0xFF000000u);  // black, second row
      // The source's last pixel is magenta with alpha 128, hence 0x80. With three channels that
      // alpha is never written to the file, and the decoder must fill in 0xFF.
      EXPECT_EQ(image.pixels[7], k.hasAlpha ? 0x80FF00FFu : 0xFFFF00FFu);
    } else {
      EXPECT_GT((image.pixels[3] >> 16) & 0xFF, 200u);  // white stays light in a lossy file
    }
  }
}

TEST(DecodeImage, DamagedFilesFailCleanly) {
  const std::string png = image_files::encode(image_files::quadrants(4), "png");
  const std::string tga = image_files::encode(image_files::quadrants(3), "tga");
  const std::string bmp = image_files::encode(image_files::quadrants(3), "bmp");
  const std::string jpg = image_files::encode(image_files::quadrants(3), "jpg");
  // The prefixes end at format boundaries: 8 bytes is the PNG signature, 33 adds the 25-byte
  // header chunk, 2 is the JPEG start marker and 14 is the BMP file header.
  std::vector<std::pair<std::string, std::string>> damaged = {
      {"empty", ""},
      {"text", "this is not a picture at all"},
      {"png signature only", png.substr(0, 8)},
      {"png header only", png.substr(0, 33)},
      {"jpg start only", jpg.substr(0, 2)},
      {"bmp header only", bmp.substr(0, 14)},
  };
  // A PNG claiming 100000 x 100000 pixels.
  std::string huge = png;
  // PNG stores its width at byte 16 and its height at byte 20, high byte first: 0x000186A0 is
  // 100000.
  huge[16] = 0, huge[17] = 1, huge[18] = char(0x86), huge[19] = char(0xA0);
  huge[20] = 0, huge[21] = 1, huge[22] = char(0x86), huge[23] = char(0xA0);
  damaged.push_back({"huge png", huge});
  // A BMP claiming a huge width with a tiny body.
  std::string wideBmp = bmp;
  // BMP stores its width at byte 18, low byte first, so these bytes state 0x4000, or 16384 pixels.
  wideBmp[18] = 0, wideBmp[19] = 0x40, wideBmp[20] = 0, wideBmp[21] = 0;
  damaged.push_back({"wide bmp", wideBmp});
  // A TGA claiming 65535 x 65535 pixels over a 4 x 2 body.
  std::string wideTga = tga;
  wideTga[12] = wideTga[13] = wideTga[14] = wideTga[15] = char(0xFF);
  damaged.push_back({"wide tga", wideTga});
  // The step grows with the file, which keeps it to at most 23 cuts: a 230-byte file is cut at 1,
  // 12, 23 and so on. Writing cut + 1 on the left avoids the wrap that size() - 1 would suffer on
  // an empty string.
  for (const std::string* file : {&png, &jpg, &bmp, &tga})
    for (size_t cut = 1; cut + 1 < file->size(); cut += 1 + file->size() / 23)
      damaged.push_back({"cut at " + std::to_string(cut), file->substr(0, cut)});
  std::string flipped = png;
  // Starting at byte 40 keeps the signature and the header chunk intact, so the damage lies in the
  // chunks after them.
  for (size_t i = 40; i < flipped.size(); i += 7) flipped[i] = char(flipped[i] ^ 0x5A);
  damaged.push_back({"garbled png", flipped});
  damaged.push_back({"overfull jpg huffman table", image_files::withOverfullHuffmanTable(jpg)});

  for (const auto& [name, bytes] : damaged) {
    ArgbImage image;
    std::string reason;
    // Truncated JPEG and TGA bodies may still decode (with grey or black
    // filling in); what matters is a clean answer and a whole image.
    if (platform::decodeImage(bytes, &image, &reason)) {
      // Multiplying in size_t keeps large stated dimensions from wrapping in 32 bits and matching
      // a short buffer by chance.
      EXPECT_EQ(image.pixels.size(), size_t(image.width) * image.height) << name;
    } else {
      EXPECT_FALSE(reason.empty()) << name;
    }
  }
  // These inputs must be refused, not merely answered consistently. Each name has to match an
  // entry of damaged exactly, since the iterator found below is dereferenced directly.
  for (const char* name : {"empty", "text", "png signature only", "huge png", "wide tga", "overfull jpg huffman table"}) {
    ArgbImage image;
    std::string reason;
    const auto it = std::find_if(damaged.begin(), damaged.end(), [&](const auto& d) { return d.first == name; });
    EXPECT_FALSE(platform::decodeImage(it->second, &image, &reason)) << name;
  }
}

TEST(DecodeImage, TgaAndBmpLayouts) {
  using image_files::bmp;
  using image_files::le;
  using image_files::raw;
  using image_files::tga;
  const Color32 R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF, K = 0xFF000000;
  struct Case {
    const char* name;
    std::string file;
    uint32_t width, height;
    std::vector<Color32> pixels;  // top row first
    // Tells whether the file stores alpha, not whether a pixel uses it: the 32-bit BMP with
    // all-zero alpha expects opaque pixels, yet still true.
    bool hasAlpha;
  };
  // Both formats store blue first, so red is written 0, 0, 255.
  const std::string bgrR = raw({0, 0, 255}), bgrG = raw({0, 255, 0}), bgrB = raw({255, 0, 0}), bgrW = raw({255, 255, 255});
  // In the TGA descriptor 0x20 means top row first, and the low bits count alpha bits, so 0x28
  // adds eight. Packet byte 0x83 repeats one pixel 3 + 1 times, running past a row of three; 0x01
  // announces two literal pixels. The formats widen five bits differently: in the TGA word 0x0210
  // green and blue are 16, and 16 * 255 / 31 cut to a whole number is 0x83, while the BMP masks
  // give 0x84. BMP rows are padded to four bytes, and the 1-bit row 0xA0 starts 101: white, black,
  // white.
  const std::vector<Case> cases = {
      {"tga 24 bits, bottom row first", tga(2, 24, 0, 2, 2, bgrB + bgrW + bgrR + bgrG), 2, 2, {R, G, B, W}, false},
      {"tga 32 bits, top row first", tga(2, 32, 0x28, 2, 1, bgrR + raw({255}) + bgrW + raw({128})), 2, 1,
       {R, 0x80FFFFFF}, true},
      {"tga runs across rows", tga(10, 24, 0x20, 3, 2, raw({0x83}) + bgrR + raw({0x01}) + bgrG + bgrB), 3, 2,
       {R, R, R, R, G, B}, false},
      {"tga grey", tga(3, 8, 0x20, 2, 1, raw({0, 128})), 2, 1, {K, 0xFF808080}, false},
      {"tga 5-5-5", tga(2, 16, 0x20, 2, 1, le(0x7C00, 2) + le(0x0210, 2)), 2, 1, {R, 0xFF008383}, false},
      // Indices count from the map's first entry (1 here); one outside the map reads its first entry.
      {"tga colour map", tga(1, 8, 0x20, 3, 1, raw({1, 2, 9}), bgrG + bgrB, 1, 2, 24), 3, 1, {G, B, G}, false},
      {"bmp 24 bits, padded rows", bmp(24, 0, 2, 2, "", bgrB + bgrW + raw({0, 0}) + bgrR + bgrG + raw({0, 0})), 2, 2,
       {R, G, B, W}, false},
      // An index past the palette reads black.
      {"bmp 8-bit palette, top row first",
       bmp(8, 0, 2, -2, bgrR + raw({0}) + bgrG + raw({0}) + bgrB + raw({0}), raw({0, 1, 0, 0, 2, 7, 0, 0})), 2, 2,
       {R, G, B, K}, false},
      {"bmp 1-bit palette", bmp(1, 0, 3, 1, raw({0, 0, 0, 0, 255, 255, 255, 0}), raw({0xA0, 0, 0, 0})), 3, 1,
       {W, K, W}, false},
      // Fewer than eight bits widen by repeating them: 10000 gives 10000100.
      {"bmp 5-6-5 masks", bmp(16, 3, 3, 1, le(0xF800, 4) + le(0x07E0, 4) + le(0x001F, 4),
                              le(0xF800, 2) + le(0x07E0, 2) + le(0x8410, 2) + raw({0, 0})),
       3, 1, {R, G, 0xFF848284}, false},
      {"bmp 32 bits, alpha all zero", bmp(32, 0, 2, 1, "", bgrR + raw({0}) + bgrB + raw({0})), 2, 1, {R, B}, true},
      {"bmp 32 bits with alpha", bmp(32, 0, 2, 1, "", bgrR + raw({128}) + bgrB + raw({255})), 2, 1,
       {0x80FF0000, B}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ArgbImage image;
    std::string reason;
    ASSERT_TRUE(platform::decodeImage(k.file, &image, &reason)) << reason;
    EXPECT_EQ(image.width, k.width);
    EXPECT_EQ(image.height, k.height);
    EXPECT_EQ(image.hasAlpha, k.hasAlpha);
    EXPECT_EQ(image.pixels, k.pixels);
  }

  // The cut TGA supplies one pixel of four. The TGA helper writes map type 0 for an empty map, so
  // replace() sets byte 1 to claim a map that has no entries. Mask 0xFF80 covers bits 7 to 15,
  // nine in all. The last BMP has only three of its second row's eight bytes.
  const std::vector<std::pair<const char*, std::string>> damaged = {
      {"tga runs cut short", tga(10, 24, 0x20, 2, 2, raw({0x00}) + bgrR)},
      {"tga empty colour map", tga(1, 8, 0x20, 1, 1, raw({0}), "", 0, 0, 24).replace(1, 1, raw({1}))},
      {"bmp run-length packed", bmp(8, 1, 2, 1, raw({0, 0, 0, 0}), raw({2, 0, 0, 1}))},
      {"bmp mask of nine bits", bmp(16, 3, 1, 1, le(0xFF80, 4) + le(0x0070, 4) + le(0x000F, 4), le(0, 4))},
      {"bmp without its palette", bmp(8, 0, 1, 1, "", raw({0, 0, 0, 0}))},
      {"bmp rows cut", bmp(24, 0, 2, 2, "", bgrB + bgrW + raw({0, 0}) + bgrR)},
  };
  for (const auto& [name, file] : damaged) {
    ArgbImage image;
    std::string reason;
    EXPECT_FALSE(platform::decodeImage(file, &image, &reason)) << name;
    EXPECT_FALSE(reason.empty()) << name;
    // A refused file must not hand back partly decoded pixels.
    EXPECT_TRUE(image.pixels.empty()) << name;
  }
}

TEST(ImageSteps, ColorKeyHalvingAndResampling) {
  ArgbImage image;
  image.width = 3;
  image.height = 2;
  image.pixels = {0xFF000000, 0xFF102030, 0xFF000000, 0x80FFFFFF, 0xFF000000, 0x00000000};
  // Keying changes pixels in place, and the later steps still need the original.
  ArgbImage keyed = image;
  // The key is compared with the whole word, alpha included, and a match becomes 0, fully
  // transparent. Half-transparent white does not match and stays.
  platform::applyColorKey(&keyed, 0xFF000000);
  EXPECT_EQ(keyed.pixels, (std::vector<Color32>{0, 0xFF102030, 0, 0x80FFFFFF, 0, 0}));
  platform::applyColorKey(&keyed, 0);  // no key
  EXPECT_EQ(keyed.pixels[1], 0xFF102030u);

  // The odd third column is dropped. Each channel is averaged by itself, without weighting by
  // alpha, and rounded to nearest: red is 271 / 4 = 67.75, giving 68, while alpha is 893 / 4 =
  // 223.25, giving 223.
  const ArgbImage half = platform::halveImage(image);  // 3 x 2 -> 1 x 1 from the left 2 x 2 block
  ASSERT_EQ(half.width, 1u);
  ASSERT_EQ(half.height, 1u);
  // alpha (255 + 255 + 128 + 255) / 4, red (0 + 16 + 255 + 0) / 4, ...
  EXPECT_EQ(half.pixels[0], platform::makeArgb(223, 68, 72, 76));

  ArgbImage one;
  one.width = one.height = 1;
  one.pixels = {0x12345678};
  // A side of 1 stays 1 instead of halving to 0, so the smallest image comes back unchanged.
  const ArgbImage stillOne = platform::halveImage(one);
  EXPECT_EQ(stillOne.width, 1u);
  EXPECT_EQ(stillOne.pixels[0], 0x12345678u);

  const ArgbImage big = platform::resampleImage(image, 6, 4, platform::LOAD_FILTER_POINT);
  EXPECT_EQ(big.pixels[0], image.pixels[0]);
  EXPECT_EQ(big.pixels[2 * 6 + 2], image.pixels[4]);  // row 2 column 2 comes from (1, 1)
  EXPECT_EQ(big.pixels.back(), image.pixels.back());
  const ArgbImage blended = platform::resampleImage(image, 6, 4, platform::LOAD_FILTER_LINEAR);
  EXPECT_EQ(blended.pixels.size(), 24u);
  EXPECT_EQ(blended.pixels[0], image.pixels[0]);  // corners stay

  EXPECT_EQ(platform::fullMipCount(1, 1), 1u);
  // The longer side decides: 256 takes eight halvings to reach 1, which makes nine levels, while
  // the shorter side waits at 1.
  EXPECT_EQ(platform::fullMipCount(256, 64), 9u);
  EXPECT_EQ(platform::fullMipCount(5, 3), 3u);  // 5x3, 2x1, 1x1
}

TEST(ImageSteps, PackIntoEachFormat) {
  ArgbImage image;
  image.width = 2;
  image.height = 1;
  // Alpha 0x80, red 0xFF, green 0x80, blue 0x40: the middle values show whether narrowing rounds
  // or truncates.
  image.pixels = {0x80FF8040, 0x00000000};
  struct Case {
    platform::Format format;
    std::vector<uint8_t> first;  // bytes of the first pixel
  };
  // Multi-byte pixels are listed low byte first. Channels round to nearest: for R5G6B5, green 128
  // * 63 / 255 = 31.6 becomes 32 and blue 64 * 31 / 255 = 7.8 becomes 8, so the word is 0xFC08,
  // stored as 08 FC. Unused X bits are written as ones.
  for (const Case& k : {
           Case{platform::FORMAT_A8R8G8B8, {0x40, 0x80, 0xFF, 0x80}},
           Case{platform::FORMAT_X8R8G8B8, {0x40, 0x80, 0xFF, 0xFF}},  // alpha reads as 1
           Case{platform::FORMAT_R8G8B8, {0x40, 0x80, 0xFF}},
           Case{platform::FORMAT_R5G6B5, {0x08, 0xFC}},     // 11111 100000 01000
           Case{platform::FORMAT_X1R5G5B5, {0x08, 0xFE}},   // 1 11111 10000 01000
           Case{platform::FORMAT_A1R5G5B5, {0x08, 0xFE}},   // alpha 0x80 rounds to 1
           Case{platform::FORMAT_A4R4G4B4, {0x84, 0x8F}},
           Case{platform::FORMAT_X4R4G4B4, {0x84, 0xFF}},
           Case{platform::FORMAT_A8, {0x80}},
           Case{platform::FORMAT_R3G3B2, {0xF1}},  // 111 100 01
       }) {
    const uint32_t bpp = platform::formatBytesPerPixel(k.format);
    ASSERT_EQ(bpp, k.first.size()) << k.format;
    std::vector<uint8_t> bits(2 * bpp + 5, 0xEE);  // pitch leaves a gap that must stay untouched
    platform::packImage(image, k.format, bits.data(), static_cast<int>(bits.size()));
    EXPECT_EQ(std::vector<uint8_t>(bits.begin(), bits.begin() + bpp), k.first) << k.format;
    EXPECT_EQ(bits[2 * bpp], 0xEE) << k.format;
  }
  // A depth format has no colour layout to pack into, which is reported as 0 bytes per pixel.
  EXPECT_EQ(platform::formatBytesPerPixel(platform::FORMAT_D16), 0u);
}

// Packing where the pixels lie gives the same rows as packing into a buffer of
// its own: a pixel's bytes must not land on a word not read yet.
TEST(ImageSteps, PackInPlaceMatchesPackingApart) {
  ArgbImage image;
  image.width = 5;
  image.height = 3;
  // Unsigned overflow wraps by definition, and the values all differ, so a pixel overwritten
  // before it was read shows up in the comparison.
  for (uint32_t i = 0; i < image.width * image.height; ++i) image.pixels.push_back(0x12345678u * (i + 1) + i);
  for (platform::Format format : {platform::FORMAT_A8R8G8B8, platform::FORMAT_X8R8G8B8, platform::FORMAT_R8G8B8,
                                  platform::FORMAT_R5G6B5, platform::FORMAT_A4R4G4B4, platform::FORMAT_A8,
                                  platform::FORMAT_R3G3B2}) {
    // In-place rows are packed tightly: five R8G8B8 pixels take 15 bytes, with no padding. The
    // separate buffer uses the same pitch so that the two can be compared byte for byte.
    const int rowBytes = static_cast<int>(image.width * platform::formatBytesPerPixel(format));
    std::vector<uint8_t> apart(static_cast<size_t>(rowBytes) * image.height);
    platform::packImage(image, format, apart.data(), rowBytes);
    // Packing in place destroys the source words, so each format starts from a fresh copy.
    ArgbImage packed = image;
    ASSERT_EQ(platform::packImageInPlace(&packed, format), rowBytes) << format;
    // The packed bytes start where the pixel words did; only the first apart.size() bytes are
    // compared, as narrower formats fill just part of the storage.
    const auto* bytes = reinterpret_cast<const uint8_t*>(packed.pixels.data());
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + apart.size()), apart) << format;
  }
  ArgbImage image2 = image;
  // A return of 0 in place of a row size signals a format that cannot be packed.
  EXPECT_EQ(platform::packImageInPlace(&image2, platform::FORMAT_D16), 0);
}

}  // namespace
