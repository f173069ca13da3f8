#include "platform/sdl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace platform::sdl;

TEST(SdlMouseButtons, SdlNumbersBecomeTheGamesOrder) {
  // SDL: 1 left, 2 middle, 3 right, 4 and 5 side. The game: 0 left, 1 right, 2 middle.
  int expected[] = {-1, 0, 2, 1, 3, 4, -1};
  for (int sdl = 0; sdl <= 6; ++sdl) EXPECT_EQ(gameMouseButton(sdl), expected[sdl]) << sdl;
  uint32_t rightAndSide = (1u << (3 - 1)) | (1u << (5 - 1));
  EXPECT_EQ(gameMouseButtons(rightAndSide), (1u << 1) | (1u << 4));
}

TEST(SdlHats, DirectionsBecomeHundredthsOfADegree) {
  EXPECT_EQ(hatAngle(0), -1);       // centred
  EXPECT_EQ(hatAngle(0x01), 0);     // up
  EXPECT_EQ(hatAngle(0x02), 9000);  // right
  EXPECT_EQ(hatAngle(0x0C), 22500); // left and down
}

// SDL reports motion when the window moves or resizes under a still pointer
// (the start-up's switch to full screen did, by 312 x 234): only the
// pointer's own move on the desktop is the player's.
TEST(SdlMouseMotion, OnlyThePointersMoveCounts) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("mouse", 312, 234, 400, 300, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    auto mouse = createSdlMouse();
    SDL_WarpMouseInWindow(window, 200, 150);  // the pointer comes onto the window
    SDL_WarpMouseInWindow(window, 210, 145);  // and moves
    SDL_SetWindowPosition(window, 0, 0);
    SDL_SetWindowSize(window, 1024, 768);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = 522;
    e.motion.y = 379;
    e.motion.xrel = 312;
    e.motion.yrel = 234;
    SDL_PushEvent(&e);
    int32_t dx = 0, dy = 0, wheel = 0;
    mouse->takeMotion(&dx, &dy, &wheel);
    EXPECT_EQ(dx, 10);
    EXPECT_EQ(dy, -5);
    mouse->takeMotion(&dx, &dy, &wheel);
    EXPECT_EQ(dx, 0);  // summed since the last read only
  }
  SDL_DestroyWindow(window);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
