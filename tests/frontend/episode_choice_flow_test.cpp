// The episode choice on the whole game: previews and briefings under the
// pointer, the locked-episode notice, and a game started from each episode
// with the records that open it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/background.h"
#include "engine/texture_tables.h"
#include "frontend/episode_choice.h"
#include "frontend/pages.h"
#include "game/game_timers.h"
#include "game/object_lists.h"
#include "game/player_ship.h"
#include "records/saved_game.h"
#include "records/score_table.h"
#include "tests/frontend/menu_flow.h"
#include "tests/game/world_fixture.h"
#include "waves/wave_sequencer.h"

namespace {

using namespace menu_flow;
using game_test::FrameDriverTest;

const char* const EPISODE3_LINES[] = {"Scene of action: the lifeless part of the Galactic,",
                                      "which separates constellation Sirius from the Earth.",
                                      "Purpose: to overcome the dead zone where a lot",
                                      "of enemy forces, preparing new attack on the", "Base of Liberation, accumulate."};

class EpisodeChoiceFlow : public FrameDriverTest {
 protected:
  // What New Game does, and the frame the new page ignores.
  void openChoice() {
    openEpisodeChoice();
    driver.step();
  }
  MenuScreen& page() { return episodeChoiceScreen; }
  TextWidget& button(int episode) { return *page().texts[page().texts.size() - 7 + episode]; }
  TextWidget& backButton() { return *page().texts.back(); }
  ImageWidget& preview() { return *page().pictures[1]; }
  ImageWidget& overlay() { return *page().pictures[2]; }
  std::vector<std::string> briefing() {
    std::vector<std::string> lines;
    for (size_t i = 0; i < 5; ++i) lines.push_back(page().texts[i]->text);
    return lines;
  }
  // Whether any of the next frames drew a quad with one of these menu
  // pictures (a picture shows its frames in turn, and a loaded list only
  // from its next animation step).
  bool drawnWithin(int frames, std::initializer_list<const char*> pictures) {
    std::vector<platform::Texture*> textures;
    for (const char* p : pictures) textures.push_back(textureAt(guiTextures, guiTextureCount, guiTextureCache.find(p)));
    const auto& draws = driver.device()->draws;
    const size_t start = draws.size();
    driver.step(frames);
    return std::any_of(draws.begin() + static_cast<std::ptrdiff_t>(start), draws.end(), [&](const auto& d) {
      return d.state.textures[0] && std::find(textures.begin(), textures.end(), d.state.textures[0]) != textures.end();
    });
  }
  // The state a record is taken from, saved as the record of `episode`.
  void saveRecord(int episode) {
    PlayerShip& ship = *players[0];
    ship.hitPoints = 35;
    ship.gunLevel = 4;
    ship.rocketAmmo = {7, 3, 1};
    score = 980.7f;
    lives = 2;
    savedGame.save(episode);
  }
  void expectRecordApplied(int episode) {
    const PlayerShip& ship = *players[0];
    EXPECT_EQ(score, 980) << episode;
    EXPECT_EQ(shownScore, 980) << episode;
    EXPECT_EQ(lives, 2) << episode;
    EXPECT_EQ(ship.hitPoints, 100) << episode;
    EXPECT_EQ(ship.gunLevel, 4) << episode;
    EXPECT_EQ(ship.rocketAmmo, (std::vector<int>{7, 3, 1})) << episode;
  }
  void expectFreshGame(int episode) {
    EXPECT_EQ(score, 0) << episode;
    EXPECT_EQ(shownScore, 0) << episode;
    EXPECT_EQ(lives, 3) << episode;
    EXPECT_EQ(players[0]->hitPoints, 100) << episode;
  }
};

TEST_F(EpisodeChoiceFlow, WithoutRecordsOnlyEpisode1StartsAndTheOthersNameTheEpisodeBefore) {
  openChoice();
  ASSERT_EQ(currentScreen, SCREEN_EPISODE_CHOICE);
  EXPECT_EQ(briefing(), std::vector<std::string>(5, " "));
  EXPECT_EQ(preview().idleFrames.front(), "episode1.jpg");
  EXPECT_FALSE(overlay().visible);

  pointAt(driver, button(3));
  EXPECT_EQ(briefing(), std::vector<std::string>(std::begin(EPISODE3_LINES), std::end(EPISODE3_LINES)));
  EXPECT_TRUE(overlay().visible);
  EXPECT_TRUE(drawnWithin(12, {"episode3.jpg"}));
  EXPECT_TRUE(drawnWithin(1, {"noise0.jpg", "noise1.jpg", "noise2.jpg", "noise3.jpg"}));

  // Empty space keeps what the pointer last showed.
  pointAt(driver, 450, 100);
  EXPECT_TRUE(drawnWithin(12, {"episode3.jpg"}));
  EXPECT_FALSE(drawnWithin(12, {"episode1.jpg", "episode1_b.jpg"}));
  EXPECT_EQ(briefing()[0], EPISODE3_LINES[0]);
  EXPECT_TRUE(overlay().visible);

  // Back onto the same episode: nothing is loaded again (a reload would
  // empty the hover list of this mark).
  const int tableSize = guiTextureCount;
  preview().hoverFrames.push_back("mark");
  pointAt(driver, button(3));
  driver.step(3);
  EXPECT_EQ(preview().hoverFrames.back(), "mark");
  EXPECT_EQ(guiTextureCount, tableSize);

  for (int n = 2; n <= 5; ++n) {
    clickButton(driver, button(n));
    ASSERT_EQ(currentScreen, SCREEN_EPISODE_LOCKED) << n;
    EXPECT_EQ(episodeLockedScreen.underlay, &episodeChoiceScreen);
    EXPECT_NE(findText(episodeLockedScreen, "You should pass through the"), nullptr);
    EXPECT_NE(findText(episodeLockedScreen, "episode " + std::to_string(n - 1) + " to play at this episode."),
              nullptr)
        << n;
    EXPECT_EQ(waveSequencer.wave, DEFAULT_START_WAVE);
    EXPECT_EQ(gameInProgress, 0);
    clickButton(driver, *findText(episodeLockedScreen, "OK"));
    ASSERT_EQ(currentScreen, SCREEN_EPISODE_CHOICE) << n;
    EXPECT_EQ(briefing(), std::vector<std::string>(5, " ")) << n;
  }

  waitForCooldown(driver);
  pointAt(driver, 450, 100);
  pressKey(driver, platform::KEY_ENTER);
  EXPECT_EQ(menuActive, 0);
  EXPECT_EQ(gameInProgress, 1);
  EXPECT_EQ(waveSequencer.wave, 1);
}

// A preview whose frame list could not be read shows no picture at all,
// which is never the episode's own.
TEST_F(EpisodeChoiceFlow, APreviewWithoutFramesIsLoadedAgain) {
  openChoice();
  for (int n : {1, 2}) {
    preview().idleFrames.clear();
    pointAt(driver, button(n));
    ASSERT_FALSE(preview().idleFrames.empty()) << n;
    EXPECT_EQ(preview().idleFrames.front(), "episode" + std::to_string(n) + ".jpg");
  }
}

TEST_F(EpisodeChoiceFlow, LookingAtTheEpisodesAndGoingBackLeavesTheKeptGameAsItWas) {
  for (int episode = 1; episode <= 4; ++episode) saveRecord(episode);
  openChoice();
  waitForCooldown(driver);
  pressKey(driver, platform::KEY_ENTER);
  ASSERT_EQ(menuActive, 0);
  driver.parkEnemy(Vec3(60, 0, 300));
  score = 4321;
  driver.step(20);
  pressKey(driver, platform::KEY_ESCAPE);
  ASSERT_EQ(menuActive, 1);
  const uint64_t digest = world_test::worldDigest();
  const float keptScore = score;
  const int keptLives = lives;

  openChoice();
  for (int n = 1; n <= 5; ++n) {
    pointAt(driver, button(n));
    driver.step();
  }
  clickButton(driver, backButton());
  ASSERT_EQ(currentScreen, SCREEN_MAIN_MENU);
  resumeGame();  // the main menu's Continue
  EXPECT_EQ(world_test::worldDigest(), digest);
  EXPECT_EQ(score, keptScore);
  EXPECT_EQ(lives, keptLives);
  EXPECT_EQ(gameInProgress, 1);
  driver.step();
  EXPECT_EQ(menuActive, 0);
}

TEST_F(EpisodeChoiceFlow, EachEpisodeStartsANewGameWithTheRecordOfTheOneBefore) {
  const struct {
    int episode, wave;
    const char* background;
  } cases[] = {{1, 1, "space1.jpg"}, {2, 21, "space2.jpg"}, {3, 41, "space3.jpg"},
               {4, 61, "space4.jpg"}, {5, 81, "space5.jpg"}};
  for (const auto& c : cases) {
    if (c.episode > 1) saveRecord(c.episode - 1);
    // The page is opened over whatever game the last case left running.
    openChoice();
    // A mark in the world that stands before the start.
    driver.parkEnemy(Vec3(777, 0, 777));
    const size_t logStart = driver.platform.log.entries().size();
    clickButton(driver, button(c.episode));

    EXPECT_EQ(gameInProgress, 1) << c.episode;
    EXPECT_EQ(menuActive, 0) << c.episode;
    EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU) << c.episode;
    EXPECT_EQ(waveSequencer.wave, c.wave) << c.episode;
    EXPECT_EQ(backgroundName, c.background) << c.episode;
    EXPECT_EQ(musicCheckTimer.period, 2) << c.episode;
    EXPECT_EQ(musicCheckTimer.remaining, 2) << c.episode;
    EXPECT_TRUE(std::none_of(enemies.begin(), enemies.end(),
                             [](const Enemy* e) { return e->frame.position.x == 777; }))
        << c.episode;
    const std::vector<std::string> log(driver.platform.log.entries().begin() + static_cast<std::ptrdiff_t>(logStart),
                                       driver.platform.log.entries().end());
    const auto stop = std::find(log.begin(), log.end(), "music: stop");
    ASSERT_NE(stop, log.end()) << c.episode;
    EXPECT_TRUE(std::any_of(stop, log.end(), [](const std::string& e) { return e.rfind("music: play", 0) == 0; }))
        << c.episode;
    if (c.episode == 1)
      expectFreshGame(c.episode);
    else
      expectRecordApplied(c.episode);
    driver.step(5);
  }
}

