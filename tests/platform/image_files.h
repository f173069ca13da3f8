#pragma once
// Small images encoded in memory, in each file format the texture loader reads.

#include <cstdint>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace image_files {

// RGBA bytes (or RGB with channels 3) of a width x height image.
struct Pixels {
  int width = 0, height = 0, channels = 4;
  std::vector<uint8_t> bytes;
};

inline void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

inline std::string encode(const Pixels& p, const std::string& kind) {
  std::string out;
  if (kind == "png")
    stbi_write_png_to_func(appendBytes, &out, p.width, p.height, p.channels, p.bytes.data(), p.width * p.channels);
  else if (kind == "tga")
    stbi_write_tga_to_func(appendBytes, &out, p.width, p.height, p.channels, p.bytes.data());
  else if (kind == "bmp")
    stbi_write_bmp_to_func(appendBytes, &out, p.width, p.height, p.channels, p.bytes.data());
  else if (kind == "jpg")
    stbi_write_jpg_to_func(appendBytes, &out, p.width, p.height, p.channels, p.bytes.data(), 100);
  return out;
}

// A 4 x 2 picture: red, green, blue, white over black, grey, yellow, and a
// half-transparent magenta.
inline Pixels quadrants(int channels) {
  const uint8_t rgba[8][4] = {{255, 0, 0, 255},   {0, 255, 0, 255},     {0, 0, 255, 255},   {255, 255, 255, 255},
                              {0, 0, 0, 255},     {128, 128, 128, 255}, {255, 255, 0, 255}, {255, 0, 255, 128}};
  Pixels p;
  p.width = 4;
  p.height = 2;
  p.channels = channels;
  for (const auto& px : rgba)
    for (int c = 0; c < channels; ++c) p.bytes.push_back(px[c]);
  return p;
}

}  // namespace image_files
