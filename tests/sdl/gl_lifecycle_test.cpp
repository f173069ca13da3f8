// Present, gamma, reset, loss and the refusals of the OpenGL device, and its
// graphics system.

#include <cstdlib>
#include <string>

#include "tests/sdl/gl_device_fixture.h"
#include "platform/pixel_formats.h"

namespace gltest {
namespace {

const Color32 kWhite = makeArgb(255, 255, 255, 255);

// Level 257 is the identity, since 255 x 257 = 65535, the top of the 16-bit range; a higher level
// would overflow the last entries. Level 128 ends at 32640, about half.
GammaRamp rampAtLevel(int level) {  // the game's brightness ramp: entry i = i x level
  GammaRamp ramp;
  for (int i = 0; i < 256; ++i)
    ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<uint16_t>(i * level);
  return ramp;
}

// An entry comes down to eight bits by dividing by 257: at level 128 white gives 32640 / 257 =
// 127, and grey 128 gives 16384 / 257 = 63.75, shown as 64. The ramp acts only on the picture
// being presented, so the back buffer read afterwards must still hold plain white.
TEST_F(GlDeviceTest, PresentAppliesTheGammaRampButTheBackBufferKeepsItsColours) {
  plainStates();
  device_->keepPresentedFrames(true);
  struct Case {
    int level;
    uint8_t expectedWhite, expectedGrey;  // presented values of 255 and 128
  } cases[] = {{257, 255, 128}, {128, 127, 64}, {64, 63, 32}};
  for (const auto& c : cases) {
    ASSERT_EQ(device_->setGammaRamp(0, rampAtLevel(c.level)), RESULT_OK);
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, makeArgb(255, 128, 128, 128), 1, 0);
    device_->beginScene();
    drawRect(0, 0, 32, kSize, kWhite);
    device_->endScene();
    ASSERT_EQ(device_->present(), RESULT_OK);
    const auto& shown = device_->presentedPixels();
    ASSERT_EQ(device_->presentedWidth(), kSize);
    savePng("gamma_" + std::to_string(c.level), shown, kSize, kSize);
    EXPECT_NEAR(red(shown[32 * kSize + 16]), c.expectedWhite, 1) << c.level;
    EXPECT_NEAR(blue(shown[32 * kSize + 48]), c.expectedGrey, 1) << c.level;
    auto back = device_->readBackBuffer();
    EXPECT_EQ(back[32 * kSize + 16], kWhite) << c.level;
  }
  GammaRamp kept;
  device_->getGammaRamp(&kept);
  EXPECT_EQ(kept.green[255], 255 * 64);
}

// Every grey of the back buffer through the ramp, exactly: the game's linear
// ramps are worked out in the shader, any other ramp is looked up, and both
// must give what the ramp's 16-bit entry rounds to.
TEST_F(GlDeviceTest, EveryGreyPresentsAsItsRampEntryRoundedToEightBits) {
  plainStates();
  device_->keepPresentedFrames(true);
  // Apart from this one entry the ramp equals level 128, and the entry rounds to (1 x 255 + 32767)
  // / 65535 = 0, so the looked-up picture must match the one worked out for level 128.
  GammaRamp nudged = rampAtLevel(128);
  nudged.green[0] = 1;  // no longer linear, and still 0 on the screen
  GammaRamp inverted;
  for (int i = 0; i < 256; ++i) inverted.red[i] = inverted.green[i] = inverted.blue[i] = static_cast<uint16_t>((255 - i) * 257);
  struct Case {
    const char* name;
    GammaRamp ramp;
  } cases[] = {{"identity", rampAtLevel(257)}, {"level 255", rampAtLevel(255)}, {"level 128", rampAtLevel(128)},
               {"level 1", rampAtLevel(1)},    {"nudged", nudged},                {"inverted", inverted}};
  for (const auto& c : cases) {
    ASSERT_EQ(device_->setGammaRamp(0, c.ramp), RESULT_OK);
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
    device_->beginScene();
    // Grey 200 lands in column 200 % 64 = 8 of band 200 / 64 = 3, rows 48 to 63; the check below
    // samples row 56, in the middle of that band.
    for (int grey = 0; grey < 256; ++grey) {  // four bands of 64 one-pixel columns
      const float x = static_cast<float>(grey % 64), y = static_cast<float>(grey / 64 * 16);
      drawRect(x, y, x + 1, y + 16, makeArgb(255, grey, grey, grey));
    }
    device_->endScene();
    ASSERT_EQ(device_->present(), RESULT_OK);
    const auto& shown = device_->presentedPixels();
    int wrong = 0;
    for (int grey = 0; grey < 256; ++grey) {
      const Color32 p = shown[(grey / 64 * 16 + 8) * kSize + grey % 64];
      // Scales 0..65535 to 0..255 with integer rounding. Level 128 at grey 200 has the entry
      // 25600, which gives (25600 x 255 + 32767) / 65535 = 100. The largest product still fits an
      // int.
      const auto expect = [&](uint16_t entry) { return (entry * 255 + 32767) / 65535; };
      if (red(p) != expect(c.ramp.red[grey]) || green(p) != expect(c.ramp.green[grey]) ||
          blue(p) != expect(c.ramp.blue[grey]))
        ++wrong;
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

// A 64 x 32 picture in a 64 x 64 window keeps its size and sits at rows 16 to 47, with 16 black
// rows above and below. Rows 15 and 48 are the inner edges of the bars. The back buffer is white
// at column 40, so a stretched picture would show there.
TEST_F(GlDeviceTest, ABackBufferOfAnotherShapeIsPresentedBetweenBlackBars) {
  PresentParameters wide = windowedParams(64, 32);
  ASSERT_EQ(device_->reset(&wide), RESULT_OK);
  params_ = wide;
  plainStates();
  device_->keepPresentedFrames(true);
  device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, kWhite, 1, 0);
  device_->beginScene();
  drawRect(0, 0, 32, 32, makeArgb(255, 255, 0, 0));  // left half red, top row included
  device_->endScene();
  ASSERT_EQ(device_->present(), RESULT_OK);
  const auto& shown = device_->presentedPixels();
  savePng("letterbox", shown, kSize, kSize);
  for (int y : {0, 15, 48, 63}) EXPECT_EQ(shown[y * kSize + 40] & 0xFFFFFF, 0u) << "bar row " << y;
  EXPECT_TRUE(near(shown[17 * kSize + 8], makeArgb(255, 255, 0, 0)));  // the picture is upright
  EXPECT_TRUE(near(shown[17 * kSize + 56], kWhite));
  EXPECT_TRUE(near(shown[46 * kSize + 56], kWhite));
}

// Present draws with states of its own; the game's states, set once before
// it, must hold for the frames after it all the same.
TEST_F(GlDeviceTest, StatesSetBeforeAPresentHoldForTheFramesAfterIt) {
  plainStates();
  device_->setRenderState(RS_ZENABLE, ZB_TRUE);
  device_->setRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  device_->setRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
  std::vector<Color32> frames[2];
  for (auto& frame : frames) {
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, makeArgb(255, 0, 0, 255), 1, 0);
    device_->beginScene();
    // Blending is switched inside each frame, but the depth test and the blend factors are set
    // once before the loop and have to survive the present between the two frames.
    device_->setRenderState(RS_ALPHABLENDENABLE, 0);
    drawRect(0, 0, 32, 64, makeArgb(255, 0, 255, 0), 0.2f);      // near
    drawRect(16, 0, 64, 64, makeArgb(255, 255, 0, 0), 0.8f);     // far: hidden where it overlaps
    device_->setRenderState(RS_ALPHABLENDENABLE, 1);
    drawRect(0, 32, 64, 64, makeArgb(128, 255, 255, 255), 0.1f);  // half over everything
    device_->endScene();
    frame = backBuffer("states_after_present");
    ASSERT_EQ(device_->present(), RESULT_OK);
  }
  // At (24, 16) the green rectangle at depth 0.2 hides the red one drawn later at 0.8. At (24, 48)
  // white with alpha 128 lies over that green: red and blue rise to 128 while green stays at 255.
  EXPECT_TRUE(near(at(frames[0], 24, 16), makeArgb(255, 0, 255, 0)));
  EXPECT_TRUE(near(at(frames[0], 24, 48), makeArgb(255, 128, 255, 128)));
  EXPECT_EQ(frames[1], frames[0]);
}

// Lighting, culling and the colour operation are moved off their defaults first, so the checks
// after the reset can tell a restored value from one that was never touched. The texture and the
// ramp, also set before it, must come through unchanged.
TEST_F(GlDeviceTest, ResetKeepsTexturesAndGammaAndRestoresTheDefaultStates) {
  const Color32 texel = makeArgb(255, 10, 200, 90);
  Texture* texture = makeTexture(2, 2, std::vector<Color32>(4, texel));
  device_->setGammaRamp(0, rampAtLevel(128));
  device_->setRenderState(RS_LIGHTING, 0);
  device_->setRenderState(RS_CULLMODE, CULL_NONE);
  device_->setTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);

  PresentParameters again = windowedParams(48, 40);
  ASSERT_EQ(device_->reset(&again), RESULT_OK);
  params_ = again;
  SurfaceDesc desc;
  ASSERT_EQ(device_->getBackBufferDesc(&desc), RESULT_OK);
  EXPECT_EQ(desc.width, 48u);
  EXPECT_EQ(desc.height, 40u);
  uint32_t value = 0;
  // RS_POINTSCALE_A is a float carried in a 32-bit state, so its default is compared as the bit
  // pattern of 1.0.
  struct Default {
    RenderStateType state;
    uint32_t value;
  } defaults[] = {{RS_LIGHTING, 1},   {RS_CULLMODE, CULL_CCW},     {RS_ZFUNC, CMP_LESSEQUAL},
                  {RS_ZENABLE, 1},    {RS_TEXTUREFACTOR, 0xFFFFFFFF}, {RS_SPECULARENABLE, 0},
                  {RS_DITHERENABLE, 0}, {RS_POINTSCALE_A, floatBits(1.0f)}, {RS_AMBIENT, 0}};
  for (const auto& d : defaults) {
    device_->getRenderState(d.state, &value);
    EXPECT_EQ(value, d.value) << "state " << d.state;
  }
  device_->getTextureStageState(0, TSS_COLOROP, &value);
  EXPECT_EQ(value, uint32_t{TOP_MODULATE});
  GammaRamp kept;
  device_->getGammaRamp(&kept);
  EXPECT_EQ(kept.red[255], 255 * 128);

  // Needed again, because the reset has put back the defaults, lighting among them. The texture is
  // not written a second time: its texels must still be there.
  plainStates();
  device_->setTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
  device_->setTexture(0, texture);
  device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
  device_->beginScene();
  drawRect(0, 0, 48, 40, kWhite);
  device_->endScene();
  auto px = backBuffer("reset_keeps_texture");
  EXPECT_TRUE(near(at(px, 24, 20), texel, 0));
  device_->setTexture(0, nullptr);
  texture->release();
}

// A five-bit channel has steps of 255 / 31 = 8.2, so rounding moves a value by about 4 at most:
// 128 becomes 16 of 31 and reads back as 132. The tolerance of 5 covers that and is still less
// than one step.
TEST_F(GlDeviceTest, SixteenBitBackBuffersHoldTheirColours) {
  struct Case {
    Format format;
    Color32 clearTo;  // read back within the format's precision
  } cases[] = {
      {FORMAT_R5G6B5, makeArgb(255, 255, 128, 0)},
      {FORMAT_X1R5G5B5, makeArgb(255, 0, 128, 255)},
      {FORMAT_X8R8G8B8, makeArgb(255, 1, 128, 254)},
  };
  for (const auto& c : cases) {
    PresentParameters p = windowedParams(16, 16);
    p.backBufferFormat = c.format;
    p.autoDepthStencilFormat = FORMAT_D16;
    ASSERT_EQ(device_->reset(&p), RESULT_OK) << c.format;
    params_ = p;
    SurfaceDesc desc;
    device_->getBackBufferDesc(&desc);
    EXPECT_EQ(desc.format, c.format);
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, c.clearTo, 1, 0);
    auto px = backBuffer("back_buffer_format_" + std::to_string(c.format));
    EXPECT_TRUE(near(at(px, 8, 8), c.clearTo, 5)) << c.format;
  }
}

