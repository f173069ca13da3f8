#include "shell/options.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

Options options;

namespace {

// The fields in the order the file holds them.
int32_t* fileOrder[] = {&options.brightness, &options.difficulty, &options.soundVolume,
                        &options.musicVolume, &options.soundOn,    &options.musicOn,
                        &options.screenWidth, &options.screenHeight, &options.reserved};

// Reads one decimal integer as a formatted read would: white space skipped,
// an optional sign, digits. False at the end of the text or at a field that
// is no number; such a field reads as 0.
bool readInteger(const std::string& text, size_t* at, int32_t* value) {
  size_t i = *at;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i == text.size()) return false;
  size_t start = i;
  if (text[i] == '+' || text[i] == '-') ++i;
  const size_t digits = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == digits) {
    *value = 0;
    return false;
  }
  long long v = std::strtoll(text.substr(start, i - start).c_str(), nullptr, 10);
  // A number too large for the field saturates, as a stream read does.
  if (v > std::numeric_limits<int32_t>::max()) v = std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) v = std::numeric_limits<int32_t>::min();
  *value = static_cast<int32_t>(v);
  *at = i;
  return true;
}

}  // namespace

void loadOptions(const std::string& fileName) {
  options = {1, 1, 1, 255, 100, 100, 800, 600, 1};
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  size_t at = 0;
  for (int32_t* field : fileOrder)
    if (!readInteger(text, &at, field)) break;
  // Skill level divides damage: anything outside Novice..Master would end in
  // a division by zero, so it starts over at Novice.
  if (options.difficulty < 1 || options.difficulty > 3) options.difficulty = 1;
}

void saveOptions(const std::string& fileName) {
  std::string text;
  for (int32_t* field : fileOrder) {
    if (!text.empty()) text += ' ';
    text += std::to_string(*field);
  }
  // Write beside the file and rename over it, so a failed write leaves the
  // old settings in place instead of an empty file.
  const std::string temporary = fileName + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << text;
    out.flush();
    if (!out) {
      out.close();
      std::remove(temporary.c_str());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, fileName, ec);
  if (ec) std::remove(temporary.c_str());
}
