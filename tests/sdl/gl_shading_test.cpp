// Fog, blending, texture-stage operations and point sprites on the OpenGL device.

#include "tests/sdl/gl_device_fixture.h"

namespace gltest {
namespace {

// Each test draws known colours with one device feature switched on, reads the back buffer back
// and compares a few pixels, or a count of pixels, with values worked out by hand. The tests set
// the shared plain states first and then change the states under test, so a later state call must
// come after plainStates(). Most run a table of cases through one loop of clear, begin scene,
// draw, end scene and read back. The name handed to backBuffer() includes the case, which keeps
// the pictures of one loop apart. Textures are unbound from stage 0 before the test releases them.
const Color32 kWhite = makeArgb(255, 255, 255, 255);

// Linear fog keeps (end - z) / (end - start) of the drawn colour, limited to 0..1, and fills the
// rest with the fog colour. With 10 and 30, z 20 keeps 10 / 20 = 0.5, so white over blue fog gives
// 128, 128, 255. At z 50 the result would be -1 and is held at 0, which leaves pure fog just as at
// z 30.
TEST_F(GlDeviceTest, LinearFogRunsFromStartToEnd) {
  perspectiveCamera();
  plainStates();
  device_->setRenderState(RS_FOGENABLE, 1);
  device_->setRenderState(RS_FOGCOLOR, makeArgb(255, 0, 0, 255));
  // Table fog is off, so the linear vertex mode set next is what decides the fog.
  device_->setRenderState(RS_FOGTABLEMODE, FOG_NONE);
  device_->setRenderState(RS_FOGVERTEXMODE, FOG_LINEAR);
  // Render states take 32-bit integers, so a float travels as its bit pattern; passing 10.0f
  // directly would convert it to the integer 10.
  device_->setRenderState(RS_FOGSTART, floatBits(10.0f));
  device_->setRenderState(RS_FOGEND, floatBits(30.0f));
  struct Case {
    float z;
    Color32 expected;
  } cases[] = {{10, kWhite}, {20, makeArgb(255, 128, 128, 255)}, {30, makeArgb(255, 0, 0, 255)},
               {50, makeArgb(255, 0, 0, 255)}};
  for (const auto& c : cases) {
    // Half the side equals the depth, so the projected size stays the same in every case and pixel
    // (32, 32) is covered each time.
    const float s = c.z;  // a quad filling the middle of the view at any depth
    const ColorVertex quad[4] = {{-s, s, c.z, kWhite, 0, 0}, {s, s, c.z, kWhite, 0, 0},
                                 {-s, -s, c.z, kWhite, 0, 0}, {s, -s, c.z, kWhite, 0, 0}};
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
    device_->beginScene();
    device_->setVertexShader(FVF_POSITION_COLOR_UV);
    device_->drawPrimitiveUP(PRIMITIVE_TRIANGLE_STRIP, 2, quad, sizeof(ColorVertex));
    // Screen-space quads are never fogged.
    drawRect(0, 0, 8, 8, kWhite);
    device_->endScene();
    auto px = backBuffer("fog_z" + std::to_string(static_cast<int>(c.z)));
    EXPECT_TRUE(near(at(px, 32, 32), c.expected, 4)) << "z " << c.z;
    EXPECT_TRUE(near(at(px, 2, 2), kWhite)) << "z " << c.z;
  }
}

// The result is source x src factor + background x dest factor. In the first case alpha 128 is
// about 0.502, so red is 200 x 0.502 = 100, green 50 + 50 = 100 and blue 200 x 0.498 = 100. In the
// second the plain sums are 200 + 0, 100 + 100 and 0 + 200.
TEST_F(GlDeviceTest, BlendFactorsMixSourceAndBackground) {
  plainStates();
  const Color32 background = makeArgb(255, 0, 100, 200);
  const Color32 source = makeArgb(128, 200, 100, 0);  // half transparent
  struct Case {
    const char* name;
    uint32_t src, dest;
    Color32 expected;
  } cases[] = {
      {"srcalpha_invsrcalpha", BLEND_SRCALPHA, BLEND_INVSRCALPHA, makeArgb(255, 100, 100, 100)},
      {"one_one", BLEND_ONE, BLEND_ONE, makeArgb(255, 200, 200, 200)},
      // 14 acts as ONE; the back buffer has no alpha, so INVDESTALPHA is 0.
      {"14_invdestalpha", 14, BLEND_INVDESTALPHA, source},
  };
  for (const auto& c : cases) {
    device_->setRenderState(RS_ALPHABLENDENABLE, 1);
    device_->setRenderState(RS_SRCBLEND, c.src);
    device_->setRenderState(RS_DESTBLEND, c.dest);
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, background, 1, 0);
    device_->beginScene();
    drawRect(0, 0, kSize, kSize, source);
    device_->endScene();
    auto px = backBuffer(std::string("blend_") + c.name);
    EXPECT_TRUE(near(at(px, 32, 32), c.expected)) << c.name;
  }
}

// The two halves sit on either side of the limit: alpha 30 fails "at least 31" and leaves the
// cleared black, while alpha 31 equals the reference and passes. A strict greater-than comparison
// would lose the right half too.
TEST_F(GlDeviceTest, AlphaTestDropsFragmentsBelowTheReference) {
  plainStates();
  device_->setRenderState(RS_ALPHATESTENABLE, 1);
  device_->setRenderState(RS_ALPHAREF, 31);
  device_->setRenderState(RS_ALPHAFUNC, CMP_GREATEREQUAL);
  device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
  device_->beginScene();
  drawRect(0, 0, 32, 64, makeArgb(30, 255, 0, 0));
  drawRect(32, 0, 64, 64, makeArgb(31, 0, 255, 0));
  device_->endScene();
  auto px = backBuffer("alpha_test");
  EXPECT_EQ(at(px, 16, 32), 0xFF000000u);
  EXPECT_TRUE(near(at(px, 48, 32), makeArgb(255, 0, 255, 0)));
}

// Modulate multiplies the channels as fractions of 255: 200 x 64 / 255 = 50, 100 x 128 / 255 = 50
// and 40 x 255 / 255 = 40. The 4x form gives 201, 201, 160. For the factor blend, 64 / 255 is
// about 0.251, so red is 200 x 0.251 + 64 x 0.749 = 98. Disabling stage 0 lets the diffuse colour
// through even with a texture bound.
TEST_F(GlDeviceTest, TextureStageOperations) {
  plainStates();
  Texture* texture = makeTexture(2, 2, std::vector<Color32>(4, makeArgb(255, 200, 100, 40)));
  const Color32 diffuse = makeArgb(255, 64, 128, 255);
  struct Case {
    const char* name;
    uint32_t op, arg1, arg2;
    bool textured;
    Color32 factor;
    Color32 expected;
  } cases[] = {
      {"modulate", TOP_MODULATE, TA_TEXTURE, TA_DIFFUSE, true, kWhite, makeArgb(255, 50, 50, 40)},
      {"modulate4x", TOP_MODULATE4X, TA_TEXTURE, TA_DIFFUSE, true, kWhite, makeArgb(255, 201, 201, 160)},
      {"selectarg1_texture", TOP_SELECTARG1, TA_TEXTURE, TA_DIFFUSE, true, kWhite, makeArgb(255, 200, 100, 40)},
      {"selectarg1_diffuse", TOP_SELECTARG1, TA_DIFFUSE, TA_TEXTURE, true, kWhite, diffuse},
      // arg1 x factor alpha + arg2 x (1 - factor alpha), factor alpha a quarter
      {"blendfactoralpha", TOP_BLENDFACTORALPHA, TA_TEXTURE, TA_DIFFUSE, true, makeArgb(64, 0, 0, 0),
       makeArgb(255, 98, 121, 201)},
      // With no texture a texture argument reads as opaque white.
      {"no_texture_selectarg1", TOP_SELECTARG1, TA_TEXTURE, TA_DIFFUSE, false, kWhite, kWhite},
      {"no_texture_modulate", TOP_MODULATE, TA_TEXTURE, TA_DIFFUSE, false, kWhite, diffuse},
      {"disable", TOP_DISABLE, TA_TEXTURE, TA_DIFFUSE, true, kWhite, diffuse},
  };
  for (const auto& c : cases) {
    // Operation, arguments, factor and texture are all set again for each case, so the result does
    // not depend on the order of the table.
    device_->setTextureStageState(0, TSS_COLOROP, c.op);
    device_->setTextureStageState(0, TSS_COLORARG1, c.arg1);
    device_->setTextureStageState(0, TSS_COLORARG2, c.arg2);
    device_->setRenderState(RS_TEXTUREFACTOR, c.factor);
    device_->setTexture(0, c.textured ? texture : nullptr);
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
    device_->beginScene();
    drawRect(0, 0, kSize, kSize, diffuse);
    device_->endScene();
    auto px = backBuffer(std::string("stage_") + c.name);
    EXPECT_TRUE(near(at(px, 32, 32), c.expected)) << c.name;
  }
  // The stage lets go of the texture before the test gives up its own reference.
  device_->setTexture(0, nullptr);
  texture->release();
}

// The quad spans u 0..2 over 64 pixels, so pixel 8 is at u 0.25 and pixel 40 at u 1.25. Wrapping
// turns 1.25 into 0.25, the left texel; mirroring turns it into 2 - 1.25 = 0.75, the right one.
// Pixel 8 lies in the first repeat, where both modes agree.
TEST_F(GlDeviceTest, MirroredAddressingReflectsTheTexture) {
  plainStates();
  const Color32 left = makeArgb(255, 255, 0, 0), right = makeArgb(255, 0, 0, 255);
  Texture* texture = makeTexture(2, 1, {left, right});
  device_->setTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
  device_->setTexture(0, texture);
  struct Case {
    uint32_t mode;
    Color32 thirdQuarter;  // u in 1..1.5
  } cases[] = {{TADDRESS_WRAP, left}, {TADDRESS_MIRROR, right}};
  for (const auto& c : cases) {
    device_->setTextureStageState(0, TSS_ADDRESSU, c.mode);
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
    device_->beginScene();
    drawRect(0, 0, kSize, kSize, kWhite, 0.5f, 0, 0, 2, 1);
    device_->endScene();
    auto px = backBuffer("address_" + std::to_string(c.mode));
    EXPECT_TRUE(near(at(px, 8, 32), left)) << c.mode;
    EXPECT_TRUE(near(at(px, 40, 32), c.thirdQuarter)) << c.mode;
  }
  device_->setTexture(0, nullptr);
  texture->release();
}

// A picture drawn texel for texel onto the pixels is neither minified nor
// magnified: every pixel takes the magnification filter on level 0 (point
// here), none a blend of neighbours where the driver's level estimate comes
// out a hair above 0. Drawn at half the size it takes its next level.
TEST_F(GlDeviceTest, AScreenQuadDrawnTexelForTexelTakesTheMagnificationFilter) {
  plainStates();
  const Color32 black = makeArgb(255, 0, 0, 0), red = makeArgb(255, 255, 0, 0);
  // Neighbouring texels always differ, black against white, so a blend of any two shows up as
  // grey.
  std::vector<Color32> checks(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) checks[y * kSize + x] = ((x ^ y) & 1) ? kWhite : black;
  Texture* texture = makeTexture(kSize, kSize, checks, 0);
  // Level 1 is filled with red, a colour level 0 does not contain, so a pixel tells which level it
  // came from. Rows are stepped by the pitch, which may be larger than the width x 4 bytes.
  LockedRect level1;
  ASSERT_EQ(texture->lockRect(1, &level1, 0), RESULT_OK);
  for (int y = 0; y < kSize / 2; ++y)
    for (int x = 0; x < kSize / 2; ++x) std::memcpy(static_cast<uint8_t*>(level1.bits) + y * level1.pitch + x * 4, &red, 4);
  texture->unlockRect(1);
  device_->setTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
  // The two filters differ on purpose: a pixel wrongly treated as minified would be blended
  // linearly from level 0 and come out grey.
  device_->setTextureStageState(0, TSS_MINFILTER, TEXF_LINEAR);
  device_->setTextureStageState(0, TSS_MAGFILTER, TEXF_POINT);
  device_->setTextureStageState(0, TSS_MIPFILTER, TEXF_POINT);
  device_->setTexture(0, texture);
  // A quarter texel off the texel corners: a point sample is unambiguous, a blend is not pure.
  const float shift = 0.25f / kSize;
  device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
  device_->beginScene();
  drawRect(0, 0, kSize, kSize, kWhite, 0.5f, shift, shift, 1 + shift, 1 + shift);
  device_->endScene();
  auto px = backBuffer("texel_for_texel");
  // Each of the pixels is compared, without its alpha, since a wrong level estimate may touch only
  // some of them.
  int wrong = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) wrong += (at(px, x, y) & 0xFFFFFF) != (checks[y * kSize + x] & 0xFFFFFF);
  EXPECT_EQ(wrong, 0);

