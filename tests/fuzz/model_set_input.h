#pragma once
// A ".mdl" set in one fuzz input: the main image, then the texture companion
// when the main image holds no textures, then the images of groups 1..n-1,
// each behind its length as four little-endian bytes. A length past the end
// takes what is left.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace model_set_input {

inline std::string encode(const std::vector<std::string>& images) {
  std::string out;
  for (const std::string& image : images) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((image.size() >> (8 * i)) & 0xFF));
    out += image;
  }
  return out;
}

inline std::vector<std::vector<uint8_t>> decode(const uint8_t* data, size_t size) {
  std::vector<std::vector<uint8_t>> images;
  size_t at = 0;
  while (size - at >= 4) {
    size_t length = size_t(data[at]) | size_t(data[at + 1]) << 8 | size_t(data[at + 2]) << 16 |
                    size_t(data[at + 3]) << 24;
    at += 4;
    if (length > size - at) length = size - at;
    images.emplace_back(data + at, data + at + length);
    at += length;
  }
  return images;
}

}  // namespace model_set_input
