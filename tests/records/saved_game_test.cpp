#include "records/saved_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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

}  // namespace
