// The main menu, the quit question, the help pages, the web link and the
// pages that close an episode, driven through the whole game's frame.

#include <cstdio>

#include "engine/music_player.h"
#include "engine/sound_manager.h"
#include "frontend/main_menu.h"
#include "frontend/pages.h"
#include "game/enemy.h"
#include "game/object_lists.h"
#include "platform/window.h"
#include "tests/frontend/page_driver.h"
#include "waves/wave_sequencer.h"

namespace page_test {
namespace {

using namespace platform;
using game_test::FrameDriverTest;
using game_test::GameTest;

bool colourIs(const Color& c, float r, float g, float b, float a) {
  return c.r == r && c.g == g && c.b == b && c.a == a;
}

// Without a game to return to, Continue has no callback and no text is the default, so neither the
// pointer nor Enter has anything to trigger.
TEST_F(FrameDriverTest, StartUpShowsTheMainMenuWithContinueDimmed) {
  EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
  EXPECT_EQ(menuActive, 1);
  EXPECT_EQ(textsOf(mainMenuScreen), (std::vector<std::string>{"Continue", "New Game", "Setup", "Top10", "Help",
                                                                "Exit", configuredWebLink}));
  TextWidget& dimmed = *findText("Continue");
  EXPECT_TRUE(colourIs(dimmed.colour, 255, 255, 255, 100));
  EXPECT_EQ(dimmed.onClick, nullptr);
  for (auto& t : mainMenuScreen.texts) EXPECT_FALSE(t->isDefault) << t->text;

  // Enter does nothing, and the dimmed label neither lights up nor grows.
  driver.stepFor(0.4f);
  // Enter stays held while the pointer rests on the label, so both ways to Continue are tried over
  // the same half second.
  driver.holdKey(KEY_ENTER);
  pointAtText(driver, dimmed);
  driver.stepFor(0.5f);
  EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
  EXPECT_FLOAT_EQ(dimmed.drawnSize, 36);
  EXPECT_TRUE(colourIs(dimmed.drawnColour, 255, 255, 255, 100));
}

// The quit page draws the main menu as its underlay but does not update it, so Exit keeps the
// exact size it had reached, above its normal 36.
TEST_F(FrameDriverTest, ExitAsksOverTheFrozenMenuAndNoGoesBack) {
  press(driver, "Exit");
  ASSERT_EQ(currentScreen, SCREEN_QUIT);
  EXPECT_EQ(quitScreen.underlay, &mainMenuScreen);
  EXPECT_EQ(textsOf(quitScreen),
            (std::vector<std::string>{"Yes", "No", "Do you really want to quit", "the game ?"}));
  EXPECT_TRUE(findText("Yes")->isDefault);
  // The menu beneath keeps its Exit grown under the pointer as it was, and
  // is drawn first.
  const float grown = findText("Exit", mainMenuScreen)->drawnSize;
  EXPECT_GT(grown, 36);
  driver.device()->draws.clear();
  driver.stepFor(0.5f);
  EXPECT_FLOAT_EQ(findText("Exit", mainMenuScreen)->drawnSize, grown);
  EXPECT_GT(driver.device()->draws.size(), 0u);

  press(driver, "No");
  EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
  EXPECT_EQ(menuActive, 1);
}

TEST_F(FrameDriverTest, ExitThenEnterShutsDownAndEndsWithCodeZero) {
  // Set before EXPECT_EXIT, whose child process runs pressEnter and exits; the hook writes to
  // stderr because the expected text is matched against the child's error output. The test's own
  // process keeps its world.
  driver.platform.system.onExit = [](int code) {
    // What the shutdown leaves: no world, no sounds, no music player.
    std::fprintf(stderr, "exit %d: world %s, sounds %zu, music %s\n", code, players.empty() ? "gone" : "kept",
                 soundManager.soundCount(), musicPlayer.performance ? "kept" : "released");
  };
  press(driver, "Exit");
  EXPECT_EXIT(pressEnter(driver), testing::ExitedWithCode(0), "exit 0: world gone, sounds 0, music released");
}

TEST_F(FrameDriverTest, HelpPagesLeadToEachOtherAndEnterGoesBack) {
  press(driver, "Help");
  const struct {
    const char* button;
    int screen;
    const char* heading;
    size_t lines;  // texts between the heading and the three buttons
  } steps[] = {
      {"Next", SCREEN_HELP_2, "CONTROLS", 7}, {"Prev", SCREEN_HELP_1, "STORY", 12},
      {"Prev", SCREEN_HELP_2, "CONTROLS", 7}, {"Next", SCREEN_HELP_1, "STORY", 12},
  };
  // With two pages, Next and Prev both lead to the other one, so the steps alternate whichever
  // button is used.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.button);
    press(driver, s.button);
    ASSERT_EQ(currentScreen, s.screen);
    const std::vector<std::string> texts = textsOf(shownScreen());
    // Page number and heading, the lines, then three buttons: 2 + 7 + 3 = 12 on the controls page,
    // 2 + 12 + 3 = 17 on the story page. A shorter list could make the fixed indexes below run
    // outside it.
    ASSERT_EQ(texts.size(), 2 + s.lines + 3);
    EXPECT_EQ(texts[0], s.screen == SCREEN_HELP_1 ? "Page 1 of 2" : "Page 2 of 2");
    EXPECT_EQ(texts[1], s.heading);
    EXPECT_EQ((std::vector<std::string>(texts.end() - 3, texts.end())),
              (std::vector<std::string>{"Prev", "Next", "Back"}));
    EXPECT_TRUE(findText("Back")->isDefault);
  }
  // Enter within the cooldown of the click is not taken; after it, it is Back.
  driver.holdKey(KEY_ENTER);
  driver.step(5);
  // Five steps of 0.02 s are 0.1 s, still within the cooldown; the key stays down and is taken
  // once the cooldown has run out.
  EXPECT_EQ(currentScreen, SCREEN_HELP_1);
  ASSERT_TRUE(driver.runUntil([] { return currentScreen == SCREEN_MAIN_MENU; }, 20));
}

// After the page number and heading come nine story lines at 2 to 10, the CREDITS heading at 11
// and two credit lines at 12 and 13.
TEST_F(FrameDriverTest, TheStoryAndControlsKeepTheirForm) {
  showHelpPage1();
  const std::vector<std::string> page1 = textsOf(helpPage1Screen);
  ASSERT_EQ(page1[11], "CREDITS");
  for (size_t line = 0; line < 9; ++line) {
    const std::string& text = page1[2 + line];
    SCOPED_TRACE(text);
    EXPECT_LE(text.size(), 80u);
    const bool opensParagraph = line == 0 || line == 3 || line == 7;
    EXPECT_EQ(text[0] == ' ', opensParagraph);
    EXPECT_NE(text[1], ' ');
    EXPECT_FLOAT_EQ(helpPage1Screen.texts[2 + line]->position.y, 190 + 30 * line);
  }
  for (size_t line = 12; line < 14; ++line) EXPECT_NE(page1[line].find(" - The Kelvane developers"), std::string::npos);

  showHelpPage2();
  const std::vector<std::string> page2 = textsOf(helpPage2Screen);
  EXPECT_EQ(page2[3], "fly right - Right Arrow on keyboard,Right mouse move,Right arrow on joystick ");
  EXPECT_EQ(page2[8], "change secondary weapon - Z key, mouse wheel, button3 at joystick");
}

// The frames the game drew in the last step.
size_t drawsOfAStep(FrameDriver& driver) {
  // Clearing first makes the count that of this step alone.
  driver.device()->draws.clear();
  driver.step();
  return driver.device()->draws.size();
}

TEST_F(FrameDriverTest, TheWebLinkStopsDrawingUntilTheFocusComesBack) {
  press(driver, configuredWebLink);
  EXPECT_EQ(driver.platform.system.openedAddresses, std::vector<std::string>{configuredWebLink});
  EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
  EXPECT_EQ(renderSuspended, 1);
  driver.post(MSG_ACTIVATE, ACTIVATE_INACTIVE);
  // Three seconds is past the two after which drawing resumes by itself while the focus is kept;
  // with the window inactive the pause lasts until the focus returns.
  driver.stepFor(3);
  EXPECT_EQ(drawsOfAStep(driver), 0u);
  driver.post(MSG_ACTIVATE, ACTIVATE_ACTIVE);
  EXPECT_GT(drawsOfAStep(driver), 0u);
}

TEST_F(FrameDriverTest, WithTheFocusKeptDrawingResumesTwoSecondsAfterTheOpen) {
  press(driver, configuredWebLink);
  // A step is 0.02 s and drawsOfAStep makes one itself: 98 steps are 1.96 s, and the 101st reaches
  // 2.02 s.
  driver.step(97);
  EXPECT_EQ(drawsOfAStep(driver), 0u);  // 1.96 s after the open
  driver.step(2);
  EXPECT_GT(drawsOfAStep(driver), 0u);  // 2.02 s
  EXPECT_EQ(driver.platform.system.openedAddresses.size(), 1u);
}

TEST_F(FrameDriverTest, AFailedOpenLeavesDrawingOn) {
  driver.platform.system.openWebAddressResult = RESULT_FAIL;
  press(driver, configuredWebLink);
  // The attempt is recorded even though it failed, but a failed open does not suspend drawing.
  EXPECT_EQ(driver.platform.system.openedAddresses.size(), 1u);
  EXPECT_EQ(renderSuspended, 0);
  EXPECT_GT(drawsOfAStep(driver), 0u);
}

// An enemy that ends the episode from inside a game frame, as the boss wave's
// rule does.
template <void (*End)()>
struct EpisodeEnder : Enemy {
  void update(float) override { End(); }
};

TEST_F(GameTest, TheEpisodeEndPagesEndTheGameAndContinueOnwards) {
  // Functions rather than ready enemies, so each one is created after its case's game has begun.
  const struct {
    Enemy* (*ender)();
    int screen;
    const char* picture;
    int next;
  } cases[] = {{[]() -> Enemy* { return new EpisodeEnder<showEpisodeDone>; }, SCREEN_EPISODE_DONE,
                "episodedone.jpg", SCREEN_EPISODE_CHOICE},
               {[]() -> Enemy* { return new EpisodeEnder<showGameWon>; }, SCREEN_GAME_WON, "youwin.jpg",
                SCREEN_MAIN_MENU}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    if (menuActive == 1) driver.startGame(1);  // the first case plays the fixture's game
    driver.step();
    Enemy* ender = c.ender();
    enemies.push_back(ender);
    ender->activate();
    // This step updates the new enemy, which opens the end page from within the frame.
    driver.step();
    ASSERT_EQ(currentScreen, c.screen);
    EXPECT_EQ(menuActive, 1);
    EXPECT_EQ(gameInProgress, 0);
    MenuScreen& page = shownScreen();
    ASSERT_EQ(page.pictures.size(), 1u);
    EXPECT_EQ(page.pictures[0]->currentFrame, c.picture);
    EXPECT_EQ(textsOf(page), std::vector<std::string>{"Continue"});
    EXPECT_EQ(page.underlay, nullptr);
    pressEnter(driver);
    EXPECT_EQ(currentScreen, c.next);
  }
  // The second case ended on the main menu, where the finished game leaves Continue with nothing
  // to call.
  EXPECT_EQ(findText("Continue")->onClick, nullptr);
}

}  // namespace
}  // namespace page_test
