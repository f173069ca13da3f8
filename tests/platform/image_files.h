#pragma once
// Small images encoded in memory, in each file format the texture loader reads.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include <zlib.h>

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

// Little-endian fields of hand-built files.
inline std::string le(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
  return out;
}
inline std::string raw(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

// A TGA file: header fields, an optional colour map, then the stored values.
inline std::string tga(int imageType, int bits, int descriptor, int width, int height, const std::string& body,
                       const std::string& map = "", int mapFirst = 0, int mapLength = 0, int mapBits = 0) {
  return raw({0, map.empty() ? 0 : 1, imageType}) + le(mapFirst, 2) + le(mapLength, 2) + raw({mapBits}) + le(0, 4) +
         le(width, 2) + le(height, 2) + raw({bits, descriptor}) + map + body;
}

// A BMP file with the 40-byte header; extra (masks, palette) sits between the
// header and the pixel rows. A negative height stores the top row first.
inline std::string bmp(int bits, int compression, int width, int height, const std::string& extra,
                       const std::string& rows) {
  const uint32_t pixelStart = 14 + 40 + static_cast<uint32_t>(extra.size());
  return "BM" + le(pixelStart + static_cast<uint32_t>(rows.size()), 4) + le(0, 4) + le(pixelStart, 4) + le(40, 4) +
         le(static_cast<uint32_t>(width), 4) + le(static_cast<uint32_t>(height), 4) + le(1, 2) + le(bits, 2) +
         le(compression, 4) + le(static_cast<uint32_t>(rows.size()), 4) + std::string(16, '\0') + extra + rows;
}

// The file with its header rewritten to state another size (and, for a PNG,
// the header's checksum made good again), the body left as it was.
inline std::string withStatedSize(std::string file, const std::string& kind, uint32_t width, uint32_t height) {
  auto be = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) file[at + i] = static_cast<char>(v >> (8 * (bytes - 1 - i)));
  };
  if (kind == "png") {
    be(16, width, 4);
    be(20, height, 4);
    be(29, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(file.data() + 12), 17)), 4);
  } else if (kind == "tga") {
    file.replace(12, 4, le(width, 2) + le(height, 2));
  } else if (kind == "bmp") {
    file.replace(18, 8, le(width, 4) + le(height, 4));
  } else if (kind == "jpg") {
    const size_t frame = file.find("\xFF\xC0");
    if (frame == std::string::npos) throw std::runtime_error("no frame header");
    be(frame + 5, height, 2);
    be(frame + 7, width, 2);
  }
  return file;
}

// A JPEG whose first Huffman table states ten code counts of 255: far more
// codes than any table holds (the file that overran the old decoder).
inline std::string withOverfullHuffmanTable(std::string jpg) {
  const size_t table = jpg.find("\xFF\xC4");
  if (table == std::string::npos) throw std::runtime_error("no Huffman table");
  for (size_t i = 0; i < 10; ++i) jpg[table + 5 + i] = static_cast<char>(0xFF);
  return jpg;
}

}  // namespace image_files
