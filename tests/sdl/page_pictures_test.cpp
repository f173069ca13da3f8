// Every page of the main menu, the help, the options and the episode ends,
// drawn by the game on the OpenGL device at 800 x 600 from the stand-in data
// and saved under test-output/ for a person to look at.

#include "tests/sdl/game_gl_fixture.h"

#include "frontend/main_menu.h"
#include "frontend/menu_screens.h"
#include "frontend/options_page.h"
#include "frontend/pages.h"
#include "game/game_state.h"

namespace gltest {
namespace {

class PagePictures : public GameOnGlTest {
 protected:
  // The page as the menu frame draws it, cursor included.
  std::vector<Color32> picture(const std::string& name) {
    application.renderFrame();
    return backBuffer("page_" + name);
  }
  // How many pixels of a box differ between two pictures.
  int differences(const std::vector<Color32>& a, const std::vector<Color32>& b, int left, int top, int right,
                  int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += !near(at(a, x, y), at(b, x, y), 2);
    return count;
  }
};

// In pixels at 800 x 600: the Continue button and the quit dialog's box.
constexpr int CONTINUE_LEFT = 620, CONTINUE_TOP = 70, CONTINUE_RIGHT = 730, CONTINUE_BOTTOM = 102;
constexpr int BOX_LEFT = 200, BOX_TOP = 160, BOX_RIGHT = 600, BOX_BOTTOM = 440;

TEST_F(PagePictures, EveryPage) {
  const auto menu = picture("main_menu");
  gameInProgress = 1;
  showMainMenu();
  const auto withGame = picture("main_menu_in_game");
  // Only Continue differs: green instead of dimmed.
  EXPECT_GT(differences(menu, withGame, CONTINUE_LEFT, CONTINUE_TOP, CONTINUE_RIGHT, CONTINUE_BOTTOM), 200);
  EXPECT_EQ(differences(menu, withGame, 0, 110, kWidth, kHeight), 0);

  showQuitConfirm();
  const auto quit = picture("quit");
  // The dialog over the menu, which shows around it unchanged.
  EXPECT_GT(differences(withGame, quit, BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM), 50000);
  EXPECT_EQ(differences(withGame, quit, 0, 0, BOX_LEFT - 1, kHeight), 0);

  showHelpPage1();
  const auto help1 = picture("help_1");
  showHelpPage2();
  const auto help2 = picture("help_2");
  // The story's lines stand where the controls page is bare.
  EXPECT_GT(differences(help1, help2, 60, 150, 700, 280), 2000);

  showOptions();
  const auto optionsPage = picture("options");
  showCancelGameConfirm();
  const auto cancelGame = picture("cancel_game");
  EXPECT_GT(differences(optionsPage, cancelGame, BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM), 50000);
  EXPECT_EQ(differences(optionsPage, cancelGame, BOX_RIGHT + 1, 0, kWidth, kHeight), 0);

  showEpisodeDone();
  const auto done = picture("episode_done");
  showGameWon();
  const auto won = picture("game_won");
  EXPECT_GT(differences(done, won, 0, 0, kWidth, 500), 100000);
  EXPECT_EQ(gameInProgress, 0);
}

}  // namespace
}  // namespace gltest