// Losing the focus takes a full-screen device from OK to lost, regaining it leads to not reset,
// and only a successful reset leads back to OK. The test calls the window's focus handler itself,
// where true means the focus is gone.
TEST_F(GlDeviceTest, AFullScreenDeviceIsLostWithTheFocusAndResetOnItsReturn) {
  PresentParameters full = windowedParams(640, 480);
  full.windowed = 0;
  ASSERT_EQ(device_->reset(&full), RESULT_OK);
  // Full screen is a window over the whole desktop (borderless too, where the
  // video driver has borders at all).
  SDL_Rect desktop;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
  int width = 0, height = 0;
  SDL_GetWindowSize(window_.sdl, &width, &height);
  // The window takes the desktop's size, not the 640 x 480 of the back buffer.
  EXPECT_EQ(width, desktop.w);
  EXPECT_EQ(height, desktop.h);
  ASSERT_TRUE(window_.onFocusChange);
  EXPECT_EQ(device_->testCooperativeLevel(), RESULT_OK);

  window_.onFocusChange(true);
  EXPECT_EQ(device_->testCooperativeLevel(), RESULT_DEVICE_LOST);
  EXPECT_EQ(device_->present(), RESULT_DEVICE_LOST);
  EXPECT_EQ(device_->reset(&full), RESULT_DEVICE_LOST);  // not while it is still lost
  // Drawing while lost does nothing and does not fail.
  device_->beginScene();
  // A draw reports success even now, so a caller learns of the loss from present or
  // testCooperativeLevel, not from its draws.
  EXPECT_EQ(drawRect(0, 0, 8, 8, kWhite), RESULT_OK);
  device_->endScene();

  window_.onFocusChange(false);
  EXPECT_EQ(device_->testCooperativeLevel(), RESULT_DEVICE_NOT_RESET);
  ASSERT_EQ(device_->reset(&full), RESULT_OK);
  EXPECT_EQ(device_->testCooperativeLevel(), RESULT_OK);
  EXPECT_EQ(device_->present(), RESULT_OK);

  // A failed reset leaves it needing one.
  window_.onFocusChange(true);
  window_.onFocusChange(false);
  // Only the back buffer format differs from the parameters that have just worked, so the refusal
  // is down to it. Failures are negative, and the check accepts any of them.
  PresentParameters bad = full;
  bad.backBufferFormat = FORMAT_A4R4G4B4;
  EXPECT_LT(device_->reset(&bad), 0);
  EXPECT_EQ(device_->testCooperativeLevel(), RESULT_DEVICE_NOT_RESET);

  // Back to a window: focus no longer matters.
  PresentParameters windowed = windowedParams(kSize, kSize);
  ASSERT_EQ(device_->reset(&windowed), RESULT_OK);
  window_.onFocusChange(true);
  EXPECT_EQ(device_->testCooperativeLevel(), RESULT_OK);
}

