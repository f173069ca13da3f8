// Textures loaded from image files onto the OpenGL device, in the formats the
// game asks for, drawn back pixel for pixel.

#include "platform/d3dx_texture.h"
#include "tests/sdl/gl_device_fixture.h"
#include "tests/support/tga_writer.h"

namespace gltest {
namespace {

// Writes a 2 by 2 TGA to a temporary folder, loads it once for each requested format and draws it
// with alpha blending, so that colour precision and alpha handling both show in the back buffer.
// Colour and alpha are each the texture multiplied by an opaque white diffuse, which leaves the
// texel's own values for the blend.
TEST_F(GlDeviceTest, TexturesFromFilesDrawInTheFormatAsked) {
  const std::vector<Color32> texels = {makeArgb(255, 255, 0, 0), makeArgb(255, 0, 255, 0),
                                       makeArgb(128, 0, 0, 255), makeArgb(0, 255, 255, 255)};
  testing_support::TempDir dir;
  dir.write("quad.tga", testing_support::tgaBytes(2, 2, texels));
  plainStates();
  device_->setRenderState(RS_ALPHABLENDENABLE, 1);
  device_->setRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  device_->setRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
  device_->setTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
  device_->setTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
  device_->setTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
  device_->setTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
  device_->setTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
  device_->setTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
  device_->setTextureStageState(0, TSS_MIPFILTER, TEXF_POINT);
  const Color32 background = makeArgb(255, 100, 100, 100);
  // Alpha 128 is about a half, so the blue texel over grey 100 gives red 0 + 50 and blue 128 + 50
  // = 178. With four bits per channel that alpha becomes 8 / 15, which gives blue 183, hence the
  // wider tolerance.
  struct Case {
    Format format;
    int tolerance;            // the format's precision
    Color32 halfBlue, clear;  // what the half- and fully transparent texels leave
  } cases[] = {
      {FORMAT_UNKNOWN, 2, makeArgb(255, 50, 50, 178), background},
      {FORMAT_A8R8G8B8, 2, makeArgb(255, 50, 50, 178), background},
      {FORMAT_A4R4G4B4, 12, makeArgb(255, 50, 50, 178), background},
      {FORMAT_R5G6B5, 6, makeArgb(255, 0, 0, 255), makeArgb(255, 255, 255, 255)},  // no alpha: opaque
  };
  for (const auto& c : cases) {
    Texture* texture = nullptr;
    ASSERT_EQ(createTextureFromFileEx(device_, (dir / "quad.tga").string(), TEXTURE_DEFAULT, TEXTURE_DEFAULT, 0, 0,
                                      c.format, POOL_MANAGED, TEXTURE_DEFAULT, TEXTURE_DEFAULT, 0, &texture),
              RESULT_OK)
        << c.format;
    device_->setTexture(0, texture);
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, background, 1, 0);
    device_->beginScene();
    // Two by two pixels for two by two texels: each pixel shows one texel, so pixel 10, 11 is the
    // third one, the half transparent blue.
    drawRect(10, 10, 12, 12, makeArgb(255, 255, 255, 255));
    device_->endScene();
    auto px = backBuffer("texture_file_format_" + std::to_string(c.format));
    EXPECT_TRUE(near(at(px, 10, 10), texels[0], c.tolerance)) << c.format;
    EXPECT_TRUE(near(at(px, 11, 10), texels[1], c.tolerance)) << c.format;
    EXPECT_TRUE(near(at(px, 10, 11), c.halfBlue, c.tolerance)) << c.format;
    EXPECT_TRUE(near(at(px, 11, 11), c.clear, c.tolerance)) << c.format;
    // Each pass loads its own texture, so it is unbound and released before the next load.
    device_->setTexture(0, nullptr);
    texture->release();
  }
}

}  // namespace
}  // namespace gltest
