/*
 * Checks the vertex size computed from a format's flags, and two raw flag values.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(VertexFormatStride, LayoutsTheGameDrawsWith) {
  // Position takes 12 bytes, or 16 with rhw, a normal 12, a colour 4 and a texture coordinate pair
  // 8; invalid combinations give 0.
  struct Case {
    uint32_t fvf;
    uint32_t stride;
  } cases[] = {
      {FVF_POSITION_NORMAL_UV, 32},
      {FVF_POSITION_COLOR_UV, 24},
      {FVF_SCREEN_COLOR_UV, 28},
      {FVF_XYZ | FVF_DIFFUSE, 16},
      {FVF_DIFFUSE, 0},                // no position
      {FVF_XYZ | FVF_XYZRHW, 0},       // two positions
  };
  for (const auto& c : cases) EXPECT_EQ(vertexFormatStride(c.fvf), c.stride) << std::hex << c.fvf;
  EXPECT_EQ(FVF_POSITION_COLOR_UV, 0x142u);
  EXPECT_EQ(FVF_SCREEN_COLOR_UV, 0x144u);
}

}  // namespace
