#pragma once
// Textures from image files (JPEG, TGA, BMP, PNG) for any device, through its
// createTexture and lockRect. The constants keep the numbers the game passes.

#include <cstdint>
#include <string>

#include "platform/graphics.h"

namespace platform {

// "Take it from the file" for sizes and mip levels, "the usual" for filters.
inline constexpr uint32_t TEXTURE_DEFAULT = 0xFFFFFFFF;

// Resampling filters; the mirror bits ride along in the upper word.
enum TextureLoadFilter : uint32_t {
  LOAD_FILTER_NONE = 1,
  LOAD_FILTER_POINT = 2,
  LOAD_FILTER_LINEAR = 3,
  LOAD_FILTER_TRIANGLE = 4,
  LOAD_FILTER_BOX = 5,
  LOAD_FILTER_MIRROR_U = 0x10000,
  LOAD_FILTER_MIRROR_V = 0x20000,
  LOAD_FILTER_MIRROR_W = 0x40000,
  LOAD_FILTER_MIRROR = 0x70000,
  LOAD_FILTER_DITHER = 0x80000,
};

// The file's data is not an image this loader decodes.
inline constexpr Result RESULT_INVALID_DATA = static_cast<Result>(0x88760B59);

// The file at its own size with a full mip chain, in the format its own alpha
// picks (A8R8G8B8 with alpha, X8R8G8B8 without), managed.
Result createTextureFromFile(Device* device, const std::string& path, Texture** texture);

// width, height: TEXTURE_DEFAULT (or 0) for the file's size, else resampled.
// mipLevels: TEXTURE_DEFAULT or 0 for a full chain (box-filtered), else that many.
// format: FORMAT_UNKNOWN (or TEXTURE_DEFAULT) for the file's own alpha rule;
// formats without alpha read it as 1. colorKey: 0 for none, else that ARGB
// colour (opaque colours have alpha 0xFF) becomes transparent black.
// A missing file gives RESULT_NOT_FOUND, bytes that do not decode RESULT_INVALID_DATA.
Result createTextureFromFileEx(Device* device, const std::string& path, uint32_t width, uint32_t height,
                               uint32_t mipLevels, uint32_t usage, Format format, Pool pool, uint32_t filter,
                               uint32_t mipFilter, Color32 colorKey, Texture** texture);

}  // namespace platform