  device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
  device_->beginScene();
  // Now 64 texels fall on 32 pixels, two per pixel, and log2(2) = 1 selects level 1.
  drawRect(0, 0, kSize / 2, kSize / 2, kWhite, 0.5f, shift, shift, 1 + shift, 1 + shift);
  device_->endScene();
  px = backBuffer("texel_for_two_texels");
  EXPECT_TRUE(near(at(px, 16, 16), red));
  device_->setTexture(0, nullptr);
  texture->release();
}

// Pixels of the picture that are not black.
int litPixels(const std::vector<Color32>& px) {
  // The alpha byte is masked off because a cleared pixel reads back as 0xFF000000, which is not
  // zero.
  return static_cast<int>(std::count_if(px.begin(), px.end(), [](Color32 c) { return (c & 0xFFFFFF) != 0; }));
}

// A scaled point is viewport height x size x sqrt(1 / (A + B x d + C x d x d)) pixels wide, then
// held between the minimum and maximum; an unscaled one takes its size in pixels directly. For the
// minimum case 64 x 0.01 = 0.64 rises to 6. With all factors 0 the division has no finite result,
// and the maximum, 10, is expected.
TEST_F(GlDeviceTest, PointSizesFollowTheScaleFormulaAndItsLimits) {
  perspectiveCamera();
  plainStates();
  // One point 10 units straight ahead; the viewport is 64 pixels high.
  const ColorVertex point = {0, 0, 10, kWhite, 0, 0};
  struct Case {
    const char* name;
    bool scale;
    float size, a, b, c, minSize, maxSize;
    int side;  // expected width of the square in pixels
  } cases[] = {
      {"unscaled_8", false, 8, 1, 0, 0, 1, 64, 8},
      {"scaled_constant", true, 0.25f, 1, 0, 0, 1, 64, 16},           // 64 x 0.25
      {"scaled_by_distance", true, 0.25f, 0, 0, 0.04f, 1, 64, 8},     // 16 x sqrt(1 / (0.04 x 100))
      {"clamped_to_max", true, 0.25f, 1, 0, 0, 1, 4, 4},
      {"clamped_to_min", true, 0.01f, 1, 0, 0, 6, 64, 6},
      {"no_factors_is_max", true, 0.25f, 0, 0, 0, 1, 10, 10},
  };
  for (const auto& c : cases) {
    device_->setRenderState(RS_POINTSCALEENABLE, c.scale);
    device_->setRenderState(RS_POINTSIZE, floatBits(c.size));
    device_->setRenderState(RS_POINTSCALE_A, floatBits(c.a));
    device_->setRenderState(RS_POINTSCALE_B, floatBits(c.b));
    device_->setRenderState(RS_POINTSCALE_C, floatBits(c.c));
    device_->setRenderState(RS_POINTSIZE_MIN, floatBits(c.minSize));
    device_->setRenderState(RS_POINTSIZE_MAX, floatBits(c.maxSize));
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
    device_->beginScene();
    device_->setVertexShader(FVF_POSITION_COLOR_UV);
    ASSERT_EQ(device_->drawPrimitiveUP(PRIMITIVE_POINT_LIST, 1, &point, sizeof point), RESULT_OK);
    device_->endScene();
    auto px = backBuffer(std::string("points_") + c.name);
    // The point is white on black, so a square of side 8 must light exactly 64 pixels.
    EXPECT_EQ(litPixels(px), c.side * c.side) << c.name;
  }
}

