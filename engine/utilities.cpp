/*
 * Small helpers for angles, keys, random numbers, text fields and files. The number parsing never
 * fails: text without a leading number reads as 0 and a value too large stops at the int limit.
 * readTabInt and appendTabInt belong together, one reading back through a moving cursor what the
 * other appended.
 */
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/random.h"
#include "platform/system.h"

float angleBetween(Vec3 a, Vec3 b) {
  a.normalize();
  b.normalize();
  double cosine = a.dot(b);
  // Rounding can carry the cosine of parallel vectors slightly beyond 1 or -1, where acos would
  // give NaN.
  if (cosine < -1) cosine = -1;
  if (cosine > 1) cosine = 1;
  return static_cast<float>(std::acos(cosine));
}

bool isKeyDown(int virtualKey) { return (platform::asyncKeyState(virtualKey) & platform::KEY_HELD) != 0; }

int randomInt(int lo, int hi) {
  if (hi == lo) return lo;
  // In 64 bits, so extreme ranges cannot overflow the difference.
  const int64_t span = int64_t(hi) - lo;
  // For hi above lo the remainder stays below span, so hi itself is not returned: randomInt(2, 5)
  // gives 2, 3 or 4.
  const int64_t r = randomNext() % span;  // never negative: the dividend is not
  return static_cast<int>(lo + r);
}

// Cuts at the first dot, so "a.b.txt" gives "b.txt". Without a dot in the first 256 characters out
// keeps its old value.
void fileExtension(const std::string& name, std::string& out) {
  const std::size_t limit = std::min<std::size_t>(name.size(), 256);
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos || dot >= limit) return;
  out = name.substr(dot + 1, limit - dot - 1);
}

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

int parseLeadingInt(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Accumulate as a magnitude and stop growing once past the 32-bit range.
  const int64_t limit = negative ? -int64_t(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
  int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    // Clamping after each digit keeps the next step at ten times the limit plus 9 at most, far
    // inside 64 bits.
    if (magnitude > limit) magnitude = limit;
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

// An empty field reads as 0 and still uses up its tab: "12\t\t7" gives 12, 0, 7, and each further
// call gives 0 with the cursor resting at the end.
int readTabInt(std::size_t& cursor, const std::string& text) {
  if (cursor > text.size()) cursor = text.size();
  const std::size_t tab = text.find('\t', cursor);
  const std::size_t end = tab == std::string::npos ? text.size() : tab;
  const std::string field = text.substr(cursor, end - cursor);
  cursor = tab == std::string::npos ? text.size() : tab + 1;
  return parseLeadingInt(field);
}

void appendTabInt(std::string& text, int value) {
  text += std::to_string(value);
  text += '\t';
}

void toWideString(char* dest, const char* source, int length) {
  if (dest == nullptr || source == nullptr) return;
  const std::size_t sourceLength = std::strlen(source);
  std::size_t room;
  if (length == -1)
    room = sourceLength + 1;
  else if (length > 0)
    room = static_cast<std::size_t>(length);
  else
    return;
  // The source's own terminator is copied when it fits, as the conversion does.
  const std::size_t copied = std::min(sourceLength + 1, room - 1);
  // The last place is kept for the terminator: "abcdef" with length 4 copies "abc" and ends it
  // with 0. A length of -1 means that dest has room for the whole source.
  std::memcpy(dest, source, copied);
  dest[room - 1] = 0;
}

bool fileExists(const std::string& path, const std::string& caption, const std::string& text,
                bool exitIfMissing) {
  // With an error code exists does not throw, so a path that cannot be examined counts as missing.
  std::error_code error;
  if (!path.empty() && std::filesystem::exists(path, error)) return true;
  if (!exitIfMissing) return false;
  constexpr auto kPlainBox = static_cast<platform::MessageBoxIcon>(0);  // an OK button and no icon
  platform::messageBox(nullptr, text, caption, kPlainBox);
  platform::exitProcess(1);
}
