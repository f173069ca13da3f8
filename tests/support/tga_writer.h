#pragma once
// Writes small uncompressed 32-bit TGA files, so tests can make their own
// pictures (glyph sheets, effect frames) without any data set.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The bytes of the file. `argb`: width x height ARGB words, rows top first.
std::string tgaBytes(int width, int height, const std::vector<uint32_t>& argb);
// The same written to `path`, its folders made first.
void writeTga(const std::filesystem::path& path, int width, int height, const std::vector<uint32_t>& argb);

}  // namespace testing_support
