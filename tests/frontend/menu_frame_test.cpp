// The widget kit through the whole game's menu frame: a page with a widget
// of every kind, built from the stand-in data and driven with the pointer,
// the button and the keys as a player drives it.

#include "engine/sound_manager.h"
#include "frontend/page_style.h"
#include "frontend/pages.h"
#include "tests/frontend/page_driver.h"

namespace page_test {
namespace {

using namespace platform;
using game_test::FrameDriverTest;

int textPresses = 0;
int picturePresses = 0;
float lastSliderValue = -1;

// A page of every widget kind: a text button, a check box, three radios, a
// slider and an edit box.
void buildWidgetPage() {
  MenuScreen& s = *beginPage(SCREEN_HELP_1);
  addPicture(s.pictures, "main_background2.int", BLEND_OPAQUE, KIND_PICTURE, 0, 0, 1000, 750, PICTURE_WHITE);
  addText(s, "Press", 500, 100, 36, BUTTON_GREEN, ALIGN_CENTRE, 0, [](TextWidget*) { ++textPresses; });
  addPicture(s.pictures, "check_free.int", BLEND_ALPHA, KIND_CHECK_BOX, 200, 200, 40, 40, PICTURE_WHITE,
             [](ImageWidget*) { ++picturePresses; });
  for (int i = 0; i < 3; ++i)
    addPicture(s.radioGroups[0], "radio_free.int", BLEND_ALPHA, KIND_RADIO, 200, 300 + 50 * i, 40, 40,
               PICTURE_WHITE, [](ImageWidget*) { ++picturePresses; });
  auto slider = std::make_unique<SliderWidget>();
  slider->load("pimpochka.int", BLEND_ALPHA, KIND_KNOB, 1, 2, 1);
  slider->place(0, 500, 25, 30, 0, PICTURE_WHITE);
  slider->setRange(590, 820, 0.5f);
  slider->setValue(0.5f);
  slider->setOnClick([](ImageWidget* knob) { lastSliderValue = static_cast<SliderWidget*>(knob)->value; });
  slider->track.load("slider.int", BLEND_ALPHA, KIND_PICTURE, 1, 2, 1);
  slider->track.place(580, 507, 250, 15, 0, PICTURE_WHITE);
  s.sliders.push_back(std::move(slider));
  s.editBoxes.push_back(std::make_unique<EditWidget>());
  s.editBoxes.back()->load("edit.int", BLEND_ALPHA, KIND_EDIT_BOX, 1, 2, 1);
  s.editBoxes.back()->place(350, 600, 300, 40, 0, PICTURE_WHITE);
}

class WidgetPageTest : public FrameDriverTest {
 protected:
  void SetUp() override {
    FrameDriverTest::SetUp();
    textPresses = picturePresses = 0;
    lastSliderValue = -1;
    buildWidgetPage();
    driver.stepFor(0.4f);  // the build's skipped frame and the cooldown
  }
  MenuScreen& page = helpPage1Screen;
};

TEST_F(WidgetPageTest, ATextButtonFiresOnceWithTheClickSound) {
  const size_t playsBefore = driver.platform.log.matching("sound: play").size();
  pointAtText(driver, *page.texts[0]);
  // Held down it does nothing yet; the release fires it.
  driver.setMouseButton(0, true);
  driver.step(3);
  EXPECT_EQ(textPresses, 0);
  driver.setMouseButton(0, false);
  driver.step();
  EXPECT_EQ(textPresses, 1);
  EXPECT_TRUE(soundManager.isPlaying("click.wav"));
  driver.stepFor(1);
  EXPECT_EQ(textPresses, 1);
  EXPECT_EQ(driver.platform.log.matching("sound: play").size(), playsBefore + 1);
}

TEST_F(WidgetPageTest, TheCheckBoxTogglesAndTheRadiosStayExclusive) {
  ImageWidget& box = *page.pictures[1];
  clickPicture(driver, box);
  EXPECT_TRUE(box.selected);
  EXPECT_EQ(box.idleFrames.front(), "check_full.tga");
  clickPicture(driver, box);
  EXPECT_FALSE(box.selected);

  auto& radios = page.radioGroups[0];
  for (int pick : {2, 0, 1}) {
    clickPicture(driver, *radios[pick]);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(radios[i]->selected, i == pick) << pick << " " << i;
      EXPECT_EQ(radios[i]->idleFrames.front(), i == pick ? "radio_full.tga" : "radio_free.tga");
    }
  }
  // Picture buttons are not held back by the cooldown: every click counted.
  EXPECT_EQ(picturePresses, 5);
}

TEST_F(WidgetPageTest, TheSliderFollowsADragAndStopsAtTheTrackEnds) {
  SliderWidget& knob = *page.sliders[0];
  EXPECT_EQ(knob.x, 693);
  drag(driver, knob, 650);
  EXPECT_EQ(knob.x, 638);
  EXPECT_NEAR(knob.value, 60.0f / 230, 1e-6);
  EXPECT_EQ(knob.state, WIDGET_IDLE);
  // The callback saw the value one frame late: that of the release frame's start.
  EXPECT_NEAR(lastSliderValue, 60.0f / 230, 1e-6);
  drag(driver, knob, 2000);
  EXPECT_FLOAT_EQ(knob.value, 1);
  EXPECT_EQ(cursorWidget.x, 990);
}

TEST_F(WidgetPageTest, TheEditBoxTakesTheFocusAndTypedText) {
  EditWidget& box = *page.editBoxes[0];
  clickPicture(driver, box);
  EXPECT_TRUE(box.focused);
  driver.typeText("Ace 7");
  EXPECT_EQ(std::string(box.text.begin(), box.text.end()), "Ace 7");
}

}  // namespace
}  // namespace page_test
