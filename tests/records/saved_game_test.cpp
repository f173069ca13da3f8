#include "records/saved_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "records/score_table.h"
#include "tests/records/records_fixture.h"

namespace {

namespace fs = std::filesystem;

SavedGame record(int slot, int hitPoints, int lives, int score, int gunLevel, std::vector<int> rockets) {
  SavedGame game;
  game.slot = slot;
  game.hitPoints = hitPoints;
  game.lives = lives;
  game.score = score;
  game.gunLevel = gunLevel;
  game.rocketAmmo = rockets;
  return game;
}

void expectSame(const SavedGame& a, const SavedGame& b) {
  EXPECT_EQ(a.composeText(), b.composeText());
}

class SavedGameFiles : public InScratchFolder {
 protected:
  void writeRecord(int fileNumber, const std::string& text) {
    fs::create_directory(SAVE_FOLDER);
    ASSERT_TRUE(ScoreTable().writeFile(savedGameFileName(fileNumber), text));
  }
};

TEST(SavedGameText, TheGamesOwnFormat) {
  EXPECT_EQ(record(2, 80, 3, 950, 4, {10, 5, 0}).composeText(), "2\t80\t3\t950\t4\t3\t10\t5\t0\t");
  EXPECT_EQ(savedGameFileName(3), "save/save3.dat");
  // A fresh record is one the game accepts.
  std::optional<SavedGame> fresh = parseSavedGame(SavedGame().composeText());
  ASSERT_TRUE(fresh);
  expectSame(*fresh, SavedGame());
}

TEST(SavedGameText, DamagedRecordsAreNone) {
  const char* damaged[] = {
      "",
      "2\t80\t",                                  // cut short: no counts
      "2\t80\t3\t950\t4\t2\t10\t5\t",             // two rocket counts
      "2\t80\t3\t950\t4\t4\t10\t5\t0\t0\t",       // four
      "2\t80\t3\t950\t4\t2147483647\t10\t5\t0\t", // a count that would run for ever
      "2\t80\t3\t950\t4\t-3\t10\t5\t0\t",
      "2\t80\t3\t950\t0\t3\t10\t5\t0\t",          // gun level below 1
      "2\t80\t3\t950\t10\t3\t10\t5\t0\t",         // and above 9
      "2\t80\t3\t950\t4\t3\t10\t-5\t0\t",         // a negative rocket count
      "2\t80\t-1\t950\t4\t3\t10\t5\t0\t",         // negative lives
      "garbage",
  };
  for (const char* text : damaged) EXPECT_FALSE(parseSavedGame(text)) << text;

  struct Good {
    const char* text;
    int gunLevel;
  } good[] = {{"2\t80\t0\t950\t1\t3\t0\t0\t0\t", 1},
              {"2\t80\t3\t950\t9\t3\t10\t5\t0\t", 9},
              {"2\t80\t3\t950\t9\t3\t10\t5\t0", 9},   // no last TAB
              {"2\t80\t3\t950\t9\t3\t10\t5\t0\t77\t", 9}};  // trailing field ignored
  for (const Good& g : good) {
    std::optional<SavedGame> parsed = parseSavedGame(g.text);
    ASSERT_TRUE(parsed) << g.text;
    EXPECT_EQ(parsed->gunLevel, g.gunLevel);
  }
}

TEST_F(SavedGameFiles, RoundTripMakingTheFolder) {
  ASSERT_FALSE(fs::exists(SAVE_FOLDER));
  savedGame = record(0, 35, 2, 980, 6, {12, 3, 1});
  EXPECT_TRUE(savedGame.save(2));
  EXPECT_TRUE(fs::exists(savedGameFileName(2)));

  savedGame = SavedGame();
  EXPECT_TRUE(savedGame.load(2));
  expectSame(savedGame, record(2, 35, 2, 980, 6, {12, 3, 1}));

  // Finishing the episode again replaces its record.
  savedGame.lives = 5;
  savedGame.save(2);
  savedGame = SavedGame();
  savedGame.load(2);
  EXPECT_EQ(savedGame.lives, 5);
}

TEST_F(SavedGameFiles, MissingOrDamagedRecordsChangeNothing) {
  savedGame = record(4, 70, 1, 12, 3, {1, 2, 3});
  EXPECT_FALSE(savedGame.load(1));

  writeRecord(1, "1\t80\t3\t950\t4\t9\t10\t5\t0\t");
  EXPECT_FALSE(savedGame.load(1));

  writeRecord(2, "2\t80\t3\t950\t4\t3\t10\t5\t0\t");
  std::string bytes = testing_support::readFileBytes(dir / savedGameFileName(2));
  bytes[3] = static_cast<char>(bytes[3] ^ 0x10);
  dir.write(savedGameFileName(2), bytes);
  EXPECT_FALSE(savedGame.load(2));
  expectSame(savedGame, record(4, 70, 1, 12, 3, {1, 2, 3}));
}

TEST_F(SavedGameFiles, FindLastSlot) {
  EXPECT_EQ(savedGame.findLastSlot(), 0);

  writeRecord(1, record(1, 100, 3, 0, 1, {20, 0, 0}).composeText());
  writeRecord(3, record(3, 100, 3, 0, 1, {20, 0, 0}).composeText());
  EXPECT_EQ(savedGame.findLastSlot(), 3);

  // A record naming another slot than its file's is not counted, a damaged
  // one neither; load still takes the first.
  writeRecord(7, record(5, 100, 3, 0, 1, {20, 0, 0}).composeText());
  writeRecord(9, "9\t100\t3\t0\t0\t3\t0\t0\t0\t");
  EXPECT_EQ(savedGame.findLastSlot(), 3);
  EXPECT_TRUE(savedGame.load(7));
  EXPECT_EQ(savedGame.slot, 5);

  // Looking does not touch the record held.
  savedGame = record(4, 70, 1, 12, 3, {1, 2, 3});
  savedGame.findLastSlot();
  expectSame(savedGame, record(4, 70, 1, 12, 3, {1, 2, 3}));
}

TEST_F(SavedGameFiles, UnwritableFolderIsNotReported) {
  // A file where the folder should be: nothing can be written, and save
  // still answers true as it always does.
  dir.write(SAVE_FOLDER, "not a folder");
  EXPECT_TRUE(savedGame.save(1));
  EXPECT_FALSE(savedGame.load(1));
}

}  // namespace
