/*
 * Checks how the high score table turns text into entries and back, and how it survives in
 * "table.dat". Lines of date, name, level and score go through loadText or addLine into entries
 * ordered by score, and composeText writes them out again best first. The later tests take the
 * same path through the file with isHighScore and addHighScore, including damaged files, failed
 * writes and leftover temporary files. Those tests share the globals `score` and `scoreTable`:
 * `score` must be set before addHighScore, which takes only the name, and rows in `scoreTable`
 * outlive a test.
 */
#include "records/score_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/utilities.h"
#include "game/game_state.h"
#include "tests/records/records_fixture.h"
#include "tests/support/file_faults.h"

namespace {

// The table from the best score down, one "score date/name/level" per pair.
std::vector<std::string> rows(const ScoreTable& table) {
  // Entries run from low to high, so the walk goes backwards. Equal scores therefore come out with
  // the last one added first.
  std::vector<std::string> out;
  for (auto it = table.entries.rbegin(); it != table.entries.rend(); ++it)
    out.push_back(std::to_string(it->first) + " " + it->second.date + "/" + it->second.name + "/" +
                  it->second.level);
  return out;
}

std::string line(const std::string& name, int value) {
  return "2000-Feb-21\t" + name + "\t1\t" + std::to_string(value) + "\n";
}

// A line counts only with exactly three TABs, and what follows the third is read as a leading
// integer. Scores beyond 32 bits are held at the nearest limit, so 99999999999 becomes 2147483647.
TEST(ScoreTableText, ParsingRules) {
  using Rows = std::vector<std::string>;
  struct Case {
    std::string text;
    Rows expected;
  } cases[] = {
      {"", {}},
      {"a\tb\tc\td\n", {"0 a/b/c"}},                            // no digits read as 0
      {"a\tb\tc\n5\n", {}},                                     // two TABs, then none
      {"d\tn\tl\t42", {"42 d/n/l"}},                            // last line without LF
      {"d\tn\r\tl\t7\r\n", {"7 d/n/l"}},                        // CRs dropped
      {"d\tn\tl\t9\r", {"9 d/n/l"}},                            // a last CR ends the number
      {"d\tn\tl\t1\t2\n", {}},                                  // four TABs
      {"x\ty\nd\tn\tl\t3\n", {"3 d/n/l"}},                      // a bad line leaves nothing behind
      {"d\tn\tl\t  -12abc\n\n\n", {"-12 d/n/l"}},               // blank lines add nothing
      {"a\tb\tc\t5\na\tb\tc\t5\n", {"5 a/b/c", "5 a/b/c"}},     // equal scores repeat
      {"d\tn\tl\t99999999999\nd\tm\tl\t-99999999999\n", {"2147483647 d/n/l", "-2147483648 d/m/l"}},
  };
  for (const Case& c : cases) {
    ScoreTable table;
    table.loadText(c.text);
    EXPECT_EQ(rows(table), c.expected) << c.text;
  }
}

// loadText drops a line with four TABs, but addLine takes the first four fields and ignores the
// rest. Missing fields become an empty level and a score of 0.
TEST(ScoreTableText, AddLineSplitsWithoutCountingTabs) {
  ScoreTable table;
  table.addLine("d\tn\tl\t15\tmore");
  table.addLine("only\tone");
  EXPECT_EQ(rows(table), (std::vector<std::string>{"15 d/n/l", "0 only/one/"}));
}

// White space, one sign and then digits are read, up to the first other character. Without digits
// the result is 0, and values out of range stop at the limits.
TEST(ScoreText, ReadsAsTheTableAlwaysHas) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {{"123", 123},         {"  +7x", 7},          {"\t\r\n-45", -45},
               {"", 0},              {"abc", 0},            {"-", 0},
               {"2147483647", 2147483647}, {"2147483648", 2147483647},
               {"-2147483648", std::numeric_limits<int32_t>::min()},
               {"-99999999999999999999", std::numeric_limits<int32_t>::min()}};
  for (const Case& c : cases) EXPECT_EQ(parseLeadingInt(c.text), c.value) << c.text;
}

