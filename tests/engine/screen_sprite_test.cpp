/*
 * Tests drawing of screen sprites, textured quads placed in virtual screen units that `guiScaleX`
 * and `guiScaleY` turn into pixels, against a device that records its draws. The first group draws
 * single sprites and checks corners, render states and texture lookup through the shared sprite
 * texture table. The second group draws a list of panels through a picture: the sprites go into a
 * render target once, and later frames copy from it until something about the panels, scale or
 * viewport changes. The scales, the texture table and `currentTexture` are globals, so a test's
 * set-up has to place them before it draws.
 */
#include "engine/screen_sprite.h"

#include <cstring>
#include <tuple>
#include <vector>

#include "engine/game_folder.h"
#include "tests/engine/effects_fixture.h"
#include "tests/support/test_paths.h"
#include "tests/support/tga_writer.h"

namespace {

using namespace platform;
using effects_test::EffectsTest;

// Adds a short way of making sprites to the effects fixture. The gui scales stay at 1 unless a
// test sets them, so sprite units equal pixels in the tests that leave them alone.
class ScreenSpriteTest : public EffectsTest {
 protected:
  void TearDown() override {
    // The scales are globals and would carry over into the next test, whose expected pixels assume
    // 1.
    guiScaleX = guiScaleY = 1.0f;
    EffectsTest::TearDown();
  }
  // A sprite set up as `create` leaves it, without loading a file.
  ScreenSprite makeSprite(float x, float z, float halfWidth, float halfHeight, const std::string& name) {
    ScreenSprite s;
    // The depth 0.25 and the alpha 128 differ from the other values so that they can be recognised
    // in the vertices: they come out as z = 0.25 and as the top byte of the colour 0x80FFFFFF.
    s.create(x, 0.25f, z, halfWidth, halfHeight, name, 255, 255, 255, 128, TEXF_NONE, TEXF_POINT, TEXF_POINT, 1,
             FORMAT_A8R8G8B8, device.get());
    return s;
  }
};

TEST_F(ScreenSpriteTest, WholeVirtualScreenCoversTheBackBuffer) {
  // The name goes into the table before the sprite is created, so `create` finds it there and adds
  // no second entry.
  Texture* picture = placeTexture(spriteTextureCache, spriteTextures, spriteTextureCount, "loading.jpg");
  ScreenSprite sprite = makeSprite(500, 375, 500, 375, "loading.jpg");
  EXPECT_EQ(spriteTextureCount, 1);  // already in the table
  // The back buffer is 800 pixels wide and the virtual screen 1000 units, which gives 0.8 pixels a
  // unit; the height of 750 units becomes 600 pixels.
  guiScaleX = guiScaleY = 800 * 0.001f;
  sprite.draw(device.get());
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& draw = device->draws[0];
  EXPECT_EQ(draw.state.textures[0], picture);
  EXPECT_EQ(currentTexture, picture);
  EXPECT_EQ(draw.stride, 28u);
  EXPECT_EQ(draw.state.vertexShader, uint32_t{FVF_SCREEN_COLOR_UV});
  EXPECT_EQ(renderState(draw, RS_SRCBLEND), uint32_t{BLEND_SRCALPHA});
  EXPECT_EQ(renderState(draw, RS_ZENABLE), 0u);
  EXPECT_EQ(stageState(draw, TSS_MINFILTER), uint32_t{TEXF_POINT});
  EXPECT_EQ(stageState(draw, TSS_MIPFILTER), uint32_t{TEXF_NONE});
  // The draw itself ran with depth testing off. Afterwards the device has depth testing on and
  // blending off again, which is what whoever draws next finds.
  EXPECT_EQ(device->state.renderStates[RS_ZENABLE], 1u);
  EXPECT_EQ(device->state.renderStates[RS_ALPHABLENDENABLE], 0u);

  const auto v = verticesOf<ScreenVertex>(draw);
  ASSERT_EQ(v.size(), 4u);
  // Order is top left, top right, bottom left, bottom right. The sprite spans 500 - 500 = 0 to 500
  // + 500 = 1000 across, so 0 to 800 pixels, and 0 to 750 down, so 0 to 600 pixels. The texture
  // coordinates stop 0.001 short of each edge.
  const float corners[4][4] = {{0, 0, 0.001f, 0.001f}, {800, 0, 0.999f, 0.001f}, {0, 600, 0.001f, 0.999f},
                               {800, 600, 0.999f, 0.999f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(v[i].x, corners[i][0], 1e-3f) << i;
    EXPECT_NEAR(v[i].y, corners[i][1], 1e-3f) << i;
    EXPECT_FLOAT_EQ(v[i].u, corners[i][2]) << i;
    EXPECT_FLOAT_EQ(v[i].v, corners[i][3]) << i;
    EXPECT_FLOAT_EQ(v[i].z, 0.25f) << i;
    EXPECT_FLOAT_EQ(v[i].rhw, 1.0f) << i;
    EXPECT_EQ(v[i].colour, 0x80FFFFFFu) << i;
  }
}

TEST_F(ScreenSpriteTest, NarrowTextureWindowKeepsTheQuadsSize) {
  placeTexture(spriteTextureCache, spriteTextures, spriteTextureCount, "bar.jpg");
  ScreenSprite bar = makeSprite(100, 50, 80, 10, "bar.jpg");
  // Halving the window changes the texture coordinates and not the corners: the right edge stays
  // at 100 + 80 = 180 while its u drops to 0.5.
  bar.textureWindow.uMax = 0.5f;
  bar.draw(device.get());
  const auto v = verticesOf<ScreenVertex>(device->draws.at(0));
  EXPECT_FLOAT_EQ(v[1].x, 180);
  EXPECT_FLOAT_EQ(v[1].u, 0.5f);
  EXPECT_FLOAT_EQ(v[3].u, 0.5f);
  EXPECT_FLOAT_EQ(v[0].u, 0.001f);
}

TEST_F(ScreenSpriteTest, TurnedAxesTurnTheQuad) {
  ScreenSprite icon = makeSprite(100, 100, 20, 10, "icon.jpg");
  // A quarter turn: right points down the screen, forward to the left.
  icon.orientation.right = Vec3(0, 1, 0);
  // The half sizes belong to the screen's axes, not to the sprite's turned ones. With centre (100,
  // 100), a = (0, 1 * 10) and b = (-1 * 20, 0), so the first corner is (100 + 20, 100 - 10) =
  // (120, 90) and the last one (80, 110). The quad stays 40 wide and 20 high.
  icon.orientation.forward = Vec3(-1, 0, 0);
  icon.draw(device.get());
  const auto v = verticesOf<ScreenVertex>(device->draws.at(0));
  EXPECT_FLOAT_EQ(v[0].x, 120);  // c - a - b
  EXPECT_FLOAT_EQ(v[0].y, 90);
  EXPECT_FLOAT_EQ(v[3].x, 80);
  EXPECT_FLOAT_EQ(v[3].y, 110);
}

// Separates two cases: a name in the table whose entry is null, and a name that is not in the
// table. In the second, the sprite still draws, with no texture bound.
TEST_F(ScreenSpriteTest, UnknownOrMissingTexturesDrawUntexturedAndHiddenSpritesNotAtAll) {
  // "nothing.jpg" is not on disk: it still takes an index, with no texture.
  ScreenSprite sprite = makeSprite(10, 10, 5, 5, "nothing.jpg");
  EXPECT_EQ(spriteTextureCount, 1);
  EXPECT_EQ(spriteTextures[0], nullptr);
  sprite.reloadTexture(device.get());
  EXPECT_EQ(spriteTextureCount, 1);  // the name is known: not tried again
  sprite.textureName = "never_added.jpg";
  // Another texture is made current first, so the null checked below shows that the draw replaced
  // it instead of leaving it bound.
  currentTexture = placeEffectTexture("other.jpg");
  sprite.draw(device.get());
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].state.textures[0], nullptr);
  EXPECT_EQ(currentTexture, nullptr);
  sprite.visible = 0;
  sprite.draw(device.get());
  // The draws add up over the test, so a count still at 1 means the hidden sprite added none.
  EXPECT_EQ(device->draws.size(), 1u);
}

