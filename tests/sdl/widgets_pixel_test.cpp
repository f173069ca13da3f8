// A menu page of every widget kind drawn by the real OpenGL device at
// 800 x 600 from the stand-in data, saved as test-output/widgets.png: a
// hovered, grown text button, a ticked check box, radio buttons, a slider, a
// focused edit box with its caret, and the cursor on top.

#include "tests/sdl/gl_device_fixture.h"

#include "engine/bitmap_font.h"
#include "engine/game_folder.h"
#include "engine/screen_sprite.h"
#include "engine/texture_tables.h"
#include "frontend/menu_screens.h"
#include "game/game_state.h"
#include "shell/application.h"

namespace gltest {
namespace {

void noop(TextWidget*) {}
void noopPicture(ImageWidget*) {}

class WidgetPixels : public GlDeviceTest {
 protected:
  static constexpr int kWidth = 800, kHeight = 600;

  void SetUp() override {
    openDevice("widgets", kWidth, kHeight);
    ASSERT_NE(device_, nullptr);
    savedFolder_ = gameFolder;
    gameFolder = testing_support::dataDir().string();
    shell_.device = device_;
    activeApplication = &shell_;
    emptyTextureTables();
    currentTexture = nullptr;
    guiScaleX = guiScaleY = kWidth / 1000.0f;
    font.create("font.tga", 16, 7, 32, 36.571430f, device_);
    font.loadWidths("font_size.dat");
    font.restore(device_);
  }
  void TearDown() override {
    mainMenuScreen.clear();
    cursorWidget = ImageWidget();
    font.release();
    emptyTextureTables();
    currentTexture = nullptr;
    guiScaleX = guiScaleY = 1;
    activeApplication = nullptr;
    gameFolder = savedFolder_;
    currentScreen = 0;
    menuActive = 0;
    GlDeviceTest::TearDown();
  }

  Application shell_;
  std::string savedFolder_;
};

TEST_F(WidgetPixels, APageOfEveryWidgetKind) {
  MenuScreen& page = *beginPage(SCREEN_MAIN_MENU);
  const Color green{50, 255, 50, 255}, mint{100, 250, 180, 255};
  addPicture(page.pictures, "main_background.int", BLEND_OPAQUE, KIND_PICTURE, 0, 0, 1000, 750, 0xFFFFFFFF);
  addPicture(page.pictures, "ramka1.int", BLEND_ALPHA, KIND_PICTURE, 80, 80, 500, 560, 0xFFFFFFFF);
  ImageWidget* check =
      addPicture(page.pictures, "check_free.int", BLEND_ALPHA, KIND_CHECK_BOX, 120, 130, 40, 40, 0xFFFFFFFF);
  check->setOnClick(noopPicture);
  for (int i = 0; i < 3; ++i)
    addPicture(page.radioGroups[0], i == 1 ? "radio_full.int" : "radio_free.int", BLEND_ALPHA, KIND_RADIO,
               120 + 70 * i, 210, 40, 40, 0xFFFFFFFF);
  addText(page, "Sound", 200, 140, 25, mint, ALIGN_LEFT, 1);
  addText(page, "New Game", 330, 480, 36, green, ALIGN_CENTRE, 1, noop);
  page.sliders.push_back(std::make_unique<SliderWidget>());
  SliderWidget& slider = *page.sliders.back();
  slider.load("pimpochka.int", BLEND_ALPHA, KIND_KNOB, 1, 2, 1);
  slider.place(0, 300, 25, 30, 0, 0xFFFFFFFF);
  slider.setRange(210, 440, 0.7f);
  slider.setValue(0.7f);
  slider.track.load("slider.int", BLEND_ALPHA, KIND_PICTURE, 1, 2, 1);
  slider.track.place(200, 307, 250, 15, 0, 0xFFFFFFFF);
  page.editBoxes.push_back(std::make_unique<EditWidget>());
  EditWidget& box = *page.editBoxes.back();
  box.load("edit.int", BLEND_ALPHA, KIND_EDIT_BOX, 1, 2, 1);
  box.place(150, 380, 300, 40, 0, 0xFFFFFFFF);
  box.focused = true;
  box.text = "Pilot";
  box.caretTimer = 0.9f;  // caret shown
  cursorWidget.load("arrow.int", BLEND_ALPHA, KIND_PICTURE, 1, 2, 1);
  cursorWidget.place(480, 480, 60, 60, 0.1f, 0xFFFFFFFF);

  // Tick the box, then hover the button until it has grown.
  page.skipNextUpdate = false;
  clickCooldown = 0.3f;
  page.update(140, 150, 0.02f, false, true);
  for (int i = 0; i < 20; ++i) page.update(330, 495, 0.02f, false, false);
  ASSERT_TRUE(check->selected);
  ASSERT_TRUE(page.texts[1]->hovered);
  ASSERT_GT(page.texts[1]->drawnSize, 36 * 1.14f);
  box.caretTimer = 0.9f;
  cursorWidget.update(10000, 10000, 0.02f, false);

  device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
  ASSERT_EQ(device_->beginScene(), RESULT_OK);
  page.draw(device_);
  cursorWidget.draw(device_);
  device_->endScene();
  auto px = backBuffer("widgets");

  auto region = [&](float x0, float y0, float x1, float y1, auto test) {
    int n = 0;
    for (int y = int(y0 * guiScaleY); y < int(y1 * guiScaleY); ++y)
      for (int x = int(x0 * guiScaleX); x < int(x1 * guiScaleX); ++x) n += test(at(px, x, y));
    return n;
  };
  // The hovered button's caption is light green.
  EXPECT_GT(region(240, 470, 420, 520, [](Color32 c) { return red(c) > 110 && gltest::green(c) > 200 && blue(c) > 110 && blue(c) < 190; }), 50);
  // The tick is bright green inside the box.
  EXPECT_GT(region(120, 130, 160, 170, [](Color32 c) { return gltest::green(c) > 200 && red(c) < 160 && blue(c) < 160; }), 20);
  // The typed name and its caret are yellow.
  EXPECT_GT(region(250, 390, 360, 420, [](Color32 c) { return red(c) > 200 && gltest::green(c) > 200 && blue(c) < 80; }), 30);
  // The cursor's pale arrow lies over the button at its corner.
  EXPECT_TRUE(near(at(px, int(484 * guiScaleX), int(500 * guiScaleY)), 0xBFF2CC, 30));
}

}  // namespace
}  // namespace gltest
