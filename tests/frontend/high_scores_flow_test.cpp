// The top-ten page and the name entry on the whole game: the rows read from
// "table.dat", Clear Scores, and a game over that adds a line or gives way
// to the main menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/texture_tables.h"
#include "frontend/edit_widget.h"
#include "frontend/episode_choice.h"
#include "frontend/high_scores_page.h"
#include "frontend/pages.h"
#include "game/object_lists.h"
#include "game/player_ship.h"
#include "records/score_table.h"
#include "tests/frontend/menu_flow.h"
#include "tests/support/test_paths.h"

namespace {

using namespace menu_flow;
using game_test::FrameDriverTest;
using Rows = std::vector<std::pair<std::string, std::string>>;

std::string tableLine(const std::string& name, int score) {
  return std::string("2000-Feb-21\t") + name + "\t1\t" + std::to_string(score) + "\n";
}

class HighScoresFlow : public FrameDriverTest {
 protected:
  void writeTable(const std::string& text) { ASSERT_TRUE(ScoreTable().writeFile(SCORE_TABLE_FILE, text)); }
  std::string tableBytes() { return testing_support::readFileBytes(driver.folder.path() / SCORE_TABLE_FILE); }
  // The name and score texts of the page, top down; the two buttons follow them.
  Rows rows() {
    Rows shown;
    const auto& texts = highScoresScreen.texts;
    for (size_t i = 0; i + 3 < texts.size(); i += 2) {
      EXPECT_EQ(texts[i]->position.y, 158.0f + 50 * static_cast<float>(i / 2));
      EXPECT_EQ(texts[i]->position.x, 150);
      EXPECT_EQ(texts[i + 1]->position.x, 750);
      shown.emplace_back(texts[i]->text, texts[i + 1]->text);
    }
    return shown;
  }
  void openTable() {
    showHighScores();  // what Top10 does
    driver.step();
  }
  // Steps until a menu shows; whether that frame drew these menu pictures.
  bool firstMenuFrameDrew(std::initializer_list<const char*> pictures) {
    const auto& draws = driver.device()->draws;
    size_t frameStart = draws.size();
    for (int frame = 0; frame < 300 && menuActive == 0; ++frame) {
      frameStart = draws.size();
      driver.step();
    }
    for (const char* picture : pictures) {
      platform::Texture* texture = textureAt(guiTextures, guiTextureCount, guiTextureCache.find(picture));
      if (!texture || std::none_of(draws.begin() + static_cast<std::ptrdiff_t>(frameStart), draws.end(),
                                   [texture](const auto& d) { return d.state.textures[0] == texture; }))
        return false;
    }
    return true;
  }

  // A game of episode 1 started from the episode choice, lost with its last
  // ship, run on to the name entry.
  void loseAGame(float finalScore) {
    openEpisodeChoice();
    driver.step();
    waitForCooldown(driver);
    pressKey(driver, platform::KEY_ENTER);
    ASSERT_EQ(menuActive, 0);
    driver.step(5);
    score = finalScore;
    lives = 1;
    PlayerShip& ship = *players[0];
    ship.timers[SHIP_SHIELD_TIMER].remaining = 0;
    ship.takeDamage(1000);
    driver.stepFor(4.8f);
    EXPECT_EQ(menuActive, 0);
    ASSERT_TRUE(driver.runUntil([] { return currentScreen == SCREEN_NAME_ENTRY; }, 20));
  }
  // Types a lower-case word as a person does: each key down for `holdMs`, the
  // next one down `gapMs` after it is let go, while frames come every `frameMs`.
  void typeAtPace(const std::string& word, int holdMs, int gapMs, int frameMs) {
    struct Edge {
      int at;
      bool down;
      int key;
    };
    std::vector<Edge> edges;
    for (size_t i = 0; i < word.size(); ++i) {
      const int at = static_cast<int>(i) * (holdMs + gapMs);
      const int key = std::toupper(static_cast<unsigned char>(word[i]));
      edges.push_back({at, true, key});
      edges.push_back({at + holdMs, false, key});
    }
    // A key let go at the moment the next goes down is up first.
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.at < b.at || (a.at == b.at && !a.down && b.down); });
    size_t next = 0;
    for (int now = frameMs; next < edges.size(); now += frameMs) {
      for (; next < edges.size() && edges[next].at < now; ++next)
        edges[next].down ? driver.holdKey(edges[next].key) : driver.releaseKey(edges[next].key);
      driver.step(1, static_cast<float>(frameMs) / 1000);
    }
    driver.stepFor(0.2f);
  }
  void type(int key, bool shift = false) {
    if (shift) driver.holdKey(platform::KEY_SHIFT);
    pressKey(driver, key);
    driver.releaseKey(platform::KEY_SHIFT);
    driver.stepFor(0.2f);  // past the key repeat
  }
};

TEST_F(HighScoresFlow, TheTenBestLinesAreShownFromTheTopDown) {
  std::string text;
  for (int i = 1; i <= 9; ++i) text += tableLine("p" + std::to_string(i), i * 100);
  // Equal scores: the later line comes first; the eleventh best is left out.
  text += tableLine("first", 500) + tableLine("later", 500);
  writeTable(text);
  openTable();
  ASSERT_EQ(currentScreen, SCREEN_HIGH_SCORES);
  EXPECT_EQ(rows(), (Rows{{"p9", "900"},
                          {"p8", "800"},
                          {"p7", "700"},
                          {"p6", "600"},
                          {"later", "500"},
                          {"first", "500"},
                          {"p5", "500"},
                          {"p4", "400"},
                          {"p3", "300"},
                          {"p2", "200"}}));
  EXPECT_EQ(highScoresScreen.pictures.size(), 21u);
}

