/*
 * Builds an uncompressed TGA image in memory and, for writeTga, saves those bytes to a file. Sizes
 * are stored low byte first in 16 bits, so a width of 300 becomes 44, 1. The pixel count is not
 * compared with width times height; the caller must make them match.
 */
#include "tests/support/tga_writer.h"

#include <fstream>

namespace testing_support {

std::string tgaBytes(int width, int height, const std::vector<uint32_t>& argb) {
  // Type 2 (true colour), 32 bits, 8 alpha bits, origin at the top left.
  const uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(width), uint8_t(width >> 8),
                              uint8_t(height), uint8_t(height >> 8), 32, 0x28};
  std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
  for (uint32_t c : argb)
    for (int shift : {0, 8, 16, 24}) bytes.push_back(static_cast<char>((c >> shift) & 0xFF));  // B, G, R, A
  return bytes;
}

void writeTga(const std::filesystem::path& path, int width, int height, const std::vector<uint32_t>& argb) {
  std::filesystem::create_directories(path.parent_path());
  const std::string bytes = tgaBytes(width, height, argb);
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
