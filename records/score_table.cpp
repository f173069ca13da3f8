#include "records/score_table.h"

#include <cmath>
#include <limits>

#include "engine/file_access.h"
#include "engine/utilities.h"
#include "game/game_state.h"
#include "records/record_file.h"
#include "records/record_key.h"

ScoreTable scoreTable;

ScoreTable::ScoreTable() : key(recordKey()) {}

void ScoreTable::clear() {
  entries.clear();
  lineCounts.clear();
}

void ScoreTable::load(const std::string& fileName) {
  const RecordRead record = readRecordFile(fileName, key);
  // No table yet is the normal first start.
  if (!record.read && !record.missing)
    reportFileProblem(fileName, record.problem,
                      record.damagedFile ? "the high scores read as empty, and the file is kept aside before "
                                           "a new table is written"
                                         : "the high scores read as empty");
  loadText(record.text);
}

void ScoreTable::loadText(const std::string& text) {
  // One character at a time with a field counter: a line counts only with
  // exactly three TABs, CRs are dropped, and a last line without its LF is
  // still kept (its last character goes into the score text, where the
  // number parse ignores a CR or TAB).
  int tabs = 0;
  std::string field;
  ScoreEntry entry;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool last = i + 1 == text.size();
    if (c != '\n' && !last) {
      if (c == '\t') {
        ++tabs;
        if (tabs == 1) entry.date = field;
        else if (tabs == 2) entry.name = field;
        else if (tabs == 3) entry.level = field;
        field.clear();
      } else if (c != '\r') {
        field += c;
      }
      continue;
    }
    if (tabs == 3) {
      if (c != '\n') field += c;
      entries.emplace(parseLeadingInt(field), entry);
    }
    field.clear();
    tabs = 0;
  }
}

void ScoreTable::addLine(const std::string& line) {
  ScoreEntry entry;
  std::string* fields[] = {&entry.date, &entry.name, &entry.level};
  std::string scoreText;
  size_t field = 0;
  for (char c : line) {
    if (c == '\t' && field < 3) {
      ++field;
    } else if (field < 3) {
      *fields[field] += c;
    } else {
      scoreText += c;
    }
  }
  entries.emplace(parseLeadingInt(scoreText), entry);
}

std::string ScoreTable::composeText() {
  for (auto& [lineKey, count] : lineCounts) count = 0;
  std::string text;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const ScoreEntry& entry = it->second;
    int& count = lineCounts[entry.name + entry.level];
    ++count;
    if (count > SCORE_LINES_PER_KEY) continue;
    text += entry.date + '\t' + entry.name + '\t' + entry.level + '\t' + std::to_string(it->first) + '\n';
  }
  return text;
}

void ScoreTable::save(const std::string& fileName) { writeFile(fileName, composeText()); }

int32_t truncateScore(float value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  // 2^31 is the first float above the 32-bit range.
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

bool isHighScore(int32_t score) {
  ScoreTable table;
  table.clear();
  table.load(SCORE_TABLE_FILE);
  if (table.entries.empty()) return true;
  // Compared as unsigned numbers, as the table always has: a negative score
  // on file is beaten by nothing.
  int walked = 0;
  for (auto it = table.entries.rbegin(); it != table.entries.rend() && walked < 10; ++it, ++walked) {
    if (static_cast<uint32_t>(score) > static_cast<uint32_t>(it->first)) return true;
  }
  return walked < 10;
}

void addHighScore(const std::string& name) {
  scoreTable.clear();
  scoreTable.load(SCORE_TABLE_FILE);
  std::string prefix = std::string(SCORE_LINE_DATE) + '\t';
  const std::string level = '\t' + std::to_string(SCORE_LINE_LEVEL) + '\t';
  // The line never grows past its 99 characters: a longer name is cut to what
  // fits beside the longest score text, so one player keeps one name (and one
  // ten-line allowance) whatever the score.
  const size_t longestScore = std::to_string(std::numeric_limits<int32_t>::min()).size();
  const size_t room = SCORE_LINE_MAX_LENGTH - prefix.size() - level.size() - longestScore;
  scoreTable.addLine(prefix + name.substr(0, room) + level + std::to_string(truncateScore(score)));
  scoreTable.save(SCORE_TABLE_FILE);
}
