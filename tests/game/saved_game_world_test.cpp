// Episode records taken from and given to the running game.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/game_state.h"
#include "records/saved_game.h"
#include "records/score_table.h"
#include "tests/game/combatants_fixture.h"
#include "tests/support/file_faults.h"

namespace world_test {
namespace {

namespace fs = std::filesystem;

// The records lie in "save/" under the working folder: a scratch one here.
class SavedGameWorld : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    previous_ = fs::current_path();
    fs::current_path(scratch.path());
    ship = placePlayer(Vec3(0, 0, 0));
  }
  void TearDown() override {
    fs::current_path(previous_);
    savedGame = SavedGame();
    WorldTest::TearDown();
  }
  void writeRecord(int fileNumber, const std::string& text) {
    fs::create_directory(SAVE_FOLDER);
    ASSERT_TRUE(ScoreTable().writeFile(savedGameFileName(fileNumber), text));
  }
  // Episode `fileNumber`'s record with one byte changed; its bytes.
  std::string damagedRecord(int fileNumber) {
    writeRecord(fileNumber, std::to_string(fileNumber) + "\t80\t3\t950\t4\t3\t10\t5\t0\t");
    std::string bytes = testing_support::readFileBytes(scratch / savedGameFileName(fileNumber));
    bytes[3] = static_cast<char>(bytes[3] ^ 0x10);
    scratch.write(savedGameFileName(fileNumber), bytes);
    return bytes;
  }
  void setGame(int hitPoints, int newLives, float newScore, int gunLevel, std::vector<int> rockets) {
    ship->hitPoints = hitPoints;
    lives = newLives;
    score = shownScore = newScore;
    ship->gunLevel = gunLevel;
    ship->rocketAmmo = rockets;
  }
  void expectGame(int hitPoints, int expectedLives, float expectedScore, int gunLevel, std::vector<int> rockets) {
    EXPECT_EQ(ship->hitPoints, hitPoints);
    EXPECT_EQ(lives, expectedLives);
    EXPECT_EQ(score, expectedScore);
    EXPECT_EQ(shownScore, expectedScore);
    EXPECT_EQ(ship->gunLevel, gunLevel);
    EXPECT_EQ(ship->rocketAmmo, rockets);
  }

  testing_support::TempDir scratch;
  PlayerShip* ship = nullptr;

 private:
  fs::path previous_;
};

TEST_F(SavedGameWorld, RoundTripThroughTheGame) {
  ASSERT_FALSE(fs::exists(SAVE_FOLDER));
  setGame(35, 2, 980.7f, 6, {12, 3, 1});
  EXPECT_TRUE(savedGame.save(2));
  EXPECT_EQ(savedGame.slot, 2);
  EXPECT_EQ(savedGame.score, 980);
  EXPECT_EQ(savedGame.hitPoints, 35);

  setGame(10, 1, 5, 1, {20, 0, 0});
  EXPECT_TRUE(savedGame.load(2));
  // The score comes back whole in both counters; the ship comes back repaired.
  expectGame(100, 2, 980, 6, {12, 3, 1});

  // Finishing the episode again replaces its record.
  lives = 5;
  savedGame.save(2);
  lives = 1;
  savedGame.load(2);
  EXPECT_EQ(lives, 5);
}

TEST_F(SavedGameWorld, ThePartsExampleRecord) {
  writeRecord(2, "2\t80\t3\t950\t4\t3\t10\t5\t0\t");
  ASSERT_TRUE(savedGame.load(2));
  expectGame(100, 3, 950, 4, {10, 5, 0});

  // Its odd homing count fires pairs down to 0, then the straight ones follow.
  std::vector<int> homingLeft;
  for (int i = 0; i < 4; ++i) {
    ship->timers[SHIP_ROCKET_TIMER] = Timer{};
    ship->fireRocket();
    homingLeft.push_back(ship->rocketAmmo[ROCKET_HOMING]);
  }
  EXPECT_EQ(homingLeft, (std::vector<int>{3, 1, 0, 0}));
  EXPECT_EQ(ship->rocketAmmo[ROCKET_STRAIGHT], 8);

  // What is left is again a record the game accepts.
  savedGame.save(3);
  setGame(100, 3, 0, 1, {20, 0, 0});
  EXPECT_TRUE(savedGame.load(3));
  EXPECT_EQ(ship->rocketAmmo, (std::vector<int>{8, 0, 0}));
}