TEST_F(ScreenSpriteTest, ReloadTakesAFullChainInTheFilesOwnFormat) {
  testing_support::TempDir dir;
  const std::string savedFolder = gameFolder;
  gameFolder = dir.path().string();
  // The colour has an alpha of 0x80, so the file is written with transparency that the 16-bit
  // format given to `create` cannot hold.
  testing_support::writeTga(dir / "textures/panel.tga", 8, 8, std::vector<uint32_t>(64, 0x80FF0000));
  ScreenSprite panel;
  panel.create(100, 0, 100, 50, 50, "panel.tga", 255, 255, 255, 255, TEXF_NONE, TEXF_POINT, TEXF_POINT, 1,
               FORMAT_R5G6B5, device.get());
  SurfaceDesc desc;
  ASSERT_NE(spriteTextures[0], nullptr);
  // `create` follows its arguments, one level in R5G6B5. The reload below takes neither of them
  // over.
  spriteTextures[0]->getLevelDesc(0, &desc);
  EXPECT_EQ(desc.format, FORMAT_R5G6B5);
  EXPECT_EQ(spriteTextures[0]->levelCount(), 1u);

  emptyTextureTables();  // as a device restore does
  // The table has to be empty for this to load anything, because a name that is still in it is not
  // tried again. The load goes to index 0 once more.
  panel.reloadTexture(device.get());
  ASSERT_EQ(spriteTextureCount, 1);
  ASSERT_NE(spriteTextures[0], nullptr);
  spriteTextures[0]->getLevelDesc(0, &desc);
  EXPECT_EQ(desc.format, FORMAT_A8R8G8B8);  // the file has alpha
  EXPECT_EQ(spriteTextures[0]->levelCount(), 4u);  // 8, 4, 2, 1
  gameFolder = savedFolder;
}

