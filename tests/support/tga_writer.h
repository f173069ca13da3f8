#pragma once
// Writes small uncompressed 32-bit TGA files, so tests can make their own
// pictures (glyph sheets, effect frames) without any data set.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace testing_support {

// `argb`: width x height ARGB words, rows top first.
void writeTga(const std::filesystem::path& path, int width, int height, const std::vector<uint32_t>& argb);

}  // namespace testing_support