// Rounding is toward zero, so -3.5 gives -3. NaN and values past the int range need cases of their
// own, because a plain cast of them is undefined in C++.
TEST(ScoreText, TruncatesTheGameScore) {
  struct Case {
    float score;
    int32_t value;
  } cases[] = {{980.7f, 980}, {-3.5f, -3}, {NAN, 0}, {3e9f, 2147483647},
               {-3e9f, std::numeric_limits<int32_t>::min()}};
  for (const Case& c : cases) EXPECT_EQ(truncateScore(c.score), c.value) << c.score;
}

// The limit applies per name and level, not to the whole table: ann loses 100 and bob loses 1, yet
// bob's 2 to 11 stay although all of ann's remaining scores are higher.
TEST(ScoreTableSave, TenLinesPerNameAndLevel) {
  ScoreTable table;
  std::string text;
  for (int i = 1; i <= 11; ++i) text += line("ann", i * 100) + line("bob", i);
  table.loadText(text);

  ScoreTable back;
  back.loadText(table.composeText());
  std::vector<std::string> expected;
  for (int i = 11; i >= 2; --i) expected.push_back(std::to_string(i * 100) + " 2000-Feb-21/ann/1");
  for (int i = 11; i >= 2; --i) expected.push_back(std::to_string(i) + " 2000-Feb-21/bob/1");
  EXPECT_EQ(rows(back), expected);
  // The table in memory keeps every line.
  EXPECT_EQ(table.entries.size(), 22u);
}

// "ab" with level "1" and "a" with level "b1" both join to "ab1", so they share one quota. Scores
// 100 to 109 fill it, and the score of 1 is the eleventh and is left out.
TEST(ScoreTableSave, KeyLimitCountsTheJoinedNameAndLevel) {
  ScoreTable table;
  for (int i = 0; i < 10; ++i) table.addLine("d\tab\t1\t" + std::to_string(100 + i));
  table.addLine("d\ta\tb1\t1");
  ScoreTable back;
  back.loadText(table.composeText());
  EXPECT_EQ(back.entries.size(), 10u);
  EXPECT_EQ(back.entries.begin()->first, 100);
}

// Saving writes equal scores last-added first, and loading adds them in that written order, so
// each round trip reverses them.
TEST(ScoreTableSave, EqualScoresSwapOnEachReload) {
  ScoreTable table;
  table.loadText("d\tfirst\t1\t5\nd\tsecond\t1\t5\n");
  std::string once = table.composeText();
  EXPECT_EQ(once, "d\tsecond\t1\t5\nd\tfirst\t1\t5\n");
  ScoreTable again;
  again.loadText(once);
  EXPECT_EQ(again.composeText(), "d\tfirst\t1\t5\nd\tsecond\t1\t5\n");
}

class ScoreTableFile : public InScratchFolder {
 protected:
  void writeTable(const std::string& text) { ASSERT_TRUE(ScoreTable().writeFile(SCORE_TABLE_FILE, text)); }
};

TEST_F(ScoreTableFile, IsHighScore) {
  EXPECT_TRUE(isHighScore(0));  // no file

  // Nine rows leave a place free, so even 0 qualifies. With ten, a score must beat the lowest,
  // here 100.
  std::string nine;
  for (int i = 1; i <= 9; ++i) nine += line("p", i * 100);
  writeTable(nine);
  EXPECT_TRUE(isHighScore(0));

  std::string ten = nine + line("p", 1000);
  writeTable(ten);
  EXPECT_FALSE(isHighScore(100));  // equal to the tenth
  EXPECT_TRUE(isHighScore(101));

  // Compared unsigned: a negative score on file beats every score.
  std::string negative;
  // As unsigned, -5 is 4294967291, which is above 2147483647 but below -1, read as 4294967295.
  for (int i = 0; i < 10; ++i) negative += line("p", -5);
  writeTable(negative);
  EXPECT_FALSE(isHighScore(2147483647));
  EXPECT_TRUE(isHighScore(-1));

  // One flipped bit is enough for the file to read as empty, and an empty table accepts a score of
  // 0.
  writeTable("damaged");
  std::string bytes = testing_support::readFileBytes(dir / SCORE_TABLE_FILE);
  bytes[0] = static_cast<char>(bytes[0] ^ 1);
  dir.write(SCORE_TABLE_FILE, bytes);
  EXPECT_TRUE(isHighScore(0));
}