// The head-up display's two panels at 800 x 600: 0..40 and 640..800 pixels across.
class ScreenSpritePictureTest : public ScreenSpriteTest {
 protected:
  void SetUp() override {
    ScreenSpriteTest::SetUp();
    // At 0.8 pixels a unit the left panel spans 25 - 25 = 0 to 50 units, so 0 to 40 pixels, and
    // the right one 800 to 1000 units, so 640 to 800 pixels. They do not overlap, which a picture
    // requires.
    guiScaleX = guiScaleY = 800 * 0.001f;
    leftTexture = placeTexture(spriteTextureCache, spriteTextures, spriteTextureCount, "left_panel.tga");
    rightTexture = placeTexture(spriteTextureCache, spriteTextures, spriteTextureCount, "right_panel.tga");
    for (auto [x, halfWidth, name] : {std::tuple{25.0f, 25.0f, "left_panel.tga"}, {900.0f, 100.0f, "right_panel.tga"}}) {
      // The reference is good just for this pass, since the next `emplace_back` may move the
      // vector's elements.
      ScreenSprite& s = panels.emplace_back();
      s.create(x, 0.5f, 375, halfWidth, 375, name, 255, 255, 255, 255, TEXF_LINEAR, TEXF_LINEAR, TEXF_LINEAR, 1,
               FORMAT_R8G8B8, device.get());
    }
  }
  // One frame's draws of the panels through the picture.
  const std::vector<headless::DrawRecord>& frame() {
    // The records are cleared first, so they hold this frame alone. The result refers to the
    // device's own list: a reference kept from an earlier call shows the newest frame's draws
    // after the next call.
    device->draws.clear();
    device->clears.clear();
    picture.draw(panels, device.get());
    return device->draws;
  }
  int liveTextures() const { return services.graphics.live().textures; }

  Texture* leftTexture = nullptr;
  Texture* rightTexture = nullptr;
  std::vector<ScreenSprite> panels;
  ScreenSpritePicture picture;
};

