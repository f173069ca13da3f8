#pragma once
// The steps between image file bytes and texture memory: decode, key out a
// colour, resample, build mip levels, pack into a texture format. Kept apart
// from any device so they can be checked on their own.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/pixel_formats.h"

namespace platform {

// The largest side we decode or create, whatever the device allows.
inline constexpr uint32_t MAX_IMAGE_SIDE = 4096;

struct ArgbImage {
  uint32_t width = 0;
  uint32_t height = 0;
  bool hasAlpha = false;         // the file carried an alpha channel
  std::vector<Color32> pixels;   // rows top to bottom, ARGB words
};

// False, with a reason, when the bytes are not a JPEG, TGA, BMP or PNG image
// that decodes, or when the size its header states has a side above
// largestSide (or MAX_IMAGE_SIDE) or needs more bytes than the file has;
// the size is weighed before any pixel is allocated.
bool decodeImage(const std::string& bytes, ArgbImage* image, std::string* reason,
                 uint32_t largestSide = MAX_IMAGE_SIDE);
// Pixels equal to the key become 0 (transparent black); a key of 0 means none.
void applyColorKey(ArgbImage* image, Color32 key);
// To width x height; point or none filters pick the nearest pixel, others blend.
ArgbImage resampleImage(const ArgbImage& image, uint32_t width, uint32_t height, uint32_t filter);
// Half size in each direction (at least 1), each pixel the average of its 2 x 2 block.
ArgbImage halveImage(const ArgbImage& image);
// Levels in a full chain down to 1 x 1.
uint32_t fullMipCount(uint32_t width, uint32_t height);
// Writes the image into rows `pitch` bytes apart. Formats without alpha read it
// as 1; the unused bits of X formats are written as ones.
void packImage(const ArgbImage& image, Format format, uint8_t* bits, int pitch);
// Packs the image into its own pixel memory, rows width * bytes-per-pixel
// apart, and returns that pitch (0 for a format that cannot be packed). The
// pixels are left in the format, no longer ARGB words.
int packImageInPlace(ArgbImage* image, Format format);

}  // namespace platform
