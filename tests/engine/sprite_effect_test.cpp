/*
 * Checks SpriteEffect from three sides: what update does to frame, size, colour and position over
 * time, how frame file names are built and resolved to indices in the shared effect texture table,
 * and what reaches the device when an effect is drawn. The timing and update tests need no device;
 * they call update with a chosen time step and read the public fields. The drawing tests go
 * through the fixture's device and inspect the draws it recorded, each with the states and
 * textures bound at that moment. Their expected indices depend on the order in which textures
 * entered the table.
 */
#include "engine/sprite_effect.h"

#include <cmath>
#include <limits>
#include <memory>

#include "tests/engine/effects_fixture.h"

namespace {

using namespace platform;
using effects_test::EffectsTest;

// An effect at the origin, half extents 10 x 5, with the values that matter
// for each test.
std::unique_ptr<SpriteEffect> makeEffect(int frames, float frameTime, int loops, float alpha = 255,
                                         float alphaRate = 0, const std::string& base = "boom") {
  // The direction is (0, 0, 1) but the speed is 0, so these effects stay at the origin, and of the
  // four colour rates just alpha's can differ from 0.
  return std::make_unique<SpriteEffect>(0, 0, 0, 10, 5, base, "jpg", BLEND_SRCALPHA, BLEND_ONE, TOP_MODULATE,
                                        TOP_MODULATE, 255, 128, 64, alpha, 0, 0, 0, alphaRate, frames, frameTime,
                                        loops, 0, 0, 1, 0, 0, 0);
}

TEST(SpriteEffectTiming, FramesStepWhenTheTimerPassesTheFrameTime) {
  struct Case {
    int frames;
    float frameTime;
    int loops;
    float dt;
    std::vector<int> framesAfterEachUpdate;
    int updatesWhileActive;  // -1: never ends within the updates
  };
  // The timer restarts from zero at a change and drops the excess. In the first case it reads
  // 0.03, then 0.06, which passes 0.05 and steps the frame. Carrying the spare 0.01 over would
  // bring the fourth change forward to update 7, since 7 x 0.03 = 0.21 already exceeds 4 x 0.05.
  // With loops 2 the first wrap to frame 0 plays on and the second, on update 4, ends the effect.
  const Case cases[] = {
      // Changes on updates 2, 4, 6 and 8; the eighth wraps to 0 and ends it.
      {4, 0.05f, 1, 0.03f, {0, 1, 1, 2, 2, 3, 3, 0}, 7},
      {4, 0.05f, 0, 0.03f, {0, 1, 1, 2, 2, 3, 3, 0}, 7},  // loops 0 also plays once
      {2, 0.05f, 2, 0.06f, {1, 0, 1, 0}, 3},
      {4, 0.05f, 9999, 0.06f, {1, 2, 3, 0, 1, 2, 3, 0, 1}, -1},
      {1, 0.05f, 9999, 0.06f, {0, 0, 0, 0}, -1},  // one image, shown until deleted
      {4, 0.0f, 1, 0.0f, {0, 0, 0}, -1},          // the timer must exceed the frame time
  };
  for (const Case& c : cases) {
    auto effect = makeEffect(c.frames, c.frameTime, c.loops);
    for (size_t i = 0; i < c.framesAfterEachUpdate.size(); ++i) {
      effect->update(c.dt);
      EXPECT_EQ(effect->currentFrame, c.framesAfterEachUpdate[i]) << "frames " << c.frames << " update " << i + 1;
      // The index counts from 0, so a 7 expects indices 0 to 6 active and index 7, the eighth
      // update, ended.
      const bool shouldBeActive = c.updatesWhileActive < 0 || static_cast<int>(i) < c.updatesWhileActive;
      EXPECT_EQ(effect->active, shouldBeActive ? 1 : 0) << "frames " << c.frames << " update " << i + 1;
    }
  }
}

// One second is a hundred frame times, so a running effect would certainly step. Each half clears
// one flag and leaves the other set, which shows that either alone is enough to stop it.
TEST(SpriteEffectTiming, InactiveOrHiddenEffectsStandStill) {
  auto effect = makeEffect(4, 0.01f, 9999);
  effect->visible = 0;
  effect->update(1);
  EXPECT_EQ(effect->currentFrame, 0);
  effect->visible = 1;
  effect->active = 0;
  effect->update(1);
  EXPECT_EQ(effect->currentFrame, 0);
}

TEST(SpriteEffectUpdate, GrowthStopsAtTheFloor) {
  auto effect = makeEffect(1, 1, 9999);
  // Growth is in units a second for each half extent. After 0.05 s the width is 10 - 5 = 5 and the
  // height 5 + 1 = 6; a further second would take the width to -95, so it is held at the floor
  // while the height grows on to 26.
  effect->setGrowth(-100, 20);
  effect->update(0.05f);
  EXPECT_FLOAT_EQ(effect->width, 5.0f);
  EXPECT_FLOAT_EQ(effect->height, 6.0f);
  effect->update(1);
  EXPECT_FLOAT_EQ(effect->width, EFFECT_MIN_HALF_EXTENT);
  EXPECT_FLOAT_EQ(effect->height, 26.0f);
}

TEST(SpriteEffectUpdate, FadingAlphaEndsTheEffectAfterOneSecond) {
  // The 10 s frame time and 9999 loops rule out an end by animation. Alpha loses 63.75 an update,
  // leaving 63.75 after three and exactly 0 after the fourth, and reaching 0 is already enough to
  // end the effect.
  auto effect = makeEffect(1, 10, 9999, 255, -255);
  for (int i = 0; i < 3; ++i) effect->update(0.25f);
  EXPECT_EQ(effect->active, 1);
  EXPECT_FLOAT_EQ(effect->colour.a, 63.75f);
  effect->update(0.25f);
  EXPECT_EQ(effect->active, 0);
  EXPECT_FLOAT_EQ(effect->colour.a, 0.0f);
}

TEST(SpriteEffectUpdate, DriftMovesThePosition) {
  SpriteEffect effect(1, 2, 3, 1, 1, "spark", "tga", BLEND_ONE, BLEND_ONE, TOP_MODULATE, TOP_MODULATE, 255, 255,
                      255, 255, 0, 0, 0, 0, 1, 1, 9999, 1, 0, 0, 100, 0, 0);
  // Direction (1, 0, 0) at speed 100 for half a second adds 50 to x and nothing to y.
  effect.update(0.5f);
  EXPECT_FLOAT_EQ(effect.frame.position.x, 51.0f);
  EXPECT_FLOAT_EQ(effect.frame.position.y, 2.0f);
}

TEST(SpriteEffectNames, FrameFilesAreNumberedFromZero) {
  // A count of 1 or 0 gives a single name without a number, so the result is not empty even for 0.
  EXPECT_EQ(SpriteEffect::frameFileNames("flare", "jpg", 1), std::vector<std::string>{"flare.jpg"});
  EXPECT_EQ(SpriteEffect::frameFileNames("flare", "jpg", 0), std::vector<std::string>{"flare.jpg"});
  EXPECT_EQ(SpriteEffect::frameFileNames("smoka", "jpg", 3),
            (std::vector<std::string>{"smoka0.jpg", "smoka1.jpg", "smoka2.jpg"}));
  // Names are strings: a long base is kept whole.
  const std::string longBase(40, 'x');
  EXPECT_EQ(SpriteEffect::frameFileNames(longBase, "jpeg", 12)[11], longBase + "11.jpeg");
}

TEST(VertexColour, ChannelsAreTruncatedAndTheirLowByteKept) {
  struct Case {
    float value;
    uint32_t packed;
  };
  // Channels wrap and are not clamped: 300 is 0x12C, whose low byte 0x2C is 44, and -1 is all
  // ones, giving 255. The language leaves converting 1e20 or NaN to an integer undefined, so these
  // rows pin the result to 0.
  const Case cases[] = {{300, 44},  {255.9f, 255}, {0.99f, 0}, {-1, 255}, {256, 0},
                        {1e20f, 0}, {-1e20f, 0},   {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) EXPECT_EQ(truncatedChannel(c.value), c.packed) << c.value;
  EXPECT_EQ(packTruncated(Color{1, 2, 3, 300}), 0x2C010203u);
}

class SpriteEffectDraw : public EffectsTest {};

TEST_F(SpriteEffectDraw, FramesAreFoundByTheirOwnNames) {
  placeEffectTexture("boom0.jpg");
  placeEffectTexture("other.jpg");  // the sequence is not consecutive
  placeEffectTexture("boom1.jpg");
  // Taking the first index plus the frame number would give 1 for boom1.jpg, which is other.jpg.
  auto effect = makeEffect(3, 0.1f, 1);
  // boom2.jpg is missing: it gets the table's count, which holds nothing.
  EXPECT_EQ(effect->frameIndices(), (std::vector<int>{0, 2, 3}));

  // The last argument, 7, sets the first index directly; frames then count up from it, and the
  // boom names in the table are not consulted.
  SpriteEffect byIndex(0, 0, 0, 1, 1, "boom", "jpg", BLEND_ONE, BLEND_ONE, TOP_MODULATE, TOP_MODULATE, 255, 255,
                       255, 255, 0, 0, 0, 0, 3, 0.1f, 1, 0, 0, 1, 0, 0, 0, 7);
  EXPECT_EQ(byIndex.frameIndices(), (std::vector<int>{7, 8, 9}));
}

TEST_F(SpriteEffectDraw, ReloadAddsTheFramesInOrderOnceAndFindsThemAgain) {
  placeEffectTexture("space1.jpg");  // restored before the effects
  // Both effects are built while the table holds just space1.jpg, so their indices 1 to 3 cannot
  // have been settled at construction.
  auto first = makeEffect(3, 0.1f, 1, 255, 0, "smoka");
  auto second = makeEffect(3, 0.1f, 1, 255, 0, "smoka");
  first->reloadTextures(device.get());
  second->reloadTextures(device.get());  // the same frames: nothing added
  ASSERT_EQ(effectTextureCount, 4);
  EXPECT_EQ(effectTextureCache.entries[1].name, "smoka0.jpg");
  EXPECT_EQ(effectTextureCache.entries[3].name, "smoka2.jpg");
  EXPECT_EQ(first->frameIndices(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(second->frameIndices(), (std::vector<int>{1, 2, 3}));
}

TEST_F(SpriteEffectDraw, MissingFrameDrawsUntextured) {
  Texture* first = placeEffectTexture("boom0.jpg");
  auto effect = makeEffect(2, 0.05f, 9999);
  effect->render(device.get());
  effect->update(0.06f);  // frame 1: not in the table
  effect->render(device.get());
  ASSERT_EQ(device->draws.size(), 2u);
  EXPECT_EQ(device->draws[0].state.textures[0], first);
  // The missing frame has to bind null explicitly, or boom0.jpg would stay bound from the draw
  // before.
  EXPECT_EQ(device->draws[1].state.textures[0], nullptr);
  EXPECT_EQ(currentTexture, nullptr);
}

TEST_F(SpriteEffectDraw, FacingQuadTurnsTowardTheCameraWithItsOwnStates) {
  Texture* texture = placeEffectTexture("boom.jpg");
  SpriteEffect effect(0, 0, 50, 10, 5, "boom", "jpg", BLEND_SRCALPHA, BLEND_ONE, TOP_SELECTARG1, TOP_MODULATE2X,
                      300, 128, 64, 200, 0, 0, 0, 0, 1, 1, 9999, 0, 0, 1, 0, 0, 1);
  BodyFrame camera;
  // The view line is now parallel to the y axis, where a cross product of the two vanishes. The
  // quad must still come out at full size.
  camera.position = Vec3(0, 100, 50);  // straight above
  effect.renderFacing(camera, device.get());
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& draw = device->draws[0];
  EXPECT_EQ(draw.type, PRIMITIVE_TRIANGLE_STRIP);
  EXPECT_EQ(draw.primitiveCount, 2u);
  EXPECT_EQ(draw.stride, 24u);
  EXPECT_EQ(draw.state.textures[0], texture);
  EXPECT_EQ(renderState(draw, RS_LIGHTING), 0u);
  EXPECT_EQ(renderState(draw, RS_ALPHABLENDENABLE), 1u);
  EXPECT_EQ(renderState(draw, RS_ZENABLE), 1u);
  EXPECT_EQ(renderState(draw, RS_ZWRITEENABLE), 1u);
  EXPECT_EQ(renderState(draw, RS_SRCBLEND), uint32_t{BLEND_SRCALPHA});
  EXPECT_EQ(renderState(draw, RS_DESTBLEND), uint32_t{BLEND_ONE});
  // The constructor takes the alpha operation before the colour operation.
  EXPECT_EQ(stageState(draw, TSS_COLOROP), uint32_t{TOP_MODULATE2X});
  EXPECT_EQ(stageState(draw, TSS_ALPHAOP), uint32_t{TOP_SELECTARG1});
  EXPECT_EQ(stageState(draw, TSS_MIPFILTER), uint32_t{TEXF_POINT});

  // The quad lies flat under the camera: every corner 10 x 5 from the
  // centre, across x and z.
  const auto v = verticesOf<ColouredVertex>(draw);
  ASSERT_EQ(v.size(), 4u);
  for (const auto& corner : v) {
    EXPECT_NEAR(corner.y, 0.0f, 1e-2f);
    EXPECT_NEAR(std::fabs(corner.x), 10.0f, 1e-2f);
    EXPECT_NEAR(std::fabs(corner.z - 50), 5.0f, 1e-2f);
    EXPECT_EQ(corner.colour, 0xC82C8040u);  // red 300 packs as 44
  }
  EXPECT_EQ(v[0].u, 0.0f);
  EXPECT_EQ(v[1].u, 1.0f);
  EXPECT_EQ(v[2].v, 1.0f);
  EXPECT_NEAR(v[0].x, -v[1].x, 1e-2f);  // P + R + U and P - R + U
  EXPECT_NEAR(v[0].z - 50, -(v[2].z - 50), 1e-2f);  // P + R + U and P + R - U
}

TEST_F(SpriteEffectDraw, OwnFrameFormLeavesTheTextureOperations) {
  placeEffectTexture("beam.jpg");
  SpriteEffect beam(5, 0, 0, 2, 30, "beam", "jpg", BLEND_ONE, BLEND_ONE, TOP_SELECTARG1, TOP_ADD, 255, 255, 255,
                    255, 0, 0, 0, 0, 1, 1, 9999, 0, 0, 1, 0, 0, 0);
  beam.facesCamera = 0;
  // This value is neither of the beam's own operations, so finding it at the draw proves that
  // render did not touch the stage.
  device->setTextureStageState(0, TSS_COLOROP, TOP_MODULATE4X);
  beam.render(device.get());
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(stageState(device->draws[0], TSS_COLOROP), uint32_t{TOP_MODULATE4X});
  EXPECT_EQ(renderState(device->draws[0], RS_ZENABLE), 0u);
  // The world axes: right along x, up along y.
  const auto v = verticesOf<ColouredVertex>(device->draws[0]);
  // The centre is (5, 0) with half extents 2 x 30, so the first corner is (5 + 2, 30) and the last
  // (5 - 2, -30).
  EXPECT_FLOAT_EQ(v[0].x, 7.0f);
  EXPECT_FLOAT_EQ(v[0].y, 30.0f);
  EXPECT_FLOAT_EQ(v[3].x, 3.0f);
  EXPECT_FLOAT_EQ(v[3].y, -30.0f);
}

TEST_F(SpriteEffectDraw, EndedOrHiddenEffectsDrawNothing) {
  auto effect = makeEffect(1, 1, 1);
  BodyFrame camera;
  camera.position = Vec3(0, 100, 0);
  // Each flag is cleared on its own and tried with both draw forms, since each form has to make
  // the check.
  effect->active = 0;
  effect->render(device.get());
  effect->renderFacing(camera, device.get());
  effect->active = 1;
  effect->visible = 0;
  effect->render(device.get());
  effect->renderFacing(camera, device.get());
  EXPECT_TRUE(device->draws.empty());
}

}  // namespace