// The first frame has four draws, two sprites into the picture and then two copies out of it, and
// a frame without changes has the two copies alone.
TEST_F(ScreenSpritePictureTest, MadeOnceUnblendedThenCopiedTexelForPixelWithTheSpritesBlend) {
  const int texturesBefore = liveTextures();
  const auto& made = frame();
  ASSERT_EQ(made.size(), 4u);
  Texture* target = made[0].state.renderTarget;
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(liveTextures(), texturesBefore + 1);
  SurfaceDesc desc;
  target->getLevelDesc(0, &desc);
  EXPECT_EQ(desc.width, 800u);  // as large as the back buffer: every vertex lands where it would
  EXPECT_EQ(desc.height, 600u);
  EXPECT_TRUE(desc.usage & USAGE_RENDER_TARGET);
  ASSERT_EQ(device->clears.size(), 1u);
  EXPECT_EQ(device->clears[0].flags, uint32_t{CLEAR_TARGET});
  EXPECT_EQ(device->clears[0].color, 0u);  // transparent where no sprite is
  Texture* own[2] = {leftTexture, rightTexture};
  for (size_t i = 0; i < 2; ++i) {
    const auto& into = made[i];
    EXPECT_EQ(into.state.renderTarget, target) << i;
    EXPECT_EQ(into.state.textures[0], own[i]) << i;
    // Blending is off here because it happens in the copy. Were it on in both passes, a texel's
    // alpha would scale its colour twice, so half-transparent parts would come out too dark.
    EXPECT_EQ(renderState(into, RS_ALPHABLENDENABLE), 0u) << i;
    EXPECT_EQ(stageState(into, TSS_MIPFILTER), uint32_t{TEXF_LINEAR}) << i;
    EXPECT_EQ(into.state.viewport.width, 800u) << i;
    ScreenVertex corners[4];
    panels[i].corners(corners, 0, 0);
    // The bytes are compared, so the vertices drawn into the picture must match the sprite's own
    // corners exactly, colour and texture coordinates included.
    EXPECT_EQ(std::memcmp(into.vertices.data(), corners, sizeof corners), 0) << i;
  }
  // The copies: each panel's pixels and one to spare, edges half a pixel
  // before the pixel centres, texel centres on pixel centres, no filtering.
  const float boxes[2][4] = {{0, 0, 41, 600}, {639, 0, 800, 600}};
  // For the right panel the box starts at 640 - 1 = 639 and ends at 800, where the spare pixel is
  // cut off by the buffer. Its left edge lies at x = 638.5 with u = 639 / 800, so pixel 639, half
  // a pixel further in, reads u = 639.5 / 800, the centre of texel 639.
  for (size_t i = 0; i < 2; ++i) {
    const auto& copy = made[2 + i];
    EXPECT_EQ(copy.state.renderTarget, nullptr) << i;
    EXPECT_EQ(copy.state.textures[0], target) << i;
    EXPECT_EQ(renderState(copy, RS_ALPHABLENDENABLE), 1u) << i;
    EXPECT_EQ(renderState(copy, RS_SRCBLEND), uint32_t{BLEND_SRCALPHA}) << i;
    EXPECT_EQ(renderState(copy, RS_DESTBLEND), uint32_t{BLEND_INVSRCALPHA}) << i;
    EXPECT_EQ(stageState(copy, TSS_MIPFILTER), uint32_t{TEXF_NONE}) << i;
    EXPECT_EQ(stageState(copy, TSS_MINFILTER), uint32_t{TEXF_POINT}) << i;
    EXPECT_EQ(stageState(copy, TSS_MAGFILTER), uint32_t{TEXF_POINT}) << i;
    const auto v = verticesOf<ScreenVertex>(copy);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, boxes[i][0] - 0.5f) << i;
    EXPECT_FLOAT_EQ(v[0].y, boxes[i][1] - 0.5f) << i;
    EXPECT_FLOAT_EQ(v[3].x, boxes[i][2] - 0.5f) << i;
    EXPECT_FLOAT_EQ(v[3].y, boxes[i][3] - 0.5f) << i;
    EXPECT_FLOAT_EQ(v[0].u, boxes[i][0] / 800) << i;
    EXPECT_FLOAT_EQ(v[3].u, boxes[i][2] / 800) << i;
    EXPECT_FLOAT_EQ(v[3].v, 1) << i;
    // White, because the sprites' colours already went into the picture with their vertices.
    EXPECT_EQ(v[0].colour, 0xFFFFFFFFu) << i;
    EXPECT_FLOAT_EQ(v[0].z, 0.5f) << i;
  }
  EXPECT_EQ(currentTexture, target);
  EXPECT_EQ(device->state.renderTarget, nullptr);
  EXPECT_EQ(device->state.renderStates[RS_ALPHABLENDENABLE], 0u);
  EXPECT_EQ(device->state.renderStates[RS_ZENABLE], 1u);

  // Nothing changed: copies only.
  const auto& copied = frame();
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_TRUE(device->clears.empty());
  for (const auto& copy : copied) EXPECT_EQ(copy.state.textures[0], target);

  picture.release();
  EXPECT_EQ(liveTextures(), texturesBefore);
  EXPECT_EQ(frame().size(), 4u);  // made again
}

