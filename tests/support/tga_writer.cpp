#include "tests/support/tga_writer.h"

#include <fstream>

namespace testing_support {

void writeTga(const std::filesystem::path& path, int width, int height, const std::vector<uint32_t>& argb) {
  std::filesystem::create_directories(path.parent_path());
  // Type 2 (true colour), 32 bits, 8 alpha bits, origin at the top left.
  const uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(width), uint8_t(width >> 8),
                              uint8_t(height), uint8_t(height >> 8), 32, 0x28};
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  for (uint32_t c : argb) {
    const uint8_t bgra[4] = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)};
    out.write(reinterpret_cast<const char*>(bgra), 4);
  }
}

}  // namespace testing_support