TEST_F(EpisodeChoiceFlow, TheRecordOfEpisode2AloneOpensEpisodes2And3) {
  saveRecord(2);
  openChoice();
  const struct {
    int episode;
    bool overlay;
  } looks[] = {{2, false}, {3, false}, {4, true}, {5, true}};
  for (const auto& l : looks) {
    pointAt(driver, button(l.episode));
    EXPECT_EQ(overlay().visible, l.overlay) << l.episode;
  }
  clickButton(driver, button(4));
  ASSERT_EQ(currentScreen, SCREEN_EPISODE_LOCKED);
  EXPECT_NE(findText(episodeLockedScreen, "episode 3 to play at this episode."), nullptr);

  openChoice();
  clickButton(driver, button(2));
  ASSERT_EQ(menuActive, 0);
  EXPECT_EQ(waveSequencer.wave, 21);
  expectFreshGame(2);

  // A start while that game runs discards it without a question.
  driver.step(10);
  driver.parkEnemy(Vec3(777, 0, 777));
  world_test::fireShot<Shot>(playerShots, "shell1.", 10, Vec3(0, 0, 0));
  openChoice();
  clickButton(driver, button(3));
  ASSERT_EQ(menuActive, 0);
  EXPECT_EQ(waveSequencer.wave, 41);
  EXPECT_TRUE(playerShots.empty());
  expectRecordApplied(3);
}