// Good calls are mixed in with the bad ones, so the test also shows that a refusal leaves the
// device and its buffers in working order for the next call.
TEST_F(GlDeviceTest, BadCallsAreRefusedNotCrashed) {
  plainStates();
  VertexBuffer* vb = nullptr;
  ASSERT_EQ(device_->createVertexBuffer(3 * sizeof(ColorVertex), 0, FVF_POSITION_COLOR_UV, POOL_MANAGED, &vb),
            RESULT_OK);
  IndexBuffer* ib = nullptr;
  ASSERT_EQ(device_->createIndexBuffer(6, 0, FORMAT_INDEX16, POOL_MANAGED, &ib), RESULT_OK);
  uint8_t* data = nullptr;
  // The buffer holds three vertices of 24 bytes, 72 in all: 1000 bytes run past its end, and
  // offset 80 starts past it.
  EXPECT_EQ(vb->lock(0, 1000, &data, 0), RESULT_INVALID_CALL);
  EXPECT_EQ(vb->lock(80, 0, &data, 0), RESULT_INVALID_CALL);
  ASSERT_EQ(ib->lock(0, 0, &data, 0), RESULT_OK);
  const uint16_t indices[3] = {0, 1, 7};  // 7: past the three vertices
  std::memcpy(data, indices, sizeof indices);
  ib->unlock();
  EXPECT_EQ(ib->unlock(), RESULT_INVALID_CALL);

  device_->setVertexShader(FVF_POSITION_COLOR_UV);
  device_->setStreamSource(0, vb, sizeof(ColorVertex));
  device_->setIndices(ib, 0);
  EXPECT_EQ(device_->drawPrimitive(PRIMITIVE_TRIANGLE_LIST, 0, 1), RESULT_INVALID_CALL);  // outside a scene
  device_->beginScene();
  EXPECT_EQ(device_->drawPrimitive(PRIMITIVE_TRIANGLE_LIST, 0, 1), RESULT_OK);
  // Starting at vertex 1, the triangle would need vertices 1 to 3, and the last one in the buffer
  // is 2.
  EXPECT_EQ(device_->drawPrimitive(PRIMITIVE_TRIANGLE_LIST, 1, 1), RESULT_INVALID_CALL);
  // Three vertices for each of 0x7FFFFFFF triangles are more than 32 bits can count, so the bounds
  // check has to hold for a number that would wrap round.
  EXPECT_EQ(device_->drawPrimitive(PRIMITIVE_TRIANGLE_LIST, 0, 0x7FFFFFFF), RESULT_INVALID_CALL);
  // The three indices are all there, but index 7 lies outside the three vertices that the call
  // announces.
  EXPECT_EQ(device_->drawIndexedPrimitive(PRIMITIVE_TRIANGLE_LIST, 0, 3, 0, 1), RESULT_INVALID_CALL);
  // From index 2 on, a triangle needs indices 2 to 4, and the buffer has only 0 to 2.
  EXPECT_EQ(device_->drawIndexedPrimitive(PRIMITIVE_TRIANGLE_LIST, 0, 3, 2, 1), RESULT_INVALID_CALL);
  EXPECT_EQ(device_->drawPrimitive(static_cast<PrimitiveType>(99), 0, 1), RESULT_INVALID_CALL);
  // A short stride is accepted when it is set and refused at the draw, where it meets the vertex
  // format.
  EXPECT_EQ(device_->setStreamSource(0, vb, 8), RESULT_OK);
  EXPECT_EQ(device_->drawPrimitive(PRIMITIVE_POINT_LIST, 0, 1), RESULT_INVALID_CALL);  // stride under the format's
  // Scenes do not nest, and a frame cannot be presented while its scene is still open.
  EXPECT_EQ(device_->beginScene(), RESULT_INVALID_CALL);
  EXPECT_EQ(device_->present(), RESULT_INVALID_CALL);
  device_->endScene();
  EXPECT_EQ(device_->endScene(), RESULT_INVALID_CALL);

  EXPECT_EQ(device_->setVertexShader(FVF_DIFFUSE), RESULT_INVALID_CALL);
  EXPECT_EQ(device_->setRenderState(static_cast<RenderStateType>(300), 1), RESULT_INVALID_CALL);
  EXPECT_EQ(device_->setTextureStageState(8, TSS_COLOROP, TOP_MODULATE), RESULT_INVALID_CALL);
  Texture* t = nullptr;
  EXPECT_EQ(device_->createTexture(0, 4, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, &t), RESULT_INVALID_CALL);
  EXPECT_EQ(device_->createTexture(4, 4, 1, 0, FORMAT_D16, POOL_MANAGED, &t), RESULT_INVALID_CALL);
  // The refused calls must not have written a texture pointer, so it is still null.
  EXPECT_EQ(t, nullptr);
  Viewport outside{0, 0, 100, 10, 0, 1};
  EXPECT_EQ(device_->setViewport(outside), RESULT_INVALID_CALL);
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(device_->lightEnable(i, true), RESULT_OK);
  EXPECT_EQ(device_->lightEnable(8, true), RESULT_INVALID_CALL);  // eight at most
  device_->setStreamSource(0, nullptr, 0);
  device_->setIndices(nullptr, 0);
  vb->release();
  ib->release();
}