TEST_F(SavedGameWorld, MissingOrDamagedRecordsChangeNothing) {
  setGame(70, 1, 12, 3, {1, 2, 3});
  // No record is the normal case, and nothing is said.
  EXPECT_EQ(testing_support::reportsOf([] { EXPECT_FALSE(savedGame.load(1)); }), "");

  writeRecord(1, "1\t80\t3\t950\t4\t9\t10\t5\t0\t");
  EXPECT_EQ(testing_support::reportsOf([] { EXPECT_FALSE(savedGame.load(1)); }),
            "Kelvane: save/save1.dat: holds no record the game writes; it counts as no record of episode 1\n");

  damagedRecord(2);
  EXPECT_EQ(testing_support::reportsOf([] { EXPECT_FALSE(savedGame.load(2)); }),
            "Kelvane: save/save2.dat: is damaged, or was written under another key; it counts as no record of "
            "episode 2, and it is kept aside before the episode is saved again\n");
  expectGame(70, 1, 12, 3, {1, 2, 3});
}

TEST_F(SavedGameWorld, ADamagedRecordIsKeptBesideTheNewOne) {
  const std::string damaged = damagedRecord(2);
  setGame(40, 2, 300, 2, {5, 1, 0});
  testing_support::reportsOf([] { EXPECT_TRUE(savedGame.save(2)); });
  EXPECT_EQ(testing_support::readFileBytes(scratch / "save/save2.dat.damaged"), damaged);
  setGame(70, 1, 12, 3, {1, 2, 3});
  EXPECT_TRUE(savedGame.load(2));
  expectGame(100, 2, 300, 2, {5, 1, 0});
}

TEST_F(SavedGameWorld, FindLastSlotLeavesTheGameAlone) {
  EXPECT_EQ(savedGame.findLastSlot(), 0);
  writeRecord(1, "1\t100\t3\t0\t1\t3\t20\t0\t0\t");
  writeRecord(3, "3\t100\t3\t0\t1\t3\t20\t0\t0\t");
  // A record naming another slot than its file's is not counted, a damaged
  // one neither; load still takes the first.
  writeRecord(7, "5\t100\t3\t0\t1\t3\t20\t0\t0\t");
  writeRecord(9, "9\t100\t3\t0\t0\t3\t0\t0\t0\t");

  setGame(35, 2, 77.5f, 5, {2, 4, 6});
  savedGame.hitPoints = 12;
  EXPECT_EQ(savedGame.findLastSlot(), 3);
  expectGame(35, 2, 77.5f, 5, {2, 4, 6});
  EXPECT_EQ(savedGame.hitPoints, 12);

  EXPECT_TRUE(savedGame.load(7));
  EXPECT_EQ(savedGame.slot, 5);
}

TEST_F(SavedGameWorld, AnUnwritableRecordIsReported) {
  // A file where the folder should be: nothing can be written, save still
  // answers true as it always does, and the player is told.
  scratch.write(SAVE_FOLDER, "not a folder");
  EXPECT_EQ(testing_support::reportsOf([] { EXPECT_TRUE(savedGame.save(1)); }),
            "Kelvane: save/save1.dat: cannot be written (Not a directory); the new record is lost, the file keeps "
            "what it held\n");
  EXPECT_FALSE(savedGame.load(1));
}

}  // namespace
}  // namespace world_test
