// Two screens of the generated set drawn by the real OpenGL device at
// 800 x 600, saved under test-output/ for a person to look at: the main
// menu's picture with its button captions in the game's font, and a play
// field's starfield with the head-up display's panels and texts.

#include "tests/sdl/gl_device_fixture.h"

#include <string>

#include "engine/bitmap_font.h"
#include "engine/game_folder.h"
#include "engine/lights.h"
#include "engine/mesh_instance.h"
#include "platform/d3dx_math.h"
#include "shell/application.h"
#include "platform/d3dx_texture.h"

namespace gltest {
namespace {

class GeneratedScreens : public GlDeviceTest {
 protected:
  static constexpr int kWidth = 800, kHeight = 600;
  static constexpr float kScale = kWidth / 1000.0f;  // the 1000 x 750 virtual screen

  void SetUp() override {
    openDevice("screens", kWidth, kHeight);
    if (HasFatalFailure()) return;
    savedFolder_ = gameFolder;
    gameFolder = testing_support::dataDir().string();
    font.create("font.tga", 16, 7, 32, 36.571430f, device_);
    font.loadWidths("font_size.dat");
    font.restore(device_);
  }
  void TearDown() override {
    font.release();
    for (Texture* t : textures_) t->release();
    gameFolder = savedFolder_;
    GlDeviceTest::TearDown();
  }

  // A picture of the set over a rectangle of the virtual screen, blended by its alpha.
  void picture(const std::string& path, float x, float y, float w, float h) {
    Texture* t = nullptr;
    ASSERT_EQ(createTextureFromFile(device_, (testing_support::dataDir() / path).string(), &t), RESULT_OK) << path;
    textures_.push_back(t);
    device_->setRenderState(RS_ZENABLE, 0);
    device_->setRenderState(RS_LIGHTING, 0);
    device_->setRenderState(RS_ALPHABLENDENABLE, 1);
    device_->setRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    device_->setRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    device_->setTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
    device_->setTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
    device_->setTexture(0, t);
    drawRect(x * kScale, y * kScale, (x + w) * kScale, (y + h) * kScale, 0xFFFFFFFF);
    device_->setTexture(0, nullptr);
  }
  void text(const std::string& s, float x, float y, float size, int r, int g, int b, float shadow = 0) {
    font.drawAligned(s, x * kScale, y * kScale, 0, size * kScale, size * kScale, r, g, b, 255, BLEND_SRCALPHA,
                     BLEND_INVSRCALPHA, device_, ALIGN_CENTRE, shadow);
  }

  // Pixels of a virtual-screen rectangle that pass `test`.
  template <typename Test>
  int count(const std::vector<Color32>& px, float x0, float y0, float x1, float y1, Test test) const {
    int n = 0;
    for (int y = static_cast<int>(y0 * kScale); y < static_cast<int>(y1 * kScale); ++y)
      for (int x = static_cast<int>(x0 * kScale); x < static_cast<int>(x1 * kScale); ++x) n += test(at(px, x, y));
    return n;
  }

