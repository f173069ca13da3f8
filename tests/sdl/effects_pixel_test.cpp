// The effects, the background, the dust, screen sprites, the font and the
// lights file drawn by the OpenGL device, each saved as a picture.

#include <cmath>
#include <initializer_list>
#include <memory>

#include "engine/background.h"
#include "engine/bitmap_font.h"
#include "engine/game_folder.h"
#include "engine/lights.h"
#include "engine/screen_sprite.h"
#include "engine/sprite_effect.h"
#include "engine/texture_tables.h"
#include "game/game_state.h"
#include "platform/d3dx_math.h"
#include "tests/sdl/gl_device_fixture.h"
#include "tests/support/tga_writer.h"

namespace gltest {
namespace {

constexpr Color32 kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

class EffectsPixelTest : public GlDeviceTest {
 protected:
  void SetUp() override {
    GlDeviceTest::SetUp();
    emptyTextureTables();
    currentTexture = nullptr;
    savedFolder_ = gameFolder;
    gameFolder = dir_.path().string();
  }
  void TearDown() override {
    font.release();
    lightList.clear(device_);
    emptyTextureTables();
    currentTexture = nullptr;
    guiScaleX = guiScaleY = 1.0f;
    gameFolder = savedFolder_;
    GlDeviceTest::TearDown();
  }

  void resize(uint32_t width, uint32_t height) {
    params_ = windowedParams(width, height);
    ASSERT_EQ(device_->reset(&params_), RESULT_OK);
  }
  // A texture of this picture at the table's next index, as if loaded.
  void place(TextureCache& cache, Texture** textures, int& count, const std::string& name, uint32_t width,
             uint32_t height, const std::vector<Color32>& texels) {
    cache.entries.push_back({name, count});
    textures[count++] = makeTexture(width, height, texels);
  }
  // The game's camera: above and behind the field, looking at the origin.
  void gameCamera(const Vec3& eye, const Vec3& at, const Vec3& up = Vec3(0, 1, 0)) {
    Matrix view;
    matrixLookAtLH(&view, {eye.x, eye.y, eye.z}, {at.x, at.y, at.z}, {up.x, up.y, up.z});
    device_->setTransform(TRANSFORM_VIEW, view);
    Matrix projection;
    matrixPerspectiveFovLH(&projection, 1.0f, float(params_.backBufferWidth) / params_.backBufferHeight, 1, 5000);
    device_->setTransform(TRANSFORM_PROJECTION, projection);
    device_->setTransform(TRANSFORM_WORLD, identityMatrix());
  }
  void frame(Color32 background) {
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, background, 1, 0);
    ASSERT_EQ(device_->beginScene(), RESULT_OK);
  }