// Asking for 0 levels means the full chain. Each level halves both sides and stops at 1, so level
// 3 of 16 x 4 is 2 wide and 1 high, and level 1 has rows of 8 pixels x 2 bytes = 16.
TEST_F(GlDeviceTest, TexturesHaveTheirMipChainsAndLockedLevels) {
  Texture* t = nullptr;
  ASSERT_EQ(device_->createTexture(16, 4, 0, 0, FORMAT_R5G6B5, POOL_MANAGED, &t), RESULT_OK);
  ASSERT_EQ(t->levelCount(), 5u);  // 16x4, 8x2, 4x1, 2x1, 1x1
  SurfaceDesc desc;
  ASSERT_EQ(t->getLevelDesc(3, &desc), RESULT_OK);
  EXPECT_EQ(desc.width, 2u);
  EXPECT_EQ(desc.height, 1u);
  EXPECT_EQ(desc.format, FORMAT_R5G6B5);
  EXPECT_EQ(t->getLevelDesc(5, &desc), RESULT_INVALID_CALL);
  LockedRect locked;
  ASSERT_EQ(t->lockRect(1, &locked, 0), RESULT_OK);
  EXPECT_EQ(locked.pitch, 16);
  EXPECT_EQ(t->lockRect(1, &locked, 0), RESULT_INVALID_CALL);  // already locked
  EXPECT_EQ(t->unlockRect(1), RESULT_OK);
  EXPECT_EQ(t->unlockRect(1), RESULT_INVALID_CALL);
  t->release();
}

