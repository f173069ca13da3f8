#include "shell/options.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

#include "engine/file_access.h"

Options options;

namespace {

// Nine numbers and their blanks; a larger file is none the game wrote.
constexpr uintmax_t OPTIONS_FILE_LIMIT = 4096;
constexpr int32_t DIFFICULTY_DEFAULT = 1;
constexpr int32_t BRIGHTNESS_DEFAULT = 255;

struct Setting {
  int32_t* field;
  const char* name;
};

// The fields in the order the file holds them.
const Setting fileOrder[] = {
    {&options.brightness, "brightness"},     {&options.difficulty, "skill level"},
    {&options.soundVolume, "sound volume"},  {&options.musicVolume, "music volume"},
    {&options.soundOn, "sound switch"},      {&options.musicOn, "music switch"},
    {&options.screenWidth, "screen width"},  {&options.screenHeight, "screen height"},
    {&options.reserved, "reserved value"}};
constexpr int SETTING_COUNT = static_cast<int>(std::size(fileOrder));

enum class ReadValue { Number, End, NotANumber };

// Reads one decimal integer as a formatted read would: white space skipped,
// an optional sign, digits. A number too large for the field saturates, as a
// stream read does.
ReadValue readInteger(const std::string& text, size_t* at, int32_t* value) {
  size_t i = *at;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i == text.size()) return ReadValue::End;
  size_t start = i;
  if (text[i] == '+' || text[i] == '-') ++i;
  const size_t digits = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == digits) return ReadValue::NotANumber;
  long long v = std::strtoll(text.substr(start, i - start).c_str(), nullptr, 10);
  v = std::clamp<long long>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  *value = static_cast<int32_t>(v);
  *at = i;
  return ReadValue::Number;
}

void holdTo(const Setting& setting, int32_t low, int32_t high, int32_t replacement, std::string* problems) {
  const int32_t value = *setting.field;
  if (value >= low && value <= high) return;
  *setting.field = replacement;
  if (!problems->empty()) *problems += ", ";
  *problems += std::string(setting.name) + " " + std::to_string(value) + " outside " + std::to_string(low) + ".." +
               std::to_string(high) + " is taken as " + std::to_string(replacement);
}

// The settings as the options screen can set them: a value no screen gives
// (a damaged or hand-edited file) would make the game unusable, brightness 0
// a black screen for the whole run. A brightness outside its range is the
// default, as the set-up has always taken one outside a byte; volumes are
// held to their ends. The screen size stays as read: the device list falls
// back from a mode it does not have.
void holdToRanges(std::string* problems) {
  const Setting* s = fileOrder;
  holdTo(s[0], 100, 255, BRIGHTNESS_DEFAULT, problems);
  // Skill level divides damage: anything outside Novice..Master would end in
  // a division by zero, so it starts over at Novice.
  holdTo(s[1], 1, 3, DIFFICULTY_DEFAULT, problems);
  holdTo(s[2], 50, 100, std::clamp(options.soundVolume, 50, 100), problems);
  holdTo(s[3], 50, 100, std::clamp(options.musicVolume, 50, 100), problems);
  holdTo(s[4], 0, 1, options.soundOn != 0, problems);
  holdTo(s[5], 0, 1, options.musicOn != 0, problems);
}

}  // namespace

void loadOptions(const std::string& fileName) {
  options = {1, 1, DIFFICULTY_DEFAULT, BRIGHTNESS_DEFAULT, 100, 100, 800, 600, 1};
  const FileContents file = readWholeFile(fileName, OPTIONS_FILE_LIMIT);
  if (!file.read) {
    // No file is the first start, and the game says nothing then.
    if (!file.missing) reportFileProblem(fileName, file.problem, "every setting keeps its default");
    return;
  }
  // Reading stops at the end or at the first value that is not a number;
  // that value and every later one keep their defaults.
  std::string problems;
  size_t at = 0;
  int read = 0;
  ReadValue last = ReadValue::Number;
  while (read < SETTING_COUNT && (last = readInteger(file.bytes, &at, fileOrder[read].field)) == ReadValue::Number)
    ++read;
  if (last == ReadValue::NotANumber)
    problems = std::string(fileOrder[read].name) + " is not a number, it and the settings after it keep their defaults";
  else if (read < SETTING_COUNT)
    problems = "it holds " + std::to_string(read) + " of its " + std::to_string(SETTING_COUNT) +
               " settings, the rest keep their defaults";
  holdToRanges(&problems);
  if (!problems.empty()) reportFileProblem(fileName, "is not as the game writes it", problems);
}

void saveOptions(const std::string& fileName) {
  std::string text;
  for (const Setting& setting : fileOrder) {
    if (!text.empty()) text += ' ';
    text += std::to_string(*setting.field);
  }
  const std::string failure = replaceFile(fileName, text);
  if (!failure.empty())
    reportWriteFailure(fileName, failure, "the settings hold for this run only, the file keeps what it held");
}
