/*
 * Moves one position, at_, through text held in memory. Each read skips blanks, takes the longest
 * piece that fits and leaves at_ just behind it, so "12abc" read as an integer leaves "abc" for
 * the next read. A failed read passes the blanks only, and another kind of read can be tried at
 * the same place.
 */
#include "engine/text_scanner.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "engine/file_access.h"

bool TextScanner::open(const std::string& path, TextScanner* out, std::string* problem) {
  FileContents file = readWholeFile(path, TEXT_FILE_LIMIT);
  // The reason is overwritten on success too, while out changes only on success.
  if (problem) *problem = file.problem;
  if (!file.read) return false;
  *out = TextScanner(std::move(file.bytes));
  return true;
}

void TextScanner::skipBlanks() {
  while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
}

bool TextScanner::atEnd() {
  skipBlanks();
  return at_ >= text_.size();
}

bool TextScanner::word(std::string* out) {
  if (atEnd()) return false;
  const size_t start = at_;
  while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  *out = text_.substr(start, at_ - start);
  return true;
}

// The string keeps its terminating zero, so the C parsers stop inside it.
bool TextScanner::integer(int* out) {
  if (atEnd()) return false;
  const char* start = text_.c_str() + at_;
  char* end = nullptr;
  errno = 0;
  // Overflow saturates: strtol stops at the limits of long and the clamp below narrows that to
  // int, so 3000000000 reads as 2147483647.
  const long value = std::strtol(start, &end, 10);
  if (end == start) return false;
  at_ += static_cast<size_t>(end - start);
  *out = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
  return true;
}

bool TextScanner::unsignedValue(uint32_t* out) {
  if (atEnd()) return false;
  const char* start = text_.c_str() + at_;
  char* end = nullptr;
  // A minus sign is accepted and wraps: "-1" gives 4294967295.
  const unsigned long value = std::strtoul(start, &end, 0);
  if (end == start) return false;
  at_ += static_cast<size_t>(end - start);
  *out = static_cast<uint32_t>(value);
  return true;
}

bool TextScanner::number(float* out) {
  if (atEnd()) return false;
  const char* start = text_.c_str() + at_;
  char* end = nullptr;
  const float value = std::strtof(start, &end);
  if (end == start) return false;
  at_ += static_cast<size_t>(end - start);
  *out = value;
  return true;
}
