#pragma once
// Reads white-space separated words and numbers from a text file the way the
// game's data files were written to be read: each number is the longest
// prefix that parses, and a value that cannot be read ends the reading.
// The whole file sits in memory, so no read can run past its end.

#include <cstdint>
#include <string>

// No data file read this way comes near this; a larger one is refused unread.
inline constexpr uintmax_t TEXT_FILE_LIMIT = 1 << 20;

class TextScanner {
 public:
  explicit TextScanner(std::string text) : text_(std::move(text)) {}
  // The file's text; false when it is no regular file, cannot be read or is
  // larger than TEXT_FILE_LIMIT, with the reason in `problem` when given.
  static bool open(const std::string& path, TextScanner* out, std::string* problem = nullptr);

  // Each returns false, leaving `out` as it was, at the end of the text or
  // when no value of that kind starts at the next non-blank character.
  bool word(std::string* out);
  bool integer(int* out);
  // As strtoul with base 0 reads it: decimal, 0x hexadecimal or 0 octal.
  bool unsignedValue(uint32_t* out);
  bool number(float* out);

  bool atEnd();

 private:
  void skipBlanks();
  std::string text_;
  size_t at_ = 0;
};