// The texture keeps no copy of its own: a second lock reads the level back
// from GL in the texture's format, and a level never written reads as zeros.
TEST_F(GlDeviceTest, LockingAgainHandsOutWhatWasWritten) {
  for (Format format : {FORMAT_A8R8G8B8, FORMAT_R5G6B5, FORMAT_R8G8B8, FORMAT_A4R4G4B4}) {
    SCOPED_TRACE(static_cast<int>(format));
    Texture* t = nullptr;
    ASSERT_EQ(device_->createTexture(3, 2, 2, 0, format, POOL_MANAGED, &t), RESULT_OK);
    LockedRect locked;
    ASSERT_EQ(t->lockRect(0, &locked, 0), RESULT_OK);
    // Three pixels make rows of 6 bytes in R5G6B5 and 9 in R8G8B8. Neither is a multiple of four,
    // the row alignment OpenGL assumes unless told otherwise.
    const size_t rowBytes = 3 * formatBytesPerPixel(format);
    std::vector<uint8_t> written;
    for (int y = 0; y < 2; ++y) {
      auto* row = static_cast<uint8_t*>(locked.bits) + y * locked.pitch;
      for (size_t i = 0; i < rowBytes; ++i) {
        EXPECT_EQ(row[i], 0) << "a new level reads as zeros";
        // The multiplier is odd, so no value repeats within the few bytes of this level and a
        // shifted or swapped byte shows.
        row[i] = static_cast<uint8_t>(0x37 * (y * rowBytes + i) + 0x11);
      }
      // Collects the pixels of the row without whatever the pitch adds after them, to compare with
      // the second lock.
      written.insert(written.end(), row, row + rowBytes);
    }
    ASSERT_EQ(t->unlockRect(0), RESULT_OK);
    ASSERT_EQ(t->lockRect(0, &locked, LOCK_READ_ONLY), RESULT_OK);
    std::vector<uint8_t> read;
    for (int y = 0; y < 2; ++y) {
      auto* row = static_cast<const uint8_t*>(locked.bits) + y * locked.pitch;
      read.insert(read.end(), row, row + rowBytes);
    }
    EXPECT_EQ(read, written);
    EXPECT_EQ(t->unlockRect(0), RESULT_OK);
    t->release();
  }
}

