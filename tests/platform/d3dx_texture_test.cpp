/*
 * Runs the texture loader against a headless device and checks the bytes, formats and levels it
 * leaves in memory. Pictures are built in code, encoded as PNG, TGA, BMP or JPG, written to a
 * temporary folder and loaded back by path, so file reading, decoding, conversion and texture
 * creation run as one chain. The later tests damage, shorten or enlarge those files and expect an
 * error code with a null texture. The size limits are also checked on the decoder alone, since it
 * gives a reason where the loader gives just a result code.
 */
#include "platform/d3dx_texture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/headless/headless_device.h"
#include "platform/image_convert.h"
#include "platform/headless/headless_platform.h"
#include "tests/platform/image_files.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"

namespace {

using namespace platform;
using platform::headless::HeadlessDevice;
using platform::headless::HeadlessPlatform;
using platform::headless::HeadlessTexture;

// Members are built in the order declared and destroyed in reverse, so the platform services exist
// before the recording device and outlive it. The raw device pointer is taken from the recording,
// so it must stay declared after it.
class TextureLoaderTest : public ::testing::Test {
 public:
  std::string writeImage(const std::string& name, const image_files::Pixels& pixels, const std::string& kind) {
    dir.write(name, image_files::encode(pixels, kind));
    return (dir / name).string();
  }

  // The ARGB word of texel (x, y) of a 32-bit level.
  static Color32 texel32(HeadlessTexture* t, uint32_t level, uint32_t x, uint32_t y) {
    // Valid only for formats of four bytes a texel, with rows packed without padding. In a level 4
    // wide, texel (3, 1) starts at byte (1 * 4 + 3) * 4 = 28. The copy avoids reading a byte
    // buffer through a wider pointer.
    const auto& l = t->levels[level];
    Color32 c;
    std::memcpy(&c, l.texels.data() + (size_t(y) * l.width + x) * 4, 4);
    return c;
  }