TEST_F(ScoreTableFile, AddHighScoreKeepsTenPerName) {
  for (int i = 1; i <= 11; ++i) {
    // The fraction is cut off, so the scores are 10, 20 and so on to 110. The eleventh save drops
    // the 10.
    score = i * 10 + 0.9f;
    addHighScore("ace");
  }
  ScoreTable table;
  table.load(SCORE_TABLE_FILE);
  ASSERT_EQ(table.entries.size(), 10u);
  EXPECT_EQ(table.entries.begin()->first, 20);
  EXPECT_EQ(table.entries.rbegin()->first, 110);
  EXPECT_EQ(rows(table).front(), "110 2000-Feb-21/ace/1");
  // The global table holds what the last addition saw, the eleventh included.
  EXPECT_EQ(scoreTable.entries.size(), 11u);
}

// The name is cut to leave room for the widest score: 11 characters of date, 73 of name, 1 of
// level, 11 for -2147483648 and 3 TABs make 99. A short score such as 1234 gains no extra letters.
TEST_F(ScoreTableFile, AddHighScoreCutsLongNamesToFitTheLine) {
  const std::string longName(200, 'n');
  struct Case {
    float score;
    size_t nameLength;
  } cases[] = {{1234.0f, 73}, {-2147483648.0f, 73}};  // the same cut whatever the score
  for (const Case& c : cases) {
    score = c.score;
    addHighScore(longName);
    std::string text;
    ASSERT_TRUE(ScoreTable().readFile(SCORE_TABLE_FILE, text));
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      EXPECT_LE(end - start, SCORE_LINE_MAX_LENGTH);
    // The second pass finds the first row still in the table, so the new row is looked up by its
    // score.
    EXPECT_EQ(scoreTable.entries.find(truncateScore(c.score))->second.name, std::string(c.nameLength, 'n')) << c.score;
  }
}

TEST_F(ScoreTableFile, ClearThenSaveLeavesAnEmptyRecord) {
  writeTable(line("p", 5));
  scoreTable.clear();
  scoreTable.load(SCORE_TABLE_FILE);
  ASSERT_EQ(scoreTable.entries.size(), 1u);
  scoreTable.clear();
  scoreTable.save(SCORE_TABLE_FILE);
  // Starts non-empty, so that the empty result proves readFile replaced it.
  std::string text = "x";
  EXPECT_TRUE(ScoreTable().readFile(SCORE_TABLE_FILE, text));
  EXPECT_EQ(text, "");
  // A cleared table still leaves a file: empty text is stored as 12 bytes.
  EXPECT_EQ(testing_support::readFileBytes(dir / SCORE_TABLE_FILE).size(), 12u);
}


// Flips one bit of the fourth byte and keeps the length, so the input needs at least four bytes.
std::string damagedCopy(std::string bytes) {
  bytes[3] = static_cast<char>(bytes[3] ^ 0x40);
  return bytes;
}