  testing_support::TempDir dir_;
  std::string savedFolder_;
};

struct ExpectedPixel {
  int x, y;
  Color32 colour;
  const char* what;
};
void expectPixels(const std::vector<Color32>& px, int width, std::initializer_list<ExpectedPixel> expected) {
  for (const ExpectedPixel& e : expected)
    EXPECT_TRUE(near(px[static_cast<size_t>(e.y) * width + e.x], e.colour)) << e.what << " at " << e.x << ", " << e.y;
}

// Pixels with any channel above `threshold`.
int litPixels(const std::vector<Color32>& px, int threshold) {
  int lit = 0;
  for (Color32 c : px)
    if (red(c) > threshold || green(c) > threshold || blue(c) > threshold) ++lit;
  return lit;
}

TEST_F(EffectsPixelTest, TextLeftRightAndCentredWithShadow) {
  resize(256, 128);
  // A sheet whose every glyph is a solid block over the left quarter of its
  // cell (rows 6..31 of 36); at width 0.5 a text reads as a row of blocks
  // with gaps between them.
  std::vector<uint32_t> sheet(512 * 256, 0x00000000);
  for (int g = 0; g < 16 * 7; ++g)
    for (int y = 0; y < 36; ++y)
      for (int x = 0; x < 8; ++x) {
        const int px = (g % 16) * 32 + x, py = int((g / 16) * 36.57143f) + y;
        if (py < 256 && y >= 6 && y < 32) sheet[py * 512 + px] = 0xFFFFFFFF;
      }
  testing_support::writeTga(dir_ / "textures/font.tga", 512, 256, sheet);
  std::string widths;
  for (int i = 0; i < 95; ++i) widths += "0.5\n";
  dir_.write("font_size.dat", widths);
  font.create("font.tga", 16, 7, 32, 36.571430f, device_);
  font.loadWidths("font_size.dat");
  font.restore(device_);
  ASSERT_NE(font.texture, nullptr);

  frame(makeArgb(255, 0, 0, 40));
  // Each "AB" is two blocks of 8 px in a 16 px advance at width scale 32.
  font.drawAligned("AB", 10, 10, 0, 32, 30, 255, 255, 0, 255, BLEND_SRCALPHA, BLEND_INVSRCALPHA, device_,
                   ALIGN_LEFT, 2);
  font.drawAligned("AB", 246, 50, 0, 32, 30, 0, 255, 255, 255, BLEND_SRCALPHA, BLEND_INVSRCALPHA, device_,
                   ALIGN_RIGHT, 2);
  font.drawAligned("AB", 128, 90, 0, 32, 30, 255, 255, 255, 255, BLEND_SRCALPHA, BLEND_INVSRCALPHA, device_,
                   ALIGN_CENTRE, 2);
  ASSERT_EQ(device_->endScene(), RESULT_OK);
  const auto px = backBuffer("effects_font_aligned");

  const Color32 shadow = makeArgb(255, 100, 0, 100), navy = makeArgb(255, 0, 0, 40);
  const Color32 yellow = makeArgb(255, 255, 255, 0), cyan = makeArgb(255, 0, 255, 255);
  expectPixels(px, 256,
               {
                   // Left from 10: blocks at 10..18 and 26..34, rows 15..36.
                   {14, 25, yellow, "left, first glyph"},
                   {30, 25, yellow, "left, second glyph"},
                   {22, 25, navy, "left, gap between the glyphs"},
                   {19, 37, shadow, "left, shadow 2 px right and down"},
                   // Right, ending at 246: blocks at 214..222 and 230..238.
                   {218, 65, cyan, "right, first glyph"},
                   {234, 65, cyan, "right, second glyph"},
                   {239, 77, shadow, "right, shadow"},
                   {244, 65, navy, "right, past the end"},
                   // Centred on 128: blocks at 112..120 and 128..136.
                   {116, 105, kWhite, "centred, first glyph"},
                   {132, 105, kWhite, "centred, second glyph"},
                   {124, 105, navy, "centred, gap"},
                   {108, 105, navy, "centred, before the start"},
               });
}

TEST_F(EffectsPixelTest, EffectFacesTheCameraMidAnimationAddingItsLight) {
  resize(128, 128);
  const Color32 frames[4] = {kRed, kGreen, kBlue, kWhite};
  for (int i = 0; i < 4; ++i)
    place(effectTextureCache, effectTextures, effectTextureCount, "flash" + std::to_string(i) + ".jpg", 1, 1,
          {frames[i]});
  // Additive: source and destination both ONE.
  SpriteEffect effect(0, 0, 0, 150, 150, "flash", "jpg", BLEND_ONE, BLEND_ONE, TOP_MODULATE, TOP_MODULATE, 255, 255,
                      255, 255, 0, 0, 0, 0, 4, 0.05f, 9999, 0, 0, 1, 0, 0, 0);
  for (int i = 0; i < 4; ++i) effect.update(0.03f);  // the third frame: blue
  ASSERT_EQ(effect.currentFrame, 2);

  camera = BodyFrame();
  camera.position = Vec3(0, 700, -300);
  gameCamera(camera.position, Vec3(0, 0, 0));
  device_->setRenderState(RS_CULLMODE, CULL_NONE);
  frame(makeArgb(255, 100, 60, 0));
  device_->setVertexShader(FVF_POSITION_COLOR_UV);
  effect.renderFacing(camera, device_);
  ASSERT_EQ(device_->endScene(), RESULT_OK);
  const auto px = backBuffer("effects_sprite_facing_additive");
  EXPECT_TRUE(near(at(px, 64, 64), makeArgb(255, 100, 60, 255)));  // background plus blue
  EXPECT_TRUE(near(at(px, 2, 2), makeArgb(255, 100, 60, 0)));
  // Turned toward the camera the quad is not foreshortened: as tall as wide.
  int wide = 0, tall = 0;
  for (int i = 0; i < 128; ++i) {
    wide += blue(at(px, i, 64)) > 128;
    tall += blue(at(px, 64, i)) > 128;
  }
  EXPECT_GT(wide, 20);
  EXPECT_NEAR(wide, tall, 2);
}

TEST_F(EffectsPixelTest, ScreenSpriteCoversTheBackBufferAndShowsItsWindow) {
  resize(800, 600);
  guiScaleX = guiScaleY = 800 * 0.001f;
  place(spriteTextureCache, spriteTextures, spriteTextureCount, "quarters.jpg", 4, 1, {kRed, kGreen, kBlue, kWhite});
  ScreenSprite sprite;
  sprite.create(500, 0, 375, 500, 375, "quarters.jpg", 255, 255, 255, 255, TEXF_NONE, TEXF_POINT, TEXF_POINT, 1,
                FORMAT_A8R8G8B8, device_);
  frame(makeArgb(255, 0, 0, 0));
  sprite.draw(device_);
  ASSERT_EQ(device_->endScene(), RESULT_OK);
  auto px = backBuffer("effects_screen_sprite_full");
  expectPixels(px, 800,
               {{0, 0, kRed, "top left"},
                {199, 300, kRed, "end of the first quarter"},
                {201, 300, kGreen, "start of the second quarter"},
                {401, 300, kBlue, "right of the middle"},
                {799, 0, kWhite, "top right"},
                {799, 599, kWhite, "bottom right"},
                {0, 599, kRed, "bottom left"}});

  sprite.textureWindow.uMax = 0.5f;  // the left half of the picture on the whole quad
  frame(makeArgb(255, 0, 0, 0));
  sprite.draw(device_);
  ASSERT_EQ(device_->endScene(), RESULT_OK);
  px = backBuffer("effects_screen_sprite_left_half");
  expectPixels(px, 800,
               {{0, 0, kRed, "top left"},
                {399, 300, kRed, "left of the middle"},
                {401, 300, kGreen, "right of the middle"},
                {799, 599, kGreen, "bottom right"}});
}

// The head-up display's panels at 1024 x 768, where their edges fall between
// pixels, over a busy backdrop: copied from their picture they give the very
// pixels they give drawn themselves, trilinear filtering and partial alpha
// included, and again after a change. Opaque panels are copied unblended
// inside their edges, which must give the same pixels in either back-buffer
// format.
TEST_F(EffectsPixelTest, ScreenSpritePictureGivesTheSpritesOwnPixels) {
  struct Case {
    const char* name;  // in the pictures' names after "effects_panels_"
    bool opaque;
    Format format;
  };
  for (const Case& c : {Case{"", false, FORMAT_X8R8G8B8}, Case{"opaque_", true, FORMAT_X8R8G8B8},
                        Case{"opaque_565_", true, FORMAT_R5G6B5}}) {
    SCOPED_TRACE(c.name);
    params_ = windowedParams(1024, 768);
    params_.backBufferFormat = c.format;
    ASSERT_EQ(device_->reset(&params_), RESULT_OK);
    guiScaleX = guiScaleY = 1024 * 0.001f;
    uint32_t seed = 12345;
    auto texels = [&](uint32_t width, uint32_t height, bool opaque) {
      std::vector<Color32> out(width * height);
      for (Color32& texel : out) {
        seed = seed * 1664525 + 1013904223;
        const uint32_t alpha = opaque ? 255 : (seed >> 8) % 3 == 0 ? 0 : 160 + (seed >> 12) % 96;
        texel = (seed & 0x00FFFFFF) | alpha << 24;
      }
      return out;
    };
    spriteTextureCache.entries.push_back({"backdrop.jpg", spriteTextureCount});
    spriteTextures[spriteTextureCount++] = makeTexture(64, 48, texels(64, 48, false));
    spriteTextureCache.entries.push_back({"left_panel.tga", spriteTextureCount});
    spriteTextures[spriteTextureCount++] = makeTexture(64, 512, texels(64, 512, c.opaque), 0);
    spriteTextureCache.entries.push_back({"right_panel.tga", spriteTextureCount});
    Texture* rightTexture = spriteTextures[spriteTextureCount++] =
        makeTexture(256, 1024, texels(256, 1024, c.opaque), 0);
    ScreenSprite backdrop;
    backdrop.create(500, 0.5f, 375, 500, 375, "backdrop.jpg", 255, 255, 255, 255, TEXF_NONE, TEXF_LINEAR,
                    TEXF_LINEAR, 1, FORMAT_A8R8G8B8, device_);
    std::vector<ScreenSprite> panels(2);
    panels[0].create(25, 0.5f, 375, 25, 375, "left_panel.tga", 255, 255, 255, 255, TEXF_LINEAR, TEXF_LINEAR,
                     TEXF_LINEAR, 1, FORMAT_R8G8B8, device_);
    panels[1].create(900, 0.5f, 375, 100, 375, "right_panel.tga", 255, 255, 255, 255, TEXF_LINEAR, TEXF_LINEAR,
                     TEXF_LINEAR, 1, FORMAT_R8G8B8, device_);

    ScreenSpritePicture picture;
    enum class Panels { kNone, kOwn, kPicture };
    auto drawn = [&](Panels how, const std::string& what) {
      const std::string name = std::string("effects_panels_") + c.name + what;
      frame(makeArgb(255, 0, 0, 0));
      backdrop.draw(device_);
      if (how == Panels::kPicture) {
        picture.draw(panels, device_);
        EXPECT_NE(currentTexture, rightTexture) << name;  // copied, not drawn
      } else if (how == Panels::kOwn) {
        for (ScreenSprite& panel : panels) panel.draw(device_);
      }
      EXPECT_EQ(device_->endScene(), RESULT_OK);
      return backBuffer(name);
    };
    auto differing = [](const std::vector<Color32>& a, const std::vector<Color32>& b) {
      int count = 0;
      for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
      return count;
    };
    const auto own = drawn(Panels::kOwn, "own");
    EXPECT_GT(differing(own, drawn(Panels::kNone, "none")), 100000);  // the panels are there to see
    EXPECT_EQ(differing(drawn(Panels::kPicture, "picture_made"), own), 0);
    EXPECT_EQ(differing(drawn(Panels::kPicture, "picture_copied"), own), 0);

    panels[1].colour.a = 150;
    const auto faded = drawn(Panels::kOwn, "faded_own");
    EXPECT_GT(differing(faded, own), 10000);
    EXPECT_EQ(differing(drawn(Panels::kPicture, "faded_picture"), faded), 0);
    picture.release();
    emptyTextureTables();
    currentTexture = nullptr;
  }
}

TEST_F(EffectsPixelTest, BackgroundScrollsThroughItsPictureAndDustDrawsOverIt) {
  resize(128, 128);
  // Four bands across the picture's height, eight rows each.
  std::vector<Color32> bands;
  for (Color32 c : {kRed, kGreen, kBlue, kWhite})
    for (int texel = 0; texel < 4 * 8; ++texel) bands.push_back(c);
  place(effectTextureCache, effectTextures, effectTextureCount, "space1.jpg", 4, 32, bands);
  ScrollingQuad quad;
  quad.init("space1.jpg", 0, 650, -300, 35, 78.75f, 0, 2, 0, -0.005f, device_);
  // Straight down onto the quad, the far end of the field at the top.
  gameCamera(Vec3(0, 800, -300), Vec3(0, 650, -300), Vec3(0, 0, 1));
  device_->setRenderState(RS_CULLMODE, CULL_NONE);

  // Four samples down the middle, one in each quarter of the quad (about
  // 123 pixels tall from this height).
  auto samples = [&](const std::string& name) {
    frame(makeArgb(255, 0, 0, 0));
    device_->setVertexShader(FVF_POSITION_COLOR_UV);
    quad.draw(device_);
    EXPECT_EQ(device_->endScene(), RESULT_OK);
    const auto px = backBuffer(name);
    std::vector<Color32> out;
    for (int i = 0; i < 4; ++i) out.push_back(at(px, 64, 64 + int((i - 1.5f) * 30)));
    return out;
  };
  const auto before = samples("effects_background_start");
  quad.vOffset = 0.25f;  // half of the shown height: two bands on
  const auto after = samples("effects_background_scrolled");
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(before[i] & 0xFFFFFF, before[(i + 1) % 4] & 0xFFFFFF) << i;
    EXPECT_TRUE(near(after[i], before[(i + 2) % 4], 8)) << i;
  }

