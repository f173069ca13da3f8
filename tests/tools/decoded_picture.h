#pragma once
// A picture of the data set decoded by the game's own texture loader into
// ARGB words, for tests that look at pixels.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/d3dx_texture.h"
#include "platform/headless/headless_device.h"

namespace datagen_testing {

struct DecodedPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
  bool empty() const { return argb.empty(); }
  uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
  int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
  // Mean of red, green and blue, 0..255.
  float brightness(int x, int y) const {
    uint32_t c = at(x, y);
    return (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3.0f;
  }
};

// Loads through createTextureFromFileEx as one 32-bit level; empty on failure.
inline DecodedPicture decodePicture(platform::Device* device, const std::string& path) {
  using namespace platform;
  DecodedPicture picture;
  Texture* texture = nullptr;
  if (createTextureFromFileEx(device, path, TEXTURE_DEFAULT, TEXTURE_DEFAULT, 1, USAGE_NONE, FORMAT_A8R8G8B8,
                              POOL_MANAGED, TEXTURE_DEFAULT, TEXTURE_DEFAULT, 0, &texture) != RESULT_OK)
    return picture;
  const auto& level = static_cast<headless::HeadlessTexture*>(texture)->levels[0];
  picture.width = static_cast<int>(level.width);
  picture.height = static_cast<int>(level.height);
  picture.argb.resize(level.texels.size() / 4);
  std::memcpy(picture.argb.data(), level.texels.data(), picture.argb.size() * 4);
  texture->release();
  return picture;
}

}  // namespace datagen_testing