  HeadlessPlatform platformServices;
  testing_support::RecordingDevice recording;
  HeadlessDevice* device = recording.get();
  testing_support::TempDir dir;
};

TEST_F(TextureLoaderTest, FileAlphaPicksTheFormatAndAFullChainIsBuilt) {
  struct Case {
    const char* kind;
    int channels;
    Format expected;
  };
  for (const Case& k : {Case{"png", 4, FORMAT_A8R8G8B8}, Case{"png", 3, FORMAT_X8R8G8B8},
                        Case{"tga", 4, FORMAT_A8R8G8B8}, Case{"bmp", 3, FORMAT_X8R8G8B8},
                        Case{"jpg", 3, FORMAT_X8R8G8B8}}) {
    SCOPED_TRACE(std::string(k.kind) + " " + std::to_string(k.channels));
    const std::string path = writeImage(std::string("picture.") + k.kind, image_files::quadrants(k.channels), k.kind);
    Texture* texture = nullptr;
    ASSERT_EQ(createTextureFromFile(device, path, &texture), RESULT_OK);
    auto* t = static_cast<HeadlessTexture*>(texture);
    EXPECT_EQ(t->format, k.expected);
    EXPECT_EQ(t->pool, POOL_MANAGED);
    ASSERT_EQ(t->levelCount(), 3u);  // 4 x 2, 2 x 1, 1 x 1
    EXPECT_EQ(t->levels[2].width, 1u);
    // JPEG is lossy, so exact texel values are checked for the other kinds only.
    if (std::string(k.kind) != "jpg") {
      EXPECT_EQ(texel32(t, 0, 0, 0), 0xFFFF0000u);
      // The last texel has alpha 0x80 in the four-channel picture. Three channels carry no alpha,
      // so the loader has to fill in 0xFF.
      EXPECT_EQ(texel32(t, 0, 3, 1), k.channels == 4 ? 0x80FF00FFu : 0xFFFF00FFu);
      // Level 1's first texel is the average of red, green, black and grey.
      EXPECT_EQ(texel32(t, 1, 0, 0), makeArgb(255, 96, 96, 32));
    }
    texture->release();
  }
}

TEST_F(TextureLoaderTest, ChosenFormatSizeLevelsAndColorKey) {
  const std::string path = writeImage("keyed.png", image_files::quadrants(4), "png");
  Texture* texture = nullptr;
  // The key 0xFF0000FF is opaque blue in ARGB order. One level is asked for, so no chain is built,
  // and the three-byte format makes texel 2 of the first row start at byte 6.
  ASSERT_EQ(createTextureFromFileEx(device, path, TEXTURE_DEFAULT, TEXTURE_DEFAULT, 1, USAGE_NONE, FORMAT_R8G8B8,
                                    POOL_MANAGED, TEXTURE_DEFAULT, TEXTURE_DEFAULT, 0xFF0000FF, &texture),
            RESULT_OK);
  auto* t = static_cast<HeadlessTexture*>(texture);
  EXPECT_EQ(t->format, FORMAT_R8G8B8);
  ASSERT_EQ(t->levelCount(), 1u);
  EXPECT_EQ(std::vector<uint8_t>(t->levels[0].texels.begin(), t->levels[0].texels.begin() + 3),
            (std::vector<uint8_t>{0, 0, 255}));  // red as B, G, R
  // The blue texel was keyed out to transparent black.
  EXPECT_EQ(std::vector<uint8_t>(t->levels[0].texels.begin() + 6, t->levels[0].texels.begin() + 9),
            (std::vector<uint8_t>{0, 0, 0}));
  // Released here because the next load overwrites the same pointer.
  texture->release();

  // Level count 0 asks for the whole chain: 8 x 4, 4 x 2, 2 x 1 and 1 x 1 make four. Point
  // filtering doubles the picture without blending, so the corner stays pure red, which is the
  // 16-bit word 0xFF00 and lies in memory low byte first.
  ASSERT_EQ(createTextureFromFileEx(device, path, 8, 4, 0, USAGE_NONE, FORMAT_A4R4G4B4, POOL_MANAGED,
                                    LOAD_FILTER_POINT, TEXTURE_DEFAULT, 0, &texture),
            RESULT_OK);
  t = static_cast<HeadlessTexture*>(texture);
  EXPECT_EQ(t->format, FORMAT_A4R4G4B4);
  EXPECT_EQ(t->levels[0].width, 8u);
  EXPECT_EQ(t->levels[0].height, 4u);
  EXPECT_EQ(t->levelCount(), 4u);
  EXPECT_EQ(t->levels[0].texels[0], 0x00);  // red: G 0, B 0
  EXPECT_EQ(t->levels[0].texels[1], 0xFF);  // A 15, R 15
  texture->release();
}

TEST_F(TextureLoaderTest, MissingAndDamagedFilesFailWithoutATexture) {
  const std::string png = image_files::encode(image_files::quadrants(4), "png");
  struct Case {
    const char* name;
    std::string bytes;
    Result expected;
  };
  // Thirty bytes end inside the PNG header chunk: 8 of signature, 8 of chunk length and type, 13
  // of data, then one byte of the checksum.
  std::vector<Case> cases = {{"empty.png", "", RESULT_INVALID_DATA},
                             {"text.png", "not a picture", RESULT_INVALID_DATA},
                             {"header.png", png.substr(0, 30), RESULT_INVALID_DATA}};
  // Cuts at 8, 17, 26 and so on up to the full size. Expected 0 means that either outcome is
  // accepted, as long as the result and the texture pointer agree.
  for (size_t cut = 8; cut < png.size(); cut += 9) cases.push_back({"cut.png", png.substr(0, cut), 0});
  for (const Case& k : cases) {
    dir.write(k.name, k.bytes);
    // A non-null marker, so the null check below passes only if the loader itself cleared the
    // pointer.
    Texture* texture = reinterpret_cast<Texture*>(0x1);
    const Result r = createTextureFromFile(device, (dir / k.name).string(), &texture);
    if (k.expected != 0) {
      EXPECT_EQ(r, k.expected) << k.name;
    }
    if (failed(r)) {
      EXPECT_EQ(texture, nullptr) << k.name;
    } else {
      texture->release();
    }
  }
  Texture* texture = nullptr;
  EXPECT_EQ(createTextureFromFile(device, (dir / "missing.png").string(), &texture), RESULT_NOT_FOUND);
  EXPECT_EQ(createTextureFromFile(device, dir.path().string(), &texture), RESULT_NOT_FOUND);  // a folder
  // The file is missing as well, so this result shows that the arguments are checked before the
  // file is looked for.
  EXPECT_EQ(createTextureFromFile(nullptr, (dir / "missing.png").string(), &texture), RESULT_INVALID_CALL);
  EXPECT_EQ(createTextureFromFileEx(device, (dir / "missing.png").string(), 1, 1, 1, 0, FORMAT_D16, POOL_MANAGED,
                                    TEXTURE_DEFAULT, TEXTURE_DEFAULT, 0, nullptr),
            RESULT_INVALID_CALL);
  const std::string path = writeImage("fine.png", image_files::quadrants(3), "png");
  // The picture is good this time, so the depth format is the only reason to refuse it.
  EXPECT_EQ(createTextureFromFileEx(device, path, TEXTURE_DEFAULT, TEXTURE_DEFAULT, 1, 0, FORMAT_D16, POOL_MANAGED,
                                    TEXTURE_DEFAULT, TEXTURE_DEFAULT, 0, &texture),
            RESULT_INVALID_CALL);
  EXPECT_EQ(createTextureFromFileEx(device, path, 100000, 4, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, TEXTURE_DEFAULT,
                                    TEXTURE_DEFAULT, 0, &texture),
            RESULT_INVALID_CALL);
  EXPECT_EQ(texture, nullptr);
}

TEST_F(TextureLoaderTest, AStatedSizeAboveTheTextureOrTheFileIsRefusedBeforeDecoding) {
  // The claims below depend on this limit: 2049 is one above it, while 2000 x 2000 passes it and
  // can be refused only by comparison with the file's length.
  ASSERT_EQ(device->caps.maxTextureWidth, 2048u);
  struct Claim {
    uint32_t width, height;
    const char* why;
  };
  // Above any texture, above this device's largest, and more than a few hundred bytes can hold.
  const Claim claims[] = {{8192, 8192, "above the largest texture"},
                          {2049, 2, "above the largest texture"},
                          {2000, 2000, "more than its file holds"}};
  for (const char* kind : {"png", "tga", "bmp", "jpg"}) {
    const std::string file = image_files::encode(image_files::quadrants(3), kind);
    for (const Claim& claim : claims) {
      SCOPED_TRACE(std::string(kind) + " claiming " + std::to_string(claim.width) + " x " +
                   std::to_string(claim.height));
      const std::string claimed = image_files::withStatedSize(file, kind, claim.width, claim.height);
      ArgbImage image;
      std::string reason;
      // The decoder gets bytes and no file name, so it must tell the kind from the content. The
      // reason text proves which check refused the picture.
      EXPECT_FALSE(decodeImage(claimed, &image, &reason, 2048));
      EXPECT_NE(reason.find(claim.why), std::string::npos) << reason;
      dir.write("claimed.pic", claimed);
      Texture* texture = reinterpret_cast<Texture*>(0x1);
      EXPECT_EQ(createTextureFromFile(device, (dir / "claimed.pic").string(), &texture), RESULT_INVALID_DATA);
      EXPECT_EQ(texture, nullptr);
    }
    // Whole pictures: the device's largest side loads, one more is refused
    // though it would decode for a larger device.
    image_files::Pixels row;
    row.channels = 3;
    row.height = 1;
    for (int width : {2048, 2049}) {
      row.width = width;
      // One row of three-byte pixels, 6144 bytes for width 2048, so the width alone meets the
      // limit.
      row.bytes.assign(size_t(width) * 3, 0x80);
      const std::string path = writeImage(std::string("row.") + kind, row, kind);
      Texture* texture = nullptr;
      EXPECT_EQ(createTextureFromFile(device, path, &texture), width == 2048 ? RESULT_OK : RESULT_INVALID_DATA)
          << width;
      if (texture) texture->release();
      ArgbImage image;
      std::string reason;
      EXPECT_TRUE(decodeImage(image_files::encode(row, kind), &image, &reason)) << reason;
    }
  }
}

TEST_F(TextureLoaderTest, AFileLargerThanAnyImageIsRefusedUnread) {
  // A sparse file past the largest image a file can hold: refused before
  // anything is read into memory.
  const std::string path = writeImage("huge.png", image_files::quadrants(4), "png");
  // Four bytes a pixel for the largest square, plus 2 MiB. The cast comes first so that the
  // product is computed in the wide type. The start of the file is still a valid PNG, so only its
  // length is wrong.
  std::filesystem::resize_file(path, std::uintmax_t(MAX_IMAGE_SIDE) * MAX_IMAGE_SIDE * 4 + (2u << 20));
  Texture* texture = reinterpret_cast<Texture*>(0x1);
  EXPECT_EQ(createTextureFromFile(device, path, &texture), RESULT_INVALID_DATA);
  EXPECT_EQ(texture, nullptr);
}

}  // namespace