  // The dust, drawn after the background as the game does, shows as small
  // white points.
  DustField dust;
  dust.init(40, Vec3(-30, 655, -370), Vec3(30, 660, -230), Vec3(0, 0, -1), 300, 600);
  frame(makeArgb(255, 0, 0, 0));
  device_->setVertexShader(FVF_POSITION_COLOR_UV);
  device_->setTransform(TRANSFORM_WORLD, identityMatrix());
  dust.draw(device_);
  ASSERT_EQ(device_->endScene(), RESULT_OK);
  const auto dots = backBuffer("effects_dust_points");
  const int lit = litPixels(dots, 60);
  EXPECT_GE(lit, 20);
  EXPECT_LE(lit, 40 * 9);  // points of at most 2.5 pixels
}

TEST_F(EffectsPixelTest, SphereLitByTheLightsFile) {
  resize(128, 128);
  // Ambient dark blue; a red sun from the front left; a green point light in
  // front on the right, with the default attenuation (none, lit as constant 1).
  dir_.write("lights1.txt",
             "Ambient 0x00000040\n"
             "Type 3 Diffuse 1 0 0 1 Specular 0 0 0 1 Ambient 0 0 0 1 Position 0 0 0 Direction 1 0 1\n"
             "Range 9999 Falloff 0 Att0 9999 Att1 9999 Att2 9999 Theta 9999 Phi 9999\n"
             "Type 1 Diffuse 0 1 0 1 Specular 0 0 0 1 Ambient 0 0 0 1 Position 80 0 -80 Direction 9999 0 0\n"
             "Range 1000 Falloff 0 Att0 9999 Att1 9999 Att2 9999 Theta 9999 Phi 9999\n");
  gameCamera(Vec3(0, 0, -100), Vec3(0, 0, 0));
  loadLights("lights1.txt", device_);
  ASSERT_EQ(lightList.lights.size(), 2u);

  // A sphere of radius 30 at the origin, clockwise toward the camera.
  std::vector<LitVertex> tris;
  const int stacks = 24, slices = 48;
  auto point = [](int i, int j) {
    const float t = float(M_PI) * i / stacks, p = 2 * float(M_PI) * j / slices;
    const float nx = std::sin(t) * std::cos(p), ny = std::cos(t), nz = std::sin(t) * std::sin(p);
    return LitVertex{30 * nx, 30 * ny, 30 * nz, nx, ny, nz, 0, 0};
  };
  for (int i = 0; i < stacks; ++i)
    for (int j = 0; j < slices; ++j) {
      const LitVertex a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
      tris.insert(tris.end(), {a, b, c, a, c, d});
    }
  Material material;
  material.diffuse = {1, 1, 1, 1};
  material.ambient = {1, 1, 1, 1};
  device_->setMaterial(material);
  device_->setRenderState(RS_LIGHTING, 1);
  device_->setRenderState(RS_CULLMODE, CULL_NONE);
  device_->setTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
  device_->setTextureStageState(0, TSS_COLORARG1, TA_DIFFUSE);
  device_->setTexture(0, nullptr);
  frame(makeArgb(255, 0, 0, 0));
  device_->setVertexShader(FVF_POSITION_NORMAL_UV);
  ASSERT_EQ(device_->drawPrimitiveUP(PRIMITIVE_TRIANGLE_LIST, uint32_t(tris.size() / 3), tris.data(),
                                     sizeof(LitVertex)),
            RESULT_OK);
  ASSERT_EQ(device_->endScene(), RESULT_OK);
  const auto px = backBuffer("effects_lights_file_sphere");
  // The sun shines along (1, 0, 1): onto the left side facing the camera.
  const Color32 left = at(px, 64 - 20, 64), right = at(px, 64 + 20, 64), middle = at(px, 64, 64);
  EXPECT_GT(red(left), 150);
  EXPECT_GT(red(left), green(left) + 100);
  EXPECT_GT(green(right), 150);
  EXPECT_GT(green(right), red(right) + 60);
  for (Color32 c : {left, right, middle}) EXPECT_NEAR(blue(c), 0x40, 8);  // only the ambient light is blue
  EXPECT_TRUE(near(at(px, 2, 2), 0xFF000000));
}

}  // namespace
}  // namespace gltest