TEST_F(ScreenSpritePictureTest, AChangeToASpriteMakesThePictureAgain) {
  struct Case {
    const char* what;
    void (*change)(std::vector<ScreenSprite>& panels);
    // 4 is two sprites in and two copies out. When one panel is hidden or off the screen it is 2,
    // one of each, so half the number is also what a later frame without changes draws.
    size_t draws;  // into the picture and copies
  } cases[] = {
      {"colour", [](std::vector<ScreenSprite>& p) { p[1].colour.a = 128; }, 4},
      {"texture window", [](std::vector<ScreenSprite>& p) { p[0].textureWindow.uMax = 0.5f; }, 4},
      {"filter", [](std::vector<ScreenSprite>& p) { p[0].minFilter = TEXF_POINT; }, 4},
      {"scale", [](std::vector<ScreenSprite>&) { guiScaleX = guiScaleY = 0.64f; }, 4},
      {"texture", [](std::vector<ScreenSprite>& p) { p[1].textureName = "left_panel.tga"; }, 4},
      {"hidden", [](std::vector<ScreenSprite>& p) { p[0].visible = 0; }, 2},
      {"off the screen", [](std::vector<ScreenSprite>& p) { p[0].position.x = -500; }, 2},
  };
  const std::vector<ScreenSprite> asMade = panels;
  for (const Case& c : cases) {
    panels = asMade;
    // A case may have changed the scale, and the panels are put back above, so each case starts
    // from the same picture.
    guiScaleX = guiScaleY = 800 * 0.001f;
    picture.release();
    frame();
    // The second frame must be copies alone before the change is made, otherwise the new draws
    // would prove nothing about it.
    ASSERT_EQ(frame().size(), 2u) << c.what;
    c.change(panels);
    const auto& draws = frame();
    EXPECT_EQ(draws.size(), c.draws) << c.what;
    EXPECT_EQ(device->clears.size(), 1u) << c.what;
    EXPECT_EQ(frame().size(), c.draws / 2) << c.what;  // and copies from then on
  }
}

TEST_F(ScreenSpritePictureTest, WithinAViewportOfPartOfTheBackBuffer) {
  device->setViewport(Viewport{0, 0, 700, 300, 0, 1});
  const auto& made = frame();
  // The picture keeps the back buffer's size and draws through the same
  // viewport; the copies stop at the viewport's edges.
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(made[0].state.viewport.width, 700u);
  EXPECT_EQ(device->state.viewport.width, 700u);  // the caller's viewport again
  const auto right = verticesOf<ScreenVertex>(made[3]);
  // The box still starts at 639, but its right and bottom edges stop at 700 and 300, half a pixel
  // less in screen positions. The texture coordinates are divided by the picture's size of 800 x
  // 600, not by the viewport's.
  EXPECT_FLOAT_EQ(right[0].x, 638.5f);
  EXPECT_FLOAT_EQ(right[3].x, 699.5f);
  EXPECT_FLOAT_EQ(right[3].y, 299.5f);
  EXPECT_FLOAT_EQ(right[3].u, 700.0f / 800);
  EXPECT_FLOAT_EQ(right[3].v, 300.0f / 600);
  EXPECT_EQ(frame().size(), 2u);

  device->setViewport(Viewport{0, 0, 800, 600, 0, 1});
  EXPECT_EQ(frame().size(), 4u);  // another viewport: made again
}

TEST_F(ScreenSpritePictureTest, WithoutAPictureTheSpritesDrawThemselves) {
  // Overlapping sprites would lose what lies below the upper one.
  panels[1].position.x = 30;
  // Centred on 30, the right panel spans -70 to 130 units, so -56 to 104 pixels, across the left
  // panel's 0 to 40. Both then draw straight to the back buffer with blending on, in list order.
  const auto& overlapping = frame();
  ASSERT_EQ(overlapping.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(overlapping[i].state.renderTarget, nullptr);
    EXPECT_EQ(overlapping[i].state.textures[0], i == 0 ? leftTexture : rightTexture);
    EXPECT_EQ(renderState(overlapping[i], RS_ALPHABLENDENABLE), 1u);
  }
  EXPECT_TRUE(device->clears.empty());
  panels[1].position.x = 900;
  EXPECT_EQ(frame().size(), 4u);  // apart again: made

  // A device that cannot make a texture that large.
  picture.release();
  // The picture would need 800 texels across. It was released first because one that already
  // exists and still fits would simply be copied.
  device->caps.maxTextureWidth = 512;
  // The second pass shows that a refusal leaves nothing behind that a later frame would copy from.
  for (int i = 0; i < 2; ++i) {
    const auto& refused = frame();
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[1].state.textures[0], rightTexture);
  }
}

}  // namespace