// Whole levels written from rows further apart than a level's, straight to GL
// or through a lock, read back as written; X bytes always read back opaque.
TEST_F(GlDeviceTest, WrittenLevelsReadBackAsWritten) {
  struct Case {
    Format format;
    uint8_t xByte;  // the fourth byte of every 32-bit pixel
  };
  for (Case c : {Case{FORMAT_A8R8G8B8, 0x40}, Case{FORMAT_X8R8G8B8, 0xFF}, Case{FORMAT_X8R8G8B8, 0x40},
                 Case{FORMAT_R8G8B8, 0}, Case{FORMAT_R5G6B5, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.format));
    SCOPED_TRACE(c.xByte);
    Texture* t = nullptr;
    ASSERT_EQ(device_->createTexture(3, 2, 2, 0, c.format, POOL_MANAGED, &t), RESULT_OK);
    const uint32_t bpp = formatBytesPerPixel(c.format);
    // Rows are five pixels apart though only three are used. The pattern below fills the two spare
    // pixels as well, so one that slipped into the texture would spoil the comparison.
    const int pitch = 5 * static_cast<int>(bpp);
    std::vector<uint8_t> rows(size_t(pitch) * 2);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(0x37 * i + 0x11);
    std::vector<uint8_t> expected;
    for (int y = 0; y < 2; ++y)
      for (size_t i = 0; i < 3 * bpp; ++i) {
        uint8_t& byte = rows[y * pitch + i];
        // In a 32-bit pixel the fourth byte is alpha or X. A8R8G8B8 must return the 0x40 it was
        // given, while X8R8G8B8 given the same 0x40 must return 0xFF.
        if (bpp == 4 && i % 4 == 3) byte = c.xByte;
        expected.push_back(c.format == FORMAT_X8R8G8B8 && i % 4 == 3 ? 0xFF : byte);
      }
    // Three refusals come before the good write: a pitch one byte short of a row, no source at
    // all, and level 2 of a texture that has levels 0 and 1.
    EXPECT_EQ(t->writeLevel(0, rows.data(), static_cast<int>(3 * bpp) - 1), RESULT_INVALID_CALL);
    EXPECT_EQ(t->writeLevel(0, nullptr, pitch), RESULT_INVALID_CALL);
    EXPECT_EQ(t->writeLevel(2, rows.data(), pitch), RESULT_INVALID_CALL);
    ASSERT_EQ(t->writeLevel(0, rows.data(), pitch), RESULT_OK);
    LockedRect locked;
    ASSERT_EQ(t->lockRect(0, &locked, LOCK_READ_ONLY), RESULT_OK);
    EXPECT_EQ(t->writeLevel(0, rows.data(), pitch), RESULT_INVALID_CALL) << "the level is locked";
    std::vector<uint8_t> read;
    for (int y = 0; y < 2; ++y) {
      auto* row = static_cast<const uint8_t*>(locked.bits) + y * locked.pitch;
      read.insert(read.end(), row, row + 3 * bpp);
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(t->unlockRect(0), RESULT_OK);
    t->release();
  }
}

// The device goes first, while the texture is still set on it. The texture's own release can
// return 0 afterwards only if the device gave up its reference when it was destroyed.
TEST_F(GlDeviceTest, ResourcesMayOutliveTheirDevice) {
  Texture* texture = makeTexture(2, 2, std::vector<Color32>(4, kWhite));
  VertexBuffer* vb = nullptr;
  ASSERT_EQ(device_->createVertexBuffer(64, 0, FVF_POSITION_COLOR_UV, POOL_MANAGED, &vb), RESULT_OK);
  device_->setTexture(0, texture);  // the device holds a reference of its own
  EXPECT_EQ(device_->release(), 0u);
  device_ = nullptr;
  SurfaceDesc desc;
  EXPECT_EQ(texture->getLevelDesc(0, &desc), RESULT_OK);
  EXPECT_EQ(texture->release(), 0u);
  EXPECT_EQ(vb->release(), 0u);
}

// The list has every size in X8R8G8B8 and then the same sizes in R5G6B5. A 1920 x 1080 desktop
// joins three usual sizes, so entry 3 is the desktop and entry 4 starts over at 640. A 1024 x 768
// desktop is one of those three, which leaves 2 x 3 = 6.
TEST(GlAdapterModes, UsualSizesAndTheDesktopInTwoFormats) {
  const auto modes = platform::sdl::adapterModes(1920, 1080, 60);
  ASSERT_EQ(modes.size(), 8u);
  EXPECT_EQ(modes[0].width, 640u);
  EXPECT_EQ(modes[3].width, 1920u);
  EXPECT_EQ(modes[3].format, FORMAT_X8R8G8B8);
  EXPECT_EQ(modes[4].width, 640u);
  EXPECT_EQ(modes[4].format, FORMAT_R5G6B5);
  EXPECT_EQ(modes[7].refreshRate, 60u);
  // A desktop of a usual size is not listed twice.
  EXPECT_EQ(platform::sdl::adapterModes(1024, 768, 60).size(), 6u);
}

// The smaller of the two scales decides: 800 x 600 in 1920 x 1080 could grow by 2.4 across but
// only 1.8 down, so it becomes 1440 x 1080 with (1920 - 1440) / 2 = 240 on the left. A window
// without width gives an empty rectangle.
TEST(GlLetterbox, KeepsTheAspectRatioCentred) {
  struct Case {
    uint32_t w, h;
    int ww, wh;
    platform::sdl::PresentRect expected;
  } cases[] = {
      {800, 600, 800, 600, {0, 0, 800, 600}},
      {800, 600, 1920, 1080, {240, 0, 1440, 1080}},
      {640, 480, 640, 960, {0, 240, 640, 480}},
      {640, 480, 0, 480, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    auto r = platform::sdl::letterbox(c.w, c.h, c.ww, c.wh);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
  }
}

// The software rasteriser draws on the game's thread unless the user asked
// for threads of its own.
TEST(GlGraphicsSystemStart, SetsTheRasteriserThreadsOnlyWhenTheUserDidNot) {
  const char* before = std::getenv("LP_NUM_THREADS");
  // Copied at once, because the string getenv returns may change with the setenv calls below;
  // after them, before is only tested for null.
  const std::string kept = before ? before : "";
  struct Case {
    const char* user;  // null: not set
    const char* expected;
  } cases[] = {{nullptr, "0"}, {"3", "3"}};
  for (const auto& c : cases) {
    if (c.user)
      setenv("LP_NUM_THREADS", c.user, 1);
    else
      unsetenv("LP_NUM_THREADS");
    // Constructing the system is the step that may set the variable. Both passes run in one
    // process, so the first leaves 0 behind and the second has to put the user's 3 in its place
    // beforehand.
    auto* system = new platform::sdl::GlGraphicsSystem();
    const char* now = std::getenv("LP_NUM_THREADS");
    EXPECT_STREQ(now ? now : "unset", c.expected) << (c.user ? c.user : "unset");
    system->release();
  }
  // Puts the environment back as it was found, set or unset, because other tests in the process
  // share it.
  if (before)
    setenv("LP_NUM_THREADS", kept.c_str(), 1);
  else
    unsetenv("LP_NUM_THREADS");
}

}  // namespace
}  // namespace gltest
