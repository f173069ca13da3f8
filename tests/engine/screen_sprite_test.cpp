/*
 * Draws screen-space sprites into a recording device and reads back the textures, states and
 * vertices of each draw. A sprite gets its picture by name: create puts the name in the shared
 * sprite texture table, and draw looks it up there, then places four corners in virtual screen
 * units multiplied by the global GUI scale. The fixture resets that scale, since it outlives a
 * test. The last test empties the tables and reloads, to show how a reload differs from the first
 * load.
 */
#include "engine/screen_sprite.h"

#include "engine/game_folder.h"
#include "tests/engine/effects_fixture.h"
#include "tests/support/test_paths.h"
#include "tests/support/tga_writer.h"

namespace {

using namespace platform;
using effects_test::EffectsTest;

class ScreenSpriteTest : public EffectsTest {
 protected:
  // The GUI scales are globals, so a test that changes them would otherwise resize the sprites of
  // the tests after it.
  void TearDown() override {
    guiScaleX = guiScaleY = 1.0f;
    EffectsTest::TearDown();
  }
  // A sprite set up as `create` leaves it, without loading a file.
  ScreenSprite makeSprite(float x, float z, float halfWidth, float halfHeight, const std::string& name) {
    ScreenSprite s;
    s.create(x, 0.25f, z, halfWidth, halfHeight, name, 255, 255, 255, 128, TEXF_NONE, TEXF_POINT, TEXF_POINT, 1,
             FORMAT_A8R8G8B8, device.get());
    return s;
  }
};

TEST_F(ScreenSpriteTest, WholeVirtualScreenCoversTheBackBuffer) {
  Texture* picture = placeTexture(spriteTextureCache, spriteTextures, spriteTextureCount, "loading.jpg");
  ScreenSprite sprite = makeSprite(500, 375, 500, 375, "loading.jpg");
  EXPECT_EQ(spriteTextureCount, 1);  // already in the table
  // The virtual screen is 1000 x 750 units. At 0.8 the sprite centred on (500, 375) with those
  // same half extents reaches from (0, 0) to (800, 600).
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
  // The recorded draw holds the states at the moment of drawing, while device->state holds what is
  // left afterwards. Depth testing must be back on and blending off for whatever is drawn next.
  EXPECT_EQ(device->state.renderStates[RS_ZENABLE], 1u);
  EXPECT_EQ(device->state.renderStates[RS_ALPHABLENDENABLE], 0u);

  const auto v = verticesOf<ScreenVertex>(draw);
  ASSERT_EQ(v.size(), 4u);
  // Corners come in strip order: top left, top right, bottom left, bottom right.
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
  bar.textureWindow.uMax = 0.5f;
  bar.draw(device.get());
  const auto v = verticesOf<ScreenVertex>(device->draws.at(0));
  // The right edge is still 100 + 80, so the window changes the part of the picture shown and not
  // the size of the quad.
  EXPECT_FLOAT_EQ(v[1].x, 180);
  EXPECT_FLOAT_EQ(v[1].u, 0.5f);
  EXPECT_FLOAT_EQ(v[3].u, 0.5f);
  EXPECT_FLOAT_EQ(v[0].u, 0.001f);
}

TEST_F(ScreenSpriteTest, TurnedAxesTurnTheQuad) {
  ScreenSprite icon = makeSprite(100, 100, 20, 10, "icon.jpg");
  // A quarter turn: right points down the screen, forward to the left.
  icon.orientation.right = Vec3(0, 1, 0);
  icon.orientation.forward = Vec3(-1, 0, 0);
  icon.draw(device.get());
  const auto v = verticesOf<ScreenVertex>(device->draws.at(0));
  // The x parts of the axes are scaled by the half width and the y parts by the half height. Here
  // a is (0, 10) and b is (-20, 0), so corner 0 is (100 + 20, 100 - 10).
  EXPECT_FLOAT_EQ(v[0].x, 120);  // c - a - b
  EXPECT_FLOAT_EQ(v[0].y, 90);
  EXPECT_FLOAT_EQ(v[3].x, 80);
  EXPECT_FLOAT_EQ(v[3].y, 110);
}

TEST_F(ScreenSpriteTest, UnknownOrMissingTexturesDrawUntexturedAndHiddenSpritesNotAtAll) {
  // "nothing.jpg" is not on disk: it still takes an index, with no texture.
  ScreenSprite sprite = makeSprite(10, 10, 5, 5, "nothing.jpg");
  EXPECT_EQ(spriteTextureCount, 1);
  EXPECT_EQ(spriteTextures[0], nullptr);
  sprite.reloadTexture(device.get());
  EXPECT_EQ(spriteTextureCount, 1);  // the name is known: not tried again
  // A name missing from the table has to clear the bound texture, or the sprite would show the
  // picture of the previous draw.
  sprite.textureName = "never_added.jpg";
  currentTexture = placeEffectTexture("other.jpg");
  sprite.draw(device.get());
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].state.textures[0], nullptr);
  EXPECT_EQ(currentTexture, nullptr);
  sprite.visible = 0;
  sprite.draw(device.get());
  EXPECT_EQ(device->draws.size(), 1u);
}

TEST_F(ScreenSpriteTest, ReloadTakesAFullChainInTheFilesOwnFormat) {
  testing_support::TempDir dir;
  const std::string savedFolder = gameFolder;
  gameFolder = dir.path().string();
  testing_support::writeTga(dir / "textures/panel.tga", 8, 8, std::vector<uint32_t>(64, 0x80FF0000));
  ScreenSprite panel;
  panel.create(100, 0, 100, 50, 50, "panel.tga", 255, 255, 255, 255, TEXF_NONE, TEXF_POINT, TEXF_POINT, 1,
               FORMAT_R5G6B5, device.get());
  SurfaceDesc desc;
  ASSERT_NE(spriteTextures[0], nullptr);
  spriteTextures[0]->getLevelDesc(0, &desc);
  EXPECT_EQ(desc.format, FORMAT_R5G6B5);
  EXPECT_EQ(spriteTextures[0]->levelCount(), 1u);

  emptyTextureTables();  // as a device restore does
  // Unlike create, the reload does not use the requested single level and R5G6B5 format.
  panel.reloadTexture(device.get());
  ASSERT_EQ(spriteTextureCount, 1);
  ASSERT_NE(spriteTextures[0], nullptr);
  spriteTextures[0]->getLevelDesc(0, &desc);
  EXPECT_EQ(desc.format, FORMAT_A8R8G8B8);  // the file has alpha
  EXPECT_EQ(spriteTextures[0]->levelCount(), 4u);  // 8, 4, 2, 1
  gameFolder = savedFolder;
}

}  // namespace