TEST_F(ScoreTableFile, ADamagedTableIsKeptBesideTheNewOne) {
  writeTable(line("old", 900) + line("old", 800));
  const std::string damaged = damagedCopy(testing_support::readFileBytes(dir / SCORE_TABLE_FILE));
  dir.write(SCORE_TABLE_FILE, damaged);

  // Read every frame by the name entry, said once.
  const std::string read = testing_support::reportsOf([] {
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(isHighScore(0));
  });
  EXPECT_EQ(read,
            "Kelvane: table.dat: is damaged, or was written under another key; the high scores read as empty, "
            "and the file is kept aside before a new table is written\n");

  score = 50;
  const std::string written = testing_support::reportsOf([] { addHighScore("new"); });
  // addHighScore reads the table before writing it, so the read report comes again ahead of the
  // one about the kept copy.
  EXPECT_EQ(written, read + "Kelvane: table.dat: is damaged, or was written under another key; it is kept as "
                     "\"table.dat.damaged\" and a new one takes its place\n");
  EXPECT_EQ(testing_support::readFileBytes(dir / "table.dat.damaged"), damaged);
  ScoreTable table;
  table.load(SCORE_TABLE_FILE);
  EXPECT_EQ(rows(table), std::vector<std::string>{"50 2000-Feb-21/new/1"});

  // Damaged again: the copy kept before stays, the new one goes beside it.
  const std::string again = damagedCopy(testing_support::readFileBytes(dir / SCORE_TABLE_FILE));
  dir.write(SCORE_TABLE_FILE, again);
  testing_support::reportsOf([] {
    scoreTable.clear();
    scoreTable.save(SCORE_TABLE_FILE);
  });
  EXPECT_EQ(testing_support::readFileBytes(dir / "table.dat.damaged"), damaged);
  // The second copy gets a numbered name, so the first is not overwritten.
  EXPECT_EQ(testing_support::readFileBytes(dir / "table.dat.damaged.2"), again);
  std::string text;
  EXPECT_TRUE(ScoreTable().readFile(SCORE_TABLE_FILE, text));
}

TEST_F(ScoreTableFile, AScoreThatCannotBeWrittenIsReportedAndTheOldTableStays) {
  writeTable(line("old", 900));
  const std::string before = testing_support::readFileBytes(dir / SCORE_TABLE_FILE);
  score = 50;
  std::string said;
  {
    // The limit equals the old file's size, so a table with one more row cannot fit.
    testing_support::FileSizeLimit fullDisk(before.size());
    said = testing_support::reportsOf([] { addHighScore("new"); });
  }
  EXPECT_EQ(said, "Kelvane: table.dat: cannot be written (File too large); the new record is lost, the file keeps "
                  "what it held\n");
  EXPECT_EQ(testing_support::readFileBytes(dir / SCORE_TABLE_FILE), before);
  // Only the table itself remains, so the failed write left no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  // A folder in the table's place: "Clear Scores" says it could not.
  std::filesystem::remove(dir / SCORE_TABLE_FILE);
  std::filesystem::create_directory(dir / SCORE_TABLE_FILE);
  said = testing_support::reportsOf([] {
    scoreTable.clear();
    scoreTable.save(SCORE_TABLE_FILE);
  });
  EXPECT_EQ(said, "Kelvane: table.dat: cannot be written (Is a directory); the new record is lost, the file keeps "
                  "what it held\n");
  EXPECT_TRUE(std::filesystem::is_directory(dir / SCORE_TABLE_FILE));
}

TEST_F(ScoreTableFile, TemporaryFilesLeftByAKilledGameGoAtTheNextWrite) {
  namespace fs = std::filesystem;
  const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* name : {"table.dat.Ab12Cd", "table.dat.backup", "table.dat.Xy34Zw", "table.dat.Q1w2E3x"}) {
    dir.write(name, "partial");
    // Only "Xy34Zw" stays recent. The other two survivors are as old as the deleted file, so their
    // names alone must save them; "backup" also has six characters, so length is not the whole
    // test.
    if (std::string(name) != "table.dat.Xy34Zw") fs::last_write_time(dir / name, hourAgo);
  }
  score = 50;
  testing_support::reportsOf([] { addHighScore("new"); });
  EXPECT_FALSE(fs::exists(dir / "table.dat.Ab12Cd"));
  // A name a person chose, a write in progress now, and no name mkstemp makes.
  EXPECT_TRUE(fs::exists(dir / "table.dat.backup"));
  EXPECT_TRUE(fs::exists(dir / "table.dat.Xy34Zw"));
  EXPECT_TRUE(fs::exists(dir / "table.dat.Q1w2E3x"));
  EXPECT_TRUE(fs::exists(dir / SCORE_TABLE_FILE));
}

}  // namespace