  std::string savedFolder_;
  std::vector<Texture*> textures_;
};

TEST_F(GeneratedScreens, MainMenuWithItsCaptions) {
  device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
  ASSERT_EQ(device_->beginScene(), RESULT_OK);
  picture("int/main_background.jpg", 0, 0, 1000, 750);
  const char* captions[] = {"Continue", "New Game", "Setup", "Top10", "Help", "Exit"};
  const float rows[] = {89, 192, 292, 392, 489, 589};
  for (int i = 0; i < 6; ++i) text(captions[i], 845, rows[i], 36, 50, 255, 50);
  text("www.kelvane.example", 310, 658, 25, 50, 255, 50, 1);
  picture("int/arrow.tga", 480, 480, 60, 60);
  device_->endScene();
  auto px = backBuffer("data_screen_main_menu");
  // The "New Game" caption is green on the dark button column.
  EXPECT_GT(count(px, 760, 192, 930, 228, [](Color32 c) { return gltest::green(c) > 180 && red(c) < 120; }), 100);
}

TEST_F(GeneratedScreens, PlayFieldWithTheHeadUpDisplay) {
  device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
  ASSERT_EQ(device_->beginScene(), RESULT_OK);
  picture("textures/space2.jpg", 0, 0, 1000, 750);
  picture("textures/left_panel.tga", 0, 0, 50, 750);
  picture("textures/right_panel.tga", 800, 0, 200, 750);
  // A full energy bar and a fuel bar at half, where the game grows them.
  picture("textures/energy_progress.jpg", 858, 493, 106, 16);
  picture("textures/fuel_progress.jpg", 858, 547, 53, 16);
  picture("textures/hero_ico.tga", 872, 430, 26, 26);
  picture("textures/rocket1_ico.tga", 858, 671, 44, 44);
  text("7", 867, 13, 20, 255, 255, 0, 1);
  text("125400", 908, 348, 15, 255, 255, 0, 1);
  text("x", 915, 434, 20, 255, 255, 0, 1);
  text("3", 940, 434, 20, 255, 255, 0, 1);
  text("type 4", 910, 603, 23, 255, 255, 0, 1);
  text("x", 912, 684, 17, 255, 255, 0, 1);
  text("20", 940, 684, 17, 255, 255, 0, 1);
  text("R E A D Y  ?", 450, 300, 100, 255, 255, 0);
  device_->endScene();
  auto px = backBuffer("data_screen_play_field");
  // The yellow caption stands out in the middle of the field.
  EXPECT_GT(count(px, 150, 300, 750, 400,
                  [](Color32 c) { return red(c) > 200 && gltest::green(c) > 200 && blue(c) < 100; }),
            500);
}

// Ships of the set on the field as the game's camera sees it, lit by
// "lights1.txt", with the device's default back-face culling: a mesh turned
// inside out would show its far side or nothing.
TEST_F(GeneratedScreens, ShipsUnderTheGamesCameraAndLights) {
  Application application;
  application.device = device_;
  activeApplication = &application;
  createMeshCache();

  device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
  ASSERT_EQ(device_->beginScene(), RESULT_OK);
  picture("textures/space4.jpg", 0, 0, 1000, 750);
  Matrix projection, view;
  matrixPerspectiveFovLH(&projection, 0.7853982f, static_cast<float>(kWidth) / kHeight, 10, 8000);
  matrixLookAtLH(&view, Float3{0, 700, -300}, Float3{0, 0, 0}, Float3{0, 1, 0});
  device_->setTransform(TRANSFORM_PROJECTION, projection);
  device_->setTransform(TRANSFORM_VIEW, view);
  device_->setRenderState(RS_ZENABLE, 1);
  device_->setRenderState(RS_ZWRITEENABLE, 1);
  device_->setRenderState(RS_ALPHABLENDENABLE, 0);
  device_->setRenderState(RS_LIGHTING, 1);
  loadLights("lights1.txt", device_);

  struct Placed {
    const char* mesh;
    float x, z, scale;
    bool turned;  // enemies and bosses face down the field
  };
  const Placed ships[] = {{"hero1.x", 0, -250, 1, false},     {"boss4.x", 0, 280, 1.5f, true},
                          {"pirania.x", -300, 0, 1, true},    {"shuttle2.x", -180, 60, 1, true},
                          {"shuttle3.x", 180, 60, 1, true},   {"eagle.x", 300, 0, 1, true},
                          {"claw.x", -120, -80, 1, true},     {"shuttle7.x", 120, -80, 1, true},
                          {"asteroid.x", -380, -250, 1.5f, false}, {"mine1.x", 380, -250, 1.5f, false},
                          {"fuel1.x", -330, 200, 2, false},   {"energy1.x", 60, -170, 1, false},
                          {"gun1post.x", 330, 200, 1.5f, false}};
  std::vector<MeshInstance> meshes(std::size(ships));
  for (size_t i = 0; i < std::size(ships); ++i) {
    MeshInstance& m = meshes[i];
    m.init();
    m.setMesh(ships[i].mesh);
    m.scale = Vec3(ships[i].scale, ships[i].scale, ships[i].scale);
    m.frame.position = Vec3(ships[i].x, 0, ships[i].z);
    if (ships[i].turned) m.frame.rotate(0, 1, 0, 3.14);
    m.draw();
  }
  lightList.clear(device_);
  device_->endScene();
  auto px = backBuffer("data_screen_ships");

  // The player's ship, near the bottom middle, is lit: bright, not the black of space.
  Matrix both;
  matrixMultiply(&both, view, projection);
  auto screenOf = [&](float x, float z) {
    const float cx = x * both.m[0][0] + z * both.m[2][0] + both.m[3][0];
    const float cy = x * both.m[0][1] + z * both.m[2][1] + both.m[3][1];
    const float cw = x * both.m[0][3] + z * both.m[2][3] + both.m[3][3];
    return std::pair<int, int>{static_cast<int>((cx / cw + 1) / 2 * kWidth), static_cast<int>((1 - cy / cw) / 2 * kHeight)};
  };
  auto [hx, hy] = screenOf(0, -250);
  int bright = 0;
  for (int y = hy - 10; y <= hy + 10; ++y)
    for (int x = hx - 10; x <= hx + 10; ++x) {
      Color32 c = at(px, x, y);
      bright += red(c) + gltest::green(c) + blue(c) > 300;
    }
  EXPECT_GT(bright, 100);

  destroyMeshCache();
  activeApplication = nullptr;
}

}  // namespace
}  // namespace gltest