TEST_F(EpisodeChoiceFlow, AFinishedEpisodeOpensTheNextWithItsScoreAndLives) {
  openChoice();
  waitForCooldown(driver);
  pressKey(driver, platform::KEY_ENTER);
  ASSERT_EQ(menuActive, 0);
  driver.step(10);
  score = 5120;
  lives = 4;
  savedGame.save(1);
  showEpisodeDone();
  driver.step();
  openChoice();  // the episode-done screen's Continue
  pointAt(driver, button(2));
  EXPECT_FALSE(overlay().visible);
  clickButton(driver, button(2));
  ASSERT_EQ(menuActive, 0);
  EXPECT_EQ(waveSequencer.wave, 21);
  EXPECT_EQ(score, 5120);
  EXPECT_EQ(shownScore, 5120);
  EXPECT_EQ(lives, 4);
}

// A record carries any 32-bit score, which the start reads as unsigned; the
// score the game then holds is beyond the 32-bit range and is held at its end
// wherever it is stored again.
TEST_F(EpisodeChoiceFlow, AScoreBeyondTheIntegerRangeIsHeldAtItsEnd) {
  SavedGame record;
  record.slot = 1;
  record.score = -1;
  std::filesystem::create_directory(SAVE_FOLDER);
  ScoreTable files;
  ASSERT_TRUE(files.writeFile(savedGameFileName(1), record.composeText()));
  openChoice();
  clickButton(driver, button(2));
  ASSERT_EQ(menuActive, 0);
  EXPECT_EQ(score, 4294967296.0f);
  savedGame.captureFromGame();
  EXPECT_EQ(savedGame.score, 2147483647);
  addHighScore("Max");
  scoreTable.clear();
  scoreTable.load(SCORE_TABLE_FILE);
  ASSERT_EQ(scoreTable.entries.size(), 1u);
  EXPECT_EQ(scoreTable.entries.begin()->first, 2147483647);
}

}  // namespace