TEST_F(HighScoresFlow, ClearScoresEmptiesTheTableAndItsFileForGood) {
  writeTable(tableLine("ace", 700) + tableLine("bob", 300));
  openTable();
  ASSERT_EQ(rows().size(), 2u);
  clickButton(driver, *findText(highScoresScreen, "Clear Scores"));
  ASSERT_EQ(currentScreen, SCREEN_HIGH_SCORES);
  EXPECT_TRUE(rows().empty());
  std::string text = "x";
  EXPECT_TRUE(ScoreTable().readFile(SCORE_TABLE_FILE, text));
  EXPECT_EQ(text, "");

  clickButton(driver, *findText(highScoresScreen, "Back"));
  EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
  openTable();
  EXPECT_TRUE(rows().empty());
}

TEST_F(HighScoresFlow, ADamagedTableShowsNoRowsAndEnterLeadsToTheMainMenu) {
  writeTable(tableLine("ace", 700));
  std::string bytes = tableBytes();
  bytes[3] = static_cast<char>(bytes[3] ^ 0x10);
  driver.folder.write(SCORE_TABLE_FILE, bytes);
  openTable();
  EXPECT_TRUE(rows().empty());
  waitForCooldown(driver);
  pressKey(driver, platform::KEY_ENTER);
  EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
}

TEST_F(HighScoresFlow, AGameOverOpensTheNameEntryAndContinueAddsTheTypedName) {
  loseAGame(1234);
  EXPECT_EQ(menuActive, 1);
  EXPECT_EQ(nameEntryScreen.underlay, &highScoresScreen);
  ASSERT_EQ(nameEntryScreen.editBoxes.size(), 1u);
  EXPECT_TRUE(nameEntryScreen.editBoxes[0]->focused);
  driver.step();
  type('A', true);
  type('C');
  type('E');
  EXPECT_EQ(nameEntryScreen.editBoxes[0]->text, "Ace");
  clickButton(driver, *findText(nameEntryScreen, "Continue"));
  ASSERT_EQ(currentScreen, SCREEN_HIGH_SCORES);
  EXPECT_EQ(rows(), (Rows{{"Ace", "1234"}}));
}

TEST_F(HighScoresFlow, ANameTypedQuicklyKeepsEveryLetter) {
  struct Case {
    const char* word;
    int holdMs, gapMs, frameMs;
  };
  const Case cases[] = {
      {"newbie", 30, 90, 20},   // a key every 120 ms, inside the repeat time
      {"newbie", 80, 80, 20},
      {"abcdef", 30, 30, 20},
      {"abcdef", 30, 10, 100},  // several keys down and up within one frame
  };
  loseAGame(1234);
  driver.step();
  EditWidget& box = *nameEntryScreen.editBoxes[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.word << " held " << c.holdMs << " ms, " << c.gapMs << " ms apart, frames of "
                                    << c.frameMs << " ms");
    box.text.clear();
    typeAtPace(c.word, c.holdMs, c.gapMs, c.frameMs);
    EXPECT_EQ(box.text, c.word);
  }
}

TEST_F(HighScoresFlow, EnterOnAnEmptyBoxAddsALineWithAnEmptyName) {
  writeTable(tableLine("bob", 5000));
  loseAGame(250);
  waitForCooldown(driver);
  pressKey(driver, platform::KEY_ENTER);
  ASSERT_EQ(currentScreen, SCREEN_HIGH_SCORES);
  EXPECT_EQ(rows(), (Rows{{"bob", "5000"}, {"", "250"}}));
}

TEST_F(HighScoresFlow, AScoreThatDoesNotEnterShowsTheDialogForOneFrame) {
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten += tableLine("p", i * 1000);
  writeTable(ten);
  const std::string before = tableBytes();
  openEpisodeChoice();
  driver.step();
  waitForCooldown(driver);
  pressKey(driver, platform::KEY_ENTER);
  ASSERT_EQ(menuActive, 0);
  score = 1000;  // equal to the tenth: not enough
  lives = 1;
  players[0]->timers[SHIP_SHIELD_TIMER].remaining = 0;
  players[0]->takeDamage(1000);
  // The frame that opens the dialog draws it, its box over the table; the
  // next one gives way.
  EXPECT_TRUE(firstMenuFrameDrew({"main_background2.jpg", "main_background3.jpg"}));
  EXPECT_EQ(currentScreen, SCREEN_NAME_ENTRY);
  driver.step();
  driver.step(20);
  EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
  EXPECT_EQ(tableBytes(), before);
}

// The line added came tenth, so the table would no longer take the score:
// the page must stay.
TEST_F(HighScoresFlow, ALineThatComesTenthShowsTheTableNotTheMainMenu) {
  std::string nine;
  for (int i = 1; i <= 9; ++i) nine += tableLine("p", i * 1000);
  writeTable(nine);
  loseAGame(500);
  waitForCooldown(driver);
  pressKey(driver, platform::KEY_ENTER);
  driver.step(30);
  ASSERT_EQ(currentScreen, SCREEN_HIGH_SCORES);
  const Rows shown = rows();
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown.back(), (std::pair<std::string, std::string>{"", "500"}));
}

}  // namespace
