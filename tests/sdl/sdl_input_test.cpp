#include "platform/sdl/sdl_input.h"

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

}  // namespace
