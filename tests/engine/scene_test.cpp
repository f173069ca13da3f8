#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/body_frame.h"
#include "game/game_state.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/recording_device.h"

namespace {

using namespace platform;
using platform::headless::HeadlessDevice;
using platform::headless::HeadlessPlatform;

TEST(Scene, BeginSceneClearsBeginsAndViewsFromTheCamera) {
  HeadlessPlatform services_;
  testing_support::RecordingDevice recording;
  HeadlessDevice* device = recording.get();
  device->setRenderState(RS_ZENABLE, ZB_FALSE);

  // The game's camera, placed as the game set-up places it: at (0, 700, -300),
  // turned toward the origin.
  camera = BodyFrame();
  camera.position = Vec3(0, 700, -300);
  camera.turnToward(camera.forward, Vec3(0, 0, 0));
  services_.log.clear();
  beginScene(device, camera);

  ASSERT_EQ(device->clears.size(), 1u);
  EXPECT_EQ(device->clears[0].flags, uint32_t(CLEAR_TARGET | CLEAR_ZBUFFER));
  EXPECT_EQ(device->clears[0].color, 0u);
  EXPECT_EQ(device->clears[0].z, 1.0f);
  EXPECT_FALSE(device->clears[0].inScene);  // cleared before the scene begins
  EXPECT_TRUE(device->inScene);
  EXPECT_EQ(device->state.renderStates[RS_ZENABLE], uint32_t(ZB_TRUE));

  // The view maps the origin straight ahead at the camera's distance, and the
  // camera's up axis onto the view's y. The turn's nudges leave the target
  // a few thousandths of a unit off centre at 760 units.
  const Matrix& v = device->state.view;
  const float distance = std::sqrt(700.0f * 700 + 300 * 300);
  const float c = 300 / distance, s = 700 / distance;
  const float expected[4][4] = {
      {1, 0, 0, 0}, {0, c, -s, 0}, {0, s, c, 0}, {0, -700 * c + 300 * s, 700 * s + 300 * c, 1}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(v.m[i][j], expected[i][j], i == 3 ? 0.01 : 2e-5) << i << "," << j;
  EXPECT_NEAR(v.m[3][2], distance, 0.05);

  endScene(device);
  EXPECT_FALSE(device->inScene);
  EXPECT_EQ(services_.log.matching("device."),
            (std::vector<std::string>{"device.clear", "device.beginScene", "device.endScene"}));
  EXPECT_TRUE(device->faults.empty());
  camera = BodyFrame();
}

}  // namespace
