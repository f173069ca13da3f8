// Start-up, game start, device reset, activation and closing of the whole
// game on the headless backend.

#include "tests/game/frame_driver_fixture.h"

#include "frontend/menu_screen.h"
#include "game/game_state.h"
#include "game/object_lists.h"

namespace game_test {
namespace {

TEST_F(FrameDriverTest, BootsIntoTheMainMenu) {
  EXPECT_EQ(menuActive, 1);
  EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
  driver.step(3);
  driver.startGame(1);
  driver.step(10);
  EXPECT_EQ(players.size(), 1u);
}

}  // namespace
}  // namespace game_test