// The 16-pixel point is centred on the 64-pixel view and covers about 24 to 40 both ways, so
// pixels 26 and 38 fall in opposite halves and the four probes hit one quadrant each.
TEST_F(GlDeviceTest, PointSpritesSpanTheWholeTextureTopLeftFirst) {
  perspectiveCamera();
  plainStates();
  // Four texels: a sprite shows each in its own corner; a plain point samples
  // its one texture coordinate.
  const Color32 topLeft = makeArgb(255, 255, 0, 0), topRight = makeArgb(255, 0, 0, 255),
                bottomLeft = makeArgb(255, 0, 255, 0), bottomRight = kWhite;
  Texture* texture = makeTexture(2, 2, {topLeft, topRight, bottomLeft, bottomRight});
  device_->setTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
  device_->setTexture(0, texture);
  device_->setRenderState(RS_POINTSIZE, floatBits(16.0f));
  device_->setRenderState(RS_POINTSIZE_MAX, floatBits(64.0f));
  // The coordinate (0.1, 0.1) lies in the top left texel, so the plain point shows that colour at
  // all four probes, while a sprite replaces it with coordinates running across the square.
  const ColorVertex point = {0, 0, 10, kWhite, 0.1f, 0.1f};
  for (bool sprite : {true, false}) {
    device_->setRenderState(RS_POINTSPRITEENABLE, sprite);
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
    device_->beginScene();
    device_->setVertexShader(FVF_POSITION_COLOR_UV);
    device_->drawPrimitiveUP(PRIMITIVE_POINT_LIST, 1, &point, sizeof point);
    device_->endScene();
    auto px = backBuffer(sprite ? "point_sprite" : "point_plain");
    EXPECT_TRUE(near(at(px, 26, 26), topLeft)) << sprite;
    EXPECT_TRUE(near(at(px, 38, 26), sprite ? topRight : topLeft)) << sprite;
    EXPECT_TRUE(near(at(px, 26, 38), sprite ? bottomLeft : topLeft)) << sprite;
    EXPECT_TRUE(near(at(px, 38, 38), sprite ? bottomRight : topLeft)) << sprite;
  }
  device_->setTexture(0, nullptr);
  texture->release();
}

}  // namespace
}  // namespace gltest
