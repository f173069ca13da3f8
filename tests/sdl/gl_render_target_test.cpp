// The OpenGL device drawing into a render-target texture.

#include "tests/sdl/gl_device_fixture.h"

namespace gltest {
namespace {

// Draws into a texture, which is then drawn from: the back buffer sees only
// the second draw, and the texture keeps alpha where nothing was drawn.
TEST_F(GlDeviceTest, ARenderTargetTextureTakesTheDrawsAndIsDrawnFrom) {
  const Color32 kBlue = makeArgb(255, 0, 0, 255), kRed = makeArgb(255, 255, 0, 0), kWhite = 0xFFFFFFFF;
  Texture* plain = makeTexture(2, 2, std::vector<Color32>(4, kWhite));
  Texture* target = nullptr;
  ASSERT_EQ(device_->createTexture(16, 8, 1, USAGE_RENDER_TARGET, FORMAT_A8R8G8B8, POOL_DEFAULT, &target),
            RESULT_OK);
  Texture* large = nullptr;
  ASSERT_EQ(device_->createTexture(kSize + 1, 8, 1, USAGE_RENDER_TARGET, FORMAT_A8R8G8B8, POOL_DEFAULT, &large),
            RESULT_OK);
  EXPECT_EQ(device_->setRenderTarget(plain), RESULT_INVALID_CALL);
  EXPECT_EQ(device_->setRenderTarget(large), RESULT_INVALID_CALL);  // beyond the back buffer
  large->release();
  plainStates();
  device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, kBlue, 1, 0);
  ASSERT_EQ(device_->beginScene(), RESULT_OK);
  ASSERT_EQ(device_->setRenderTarget(target), RESULT_OK);
  Viewport viewport;
  device_->getViewport(&viewport);
  EXPECT_EQ(viewport.width, 16u);
  EXPECT_EQ(viewport.height, 8u);
  device_->clear(CLEAR_TARGET, 0, 1, 0);
  ASSERT_EQ(drawRect(-0.5f, -0.5f, 15.5f, 3.5f, kRed), RESULT_OK);  // the top half
  ASSERT_EQ(device_->setRenderTarget(nullptr), RESULT_OK);
  device_->getViewport(&viewport);
  EXPECT_EQ(viewport.width, uint32_t{kSize});

  // The target texel for pixel at (10, 20), blended by its alpha.
  device_->setTexture(0, target);
  device_->setTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
  device_->setTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
  device_->setRenderState(RS_ALPHABLENDENABLE, 1);
  device_->setRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  device_->setRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
  ASSERT_EQ(drawRect(9.5f, 19.5f, 25.5f, 27.5f, kWhite), RESULT_OK);
  ASSERT_EQ(device_->endScene(), RESULT_OK);
  const auto px = backBuffer("gl_render_target");
  struct Expected {
    int x, y;
    Color32 colour;
  } expected[] = {{10, 20, kRed},  {25, 23, kRed},  {10, 24, kBlue}, {25, 27, kBlue},
                  {0, 0, kBlue},   {5, 2, kBlue},   {26, 20, kBlue}, {10, 28, kBlue}};
  for (const Expected& e : expected) EXPECT_EQ(at(px, e.x, e.y) | 0xFF000000, e.colour) << e.x << ", " << e.y;
  device_->setTexture(0, nullptr);
  plain->release();
  target->release();
}

}  // namespace
}  // namespace gltest
