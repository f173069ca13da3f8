#pragma once
// The high-score table, kept in the record file "table.dat": one line per
// score, "date TAB name TAB level TAB score LF", best first, at most ten lines
// for each name and level.
//
// ScoreTable also owns the record-file reading and writing, which the saved
// episode records borrow through a local table.

#include <cstdint>
#include <map>
#include <string>

#include "records/file_cipher.h"

inline constexpr const char* SCORE_TABLE_FILE = "table.dat";
// The date and level of every line the game adds.
inline constexpr const char* SCORE_LINE_DATE = "2000-Feb-21";
inline constexpr int SCORE_LINE_LEVEL = 1;
// A composed score line never holds more characters than this.
inline constexpr size_t SCORE_LINE_MAX_LENGTH = 99;
// Lines kept per name and level.
inline constexpr int SCORE_LINES_PER_KEY = 10;
// A record file larger than this is not a record.
inline constexpr size_t RECORD_FILE_MAX_SIZE = 1024 * 1024;

struct ScoreEntry {
  std::string date;
  std::string name;
  std::string level;
};

class ScoreTable {
 public:
  ScoreTable();

  void clear();
  // Adds every well-formed line of the file; the table is not cleared first.
  // A file that is there but does not read is said on standard error.
  void load(const std::string& fileName);
  // Writes at most ten lines per name and level, best first.
  void save(const std::string& fileName);
  // Adds one line of the file's format (without its LF).
  void addLine(const std::string& line);

  // The parse of `load`, on a plain text.
  void loadText(const std::string& text);
  // The text `save` writes.
  std::string composeText();

  // Writes `text` as a record file, flushed to the disk before it replaces
  // the old one. An old file that does not read as a record is first kept
  // beside it as "<name>.damaged". False, said on standard error with the
  // reason, and the old file untouched on any failure.
  bool writeFile(const std::string& fileName, const std::string& text) const;
  // Reads a record file: true with its text, or false with `text` empty when
  // the file is missing, no regular file, too short or too large, damaged, or
  // of another key. Says nothing: `load` and the episode records do.
  bool readFile(const std::string& fileName, std::string& text) const;

  // Ascending by score; equal scores keep their order of insertion, so
  // walking down from the top meets the latest of them first.
  std::multimap<int32_t, ScoreEntry> entries;
  // Lines per name + level, counted by `save`.
  std::map<std::string, int> lineCounts;
  CipherKey key;
};

extern ScoreTable scoreTable;

// The game's float score truncated toward zero to 32 bits (held at the ends).
int32_t truncateScore(float value);

// Whether a score enters the table in "table.dat".
bool isHighScore(int32_t score);
// Adds the current game's score under `name` to "table.dat".
void addHighScore(const std::string& name);
