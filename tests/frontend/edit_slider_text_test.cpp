/*
 * Drives the edit box, the slider and the text widget one frame at a time: a test calls update
 * with a pointer position, a frame time and button flags, then checks the widget's fields, the
 * callbacks fired, the sounds played or the vertices drawn. Callbacks are plain functions without
 * context, so they report through file-level counters that the fixtures reset in SetUp. Key
 * presses and the click cooldown live outside the widgets and carry over between updates, so tests
 * must clear them where cases should not affect each other.
 */
#include "frontend/edit_widget.h"
#include "frontend/slider_widget.h"
#include "frontend/text_widget.h"
#include "platform/system.h"
#include "tests/frontend/widget_fixture.h"

namespace widget_test {
namespace {

using namespace platform;

class EditWidgetTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    writeStandardLists();
    box.load("edit.int", BLEND_ALPHA, KIND_EDIT_BOX, 1, 2, 1);
    box.place(350, 310, 300, 40, 0, 0xFFFFFFFF);
    box.focused = true;
  }
  // One frame of the box; the frame is then done with its key presses, as
  // the shell's frame is.
  void frame(float dt = 0.02f) {
    // The pointer at (0, 0) with no button down lies outside the box and leaves the focus as the
    // test set it.
    box.update(0, 0, dt, false);
    forgetKeyPresses();
  }
  // One frame with these keys pressed in this order, released afterwards.
  void frameWith(const std::vector<int>& keys, float dt = 0.02f) {
    // Keys go down one after another, so a Shift listed first is already held when the later ones
    // are pressed.
    for (int k : keys) holdKey(k);
    frame(dt);
    for (int k : keys) releaseKey(k);
  }
  // Press and release both happen between frames, so the box can learn of the key from the
  // recorded press but not from its held state.
  void tapKey(int key) { services.system.tapKey(key); }
  EditWidget box;
};

TEST_F(EditWidgetTest, KeysTypeTheirCharacters) {
  struct Case {
    std::vector<int> keys;
    std::string typed;
  };
  // A shifted keypad sign types nothing, though KEY_MULTIPLY alone gives its character.
  const Case cases[] = {
      {{'A'}, "a"},
      {{KEY_SHIFT, 'A'}, "A"},
      {{KEY_SHIFT, '1'}, "!"},
      {{KEY_SHIFT, '0'}, ")"},
      {{'7'}, "7"},
      {{KEY_SPACE}, " "},
      {{KEY_SHIFT, KEY_SPACE}, " "},
      {{KEY_SHIFT, KEY_MULTIPLY, KEY_ADD, KEY_SUBTRACT, KEY_DIVIDE}, ""},
      {{KEY_MULTIPLY}, "*"},
      {{KEY_SHIFT, KEY_QUOTE}, "\""},
      {{KEY_BACKSLASH}, "\\"},
      // Several keys pressed in one frame: the order pressed.
      {{'A', 'Q', '5'}, "aq5"},
      {{KEY_SHIFT, 'M', '2', 'Q'}, "M@Q"},
      {{KEY_MINUS, KEY_SUBTRACT}, "--"},
  };
  for (const Case& c : cases) {
    box.text.clear();
    box.repeatTimer = 0;
    frameWith(c.keys);
    EXPECT_EQ(box.text, c.typed) << c.typed;
  }
}

TEST_F(EditWidgetTest, HeldKeysRepeatEveryFifteenHundredths) {
  holdKey('A');
  for (int f = 0; f < 10; ++f) frame(0.04f);
  // Typed at frames 0, 4 and 8: 0.15 s plus the frame time the timer overshoots.
  EXPECT_EQ(box.text, "aaa");
  releaseKey('A');
  holdKey(KEY_BACKSPACE);
  // The new press acts at once although the repeat time of A is still running. Over seven frames
  // backspace works at frames 0 and 4, which takes "aaa" to "a"; the next repeat would need frame
  // 8.
  for (int f = 0; f < 7; ++f) frame(0.04f);
  EXPECT_EQ(box.text, "a");
}

TEST_F(EditWidgetTest, KeysHeldTogetherRepeatInTableOrder) {
  holdKey('A');
  holdKey('Q');
  holdKey('5');
  frame();  // their presses, in the order pressed
  // Eight frames of 0.02 s make 0.16 s, just past the repeat time, so all three held keys repeat
  // once: "aq5" is followed by "5qa".
  for (int f = 0; f < 8; ++f) frame();
  // Digits first, then the letters as Q W E ... A S D.
  EXPECT_EQ(box.text, "aq55qa");
}

TEST_F(EditWidgetTest, EveryKeyPressedBetweenTwoFramesTypesOnceInOrder) {
  // Three taps come and go before the first frame, three more inside the
  // repeat time of the next; Shift counts as it was held at each press.
  tapKey('N');
  tapKey('E');
  holdKey(KEY_SHIFT);
  tapKey('W');
  releaseKey(KEY_SHIFT);
  frame();
  EXPECT_EQ(box.text, "neW");
  EXPECT_GT(box.repeatTimer, 0);
  // Backspace takes its place in the press order: it removes the first b, and the second b, the 1
  // and the e follow. Handling it before or after all the characters would give another text.
  tapKey('B');
  tapKey(KEY_BACKSPACE);
  tapKey('B');
  tapKey('1');
  holdKey('E');
  frame();
  EXPECT_EQ(box.text, "neWb1e");
  // The key still held after its press waits for the repeat time.
  for (int f = 0; f < 7; ++f) frame();
  EXPECT_EQ(box.text, "neWb1e");
  // Seven frames are 0.14 s, still short of the 0.15 s repeat time; this eighth one passes it.
  frame();
  EXPECT_EQ(box.text, "neWb1ee");
  releaseKey('E');
  // Unfocused, presses type nothing, and the frame forgets them.
  box.focused = false;
  tapKey('X');
  frame();
  box.focused = true;
  frame();
  EXPECT_EQ(box.text, "neWb1ee");
}

TEST_F(EditWidgetTest, TypingStopsAtTheMarginButBackspaceWorks) {
  holdKey('W');
  // A 0.2 s frame outlasts the repeat time, so every frame tries to type, and 40 attempts far
  // exceed the room for 12.
  for (int f = 0; f < 40; ++f) frame(0.2f);
  releaseKey('W');
  // 12 glyphs of 20 units reach 300 - 2 x 30.
  EXPECT_EQ(box.text, std::string(12, 'w'));
  frameWith({KEY_BACKSPACE}, 0.2f);
  EXPECT_EQ(box.text, std::string(11, 'w'));
}

TEST_F(EditWidgetTest, ZeroWidthGlyphsStopAtNinetyNineCharacters) {
  // Without widths the text never reaches the margin, so the character limit alone has to stop it.
  // Two keys add two characters a frame, which leaves room for one in the fiftieth frame; the
  // limit must therefore hold for each character and not just once a frame.
  font.widths.fill(0);
  holdKey('W');
  holdKey('E');
  for (int f = 0; f < 80; ++f) frame(0.2f);
  EXPECT_EQ(box.text.size(), EDIT_TEXT_LIMIT);
  box.copyText();
  EXPECT_EQ(std::string(box.drawBuffer), box.text);
}

TEST_F(EditWidgetTest, NothingIsTypedUnfocusedAndAClickFocuses) {
  box.focused = false;
  frameWith({'A'});
  EXPECT_EQ(box.text, "");
  // The point (400, 320) is inside the box, which spans 350 to 650 and 310 to 350. The focus stays
  // after the click, while justClicked lasts for that one update.
  box.update(400, 320, 0.02f, true);
  EXPECT_TRUE(box.focused);
  EXPECT_TRUE(box.justClicked);
  EXPECT_EQ(box.state, WIDGET_PRESSED);
  box.update(400, 320, 0.02f, false);
  EXPECT_FALSE(box.justClicked);
  EXPECT_TRUE(plays().empty());  // a box clicks silently
}

TEST_F(EditWidgetTest, TheCaretBlinksAndShiftsTheText) {
  font.create("font.tga", 16, 7, 32, 36.571430f, device.get());
  font.restore(device.get());
  box.text = "ab";
  device->beginScene();
  // The timer is set by hand and no update runs in between, so the two draws differ in nothing but
  // the caret phase.
  box.caretTimer = 0.9f;  // first half of the period: caret shown
  box.draw(device.get());
  box.caretTimer = 0.3f;
  box.draw(device.get());
  device->endScene();
  // Each draw: the frame, the shadow and the text.
  ASSERT_EQ(device->draws.size(), 6u);
  auto shown = verticesOf<ScreenVertex>(device->draws[2]);
  auto hidden = verticesOf<ScreenVertex>(device->draws[5]);
  // Each glyph is two triangles, and the caret is an underscore added to the text as a third
  // glyph. That widens the centred line, which is why the start has to shift when it is hidden.
  EXPECT_EQ(device->draws[2].primitiveCount, 6u);  // "ab_"
  EXPECT_EQ(device->draws[5].primitiveCount, 4u);  // "ab"
  // Centred on 350 + 150: "ab_" starts 30 left of it, "ab" 20 left and 6.2 further.
  EXPECT_FLOAT_EQ(shown[0].x, 500 - 30);
  EXPECT_FLOAT_EQ(hidden[0].x, 500 - 6.2f - 20);
  EXPECT_FLOAT_EQ(shown[1].y, 324);
  EXPECT_EQ(shown[0].colour, 0xFFFFFF00u);
}

int sliderCalls = 0;
float valueSeen = -1;
void noteValue(ImageWidget* w) {
  ++sliderCalls;
  // The callback gets the base class pointer. The cast holds because this function is registered
  // on a SliderWidget and nothing else.
  valueSeen = static_cast<SliderWidget*>(w)->value;
}

class SliderWidgetTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    writeStandardLists();
    sliderCalls = 0;
    valueSeen = -1;
    slider.load("knob.int", BLEND_ALPHA, KIND_KNOB, 1, 2, 1);
    slider.place(730, 215, 25, 30, 0, 0xFFFFFFFF);
    slider.setRange(590, 820, 0.46f);
    slider.setValue(0.46f);
    slider.setOnClick(noteValue);
    slider.track.load("track.int", BLEND_ALPHA, KIND_PICTURE, 1, 2, 1);
    slider.track.place(580, 222, 250, 15, 0, 0xFFFFFFFF);
  }
  SliderWidget slider;
};

TEST_F(SliderWidgetTest, ValuePlacesTheKnobAndReadsBack) {
  // The knob is 25 wide and its half is taken as 12. The value puts the centre at 590 + 0.46 x 230
  // = 695.8, so the left edge becomes 683 in whole units. Reading back gives (683 + 12 - 590) /
  // 230 = 105 / 230, slightly below the 0.46 that was set.
  EXPECT_EQ(slider.x, 683);
  slider.update(0, 0, 0.02f, false, false);
  EXPECT_FLOAT_EQ(valueSeen, 0.46f);  // the callback sees last frame's value
  EXPECT_FLOAT_EQ(slider.value, 105.0f / 230);
}

TEST_F(SliderWidgetTest, DragClampsAtTheEndsAndReleaseGoesIdle) {
  slider.update(690, 230, 0.02f, false, false);
  EXPECT_EQ(slider.state, WIDGET_HOVER);
  EXPECT_FLOAT_EQ(slider.drawnColour.g, 30 / 255.0f);
  slider.update(690, 230, 0.02f, true, false);
  EXPECT_EQ(slider.state, WIDGET_PRESSED);
  struct Step {
    int px;
    int knobX;
  };
  // Exactly at the ends the knob stays where it was.
  const Step steps[] = {{700, 688}, {900, 808}, {820, 808}, {600, 588}, {590, 588}, {100, 578}, {820, 578}};
  for (const Step& s : steps) {
    slider.update(s.px, 500, 0.02f, true, false);
    EXPECT_EQ(slider.x, s.knobX) << s.px;
  }
  slider.update(900, 500, 0.02f, true, false);
  EXPECT_FLOAT_EQ(slider.value, 1.0f);
  EXPECT_FLOAT_EQ(slider.drawnColour.g, 1.0f);  // tint only while over the knob
  slider.update(900, 500, 0.02f, false, true);
  EXPECT_EQ(slider.state, WIDGET_IDLE);
  EXPECT_FLOAT_EQ(slider.value, 1.0f);
  // One hover, one press, seven steps, one more drag and the release make 11; the callback does
  // not wait for the value to change.
  EXPECT_EQ(sliderCalls, 11);  // one a frame
}

TEST_F(SliderWidgetTest, DrawsTrackThenKnobAndReloadsBoth) {
  device->beginScene();
  slider.draw(device.get());
  device->endScene();
  ASSERT_EQ(device->draws.size(), 2u);
  // The track is drawn first so that the knob lies over it. Reloading runs the other way round:
  // the knob's pictures enter the emptied table from 0 and the track's from 3.
  EXPECT_FLOAT_EQ(verticesOf<ScreenVertex>(device->draws[0])[0].x, 580);
  EXPECT_FLOAT_EQ(verticesOf<ScreenVertex>(device->draws[1])[0].x, 683);
  emptyTextureTables();
  slider.reloadTextures();
  EXPECT_EQ(guiTextureCache.entries.size(), 6u);
  EXPECT_EQ(guiTextureCache.entries[0].name, "knob.tga");
  EXPECT_EQ(guiTextureCache.entries[3].name, "track.tga");
}

int textCalls = 0;
void countText(TextWidget*) { ++textCalls; }

class TextWidgetTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    textCalls = 0;
  }
  // A five-glyph text: 100 units wide at size 20, at (500, 300).
  TextWidget button(int alignment, TextCallback callback = countText) {
    TextWidget t("Hello", 500, 300, 0, 20, 20, 50, 255, 50, 255, alignment, 0, &font);
    // Without a callback the widget stays a plain label, which the label test relies on.
    if (callback) t.setOnClick(callback);
    return t;
  }
};

TEST_F(TextWidgetTest, HitBoxesAreStrictForEveryAlignment) {
  struct Case {
    int alignment;
    int px, py;
    bool hit;
  };
  // The text spans 450 to 550 centred, 500 to 600 left-aligned and 400 to 500 right-aligned, with
  // y from 300 to 320. Points on an edge miss, and an unknown alignment such as 7 is never hit.
  const Case cases[] = {
      {ALIGN_CENTRE, 451, 310, true}, {ALIGN_CENTRE, 450, 310, false}, {ALIGN_CENTRE, 549, 310, true},
      {ALIGN_CENTRE, 550, 310, false}, {ALIGN_LEFT, 501, 310, true},   {ALIGN_LEFT, 500, 310, false},
      {ALIGN_LEFT, 600, 310, false},  {ALIGN_RIGHT, 401, 310, true},   {ALIGN_RIGHT, 500, 310, false},
      {ALIGN_CENTRE, 500, 300, false}, {ALIGN_CENTRE, 500, 320, false}, {7, 500, 310, false},
  };
  for (const Case& c : cases) {
    textCalls = 0;
    // A hit leaves the cooldown running, which would block the click of the next case.
    clickCooldown = 0;
    TextWidget t = button(c.alignment);
    t.update(c.px, c.py, 0.02f, true);
    EXPECT_EQ(textCalls, c.hit ? 1 : 0) << c.alignment << " " << c.px << "," << c.py;
  }
}

TEST_F(TextWidgetTest, FiringSetsTheCooldownAndHonoursIt) {
  TextWidget t = button(ALIGN_CENTRE);
  clickCooldown = 0.3f;
  t.update(500, 310, 0.02f, true);
  EXPECT_EQ(textCalls, 0);
  clickCooldown = 0;
  t.update(500, 310, 0.02f, true);
  EXPECT_EQ(textCalls, 1);
  EXPECT_FLOAT_EQ(clickCooldown, 0.3f);
  // One sound over both updates: the click refused by the cooldown is silent as well.
  EXPECT_EQ(plays().size(), 1u);
}

TEST_F(TextWidgetTest, EnterFiresOnlyTheDefault) {
  holdKey(KEY_ENTER);
  TextWidget plain = button(ALIGN_CENTRE);
  // The pointer is far from the text, so Enter is the one thing that could fire either widget.
  plain.update(0, 0, 0.02f, false);
  EXPECT_EQ(textCalls, 0);
  TextWidget def = button(ALIGN_CENTRE);
  def.isDefault = true;
  def.update(0, 0, 0.02f, false);
  EXPECT_EQ(textCalls, 1);
}

TEST_F(TextWidgetTest, ButtonsGrowUnderThePointerAndShrinkBack) {
  TextWidget t = button(ALIGN_CENTRE);
  for (int i = 0; i < 20; ++i) t.update(500, 310, 0.02f, false);
  EXPECT_TRUE(t.hovered);
  EXPECT_EQ(t.drawnColour.r, 150);
  EXPECT_NEAR(t.drawnSize, 23, 0.01);  // stops once past 1.15 x 20
  // The drawn position moves left by half of the growth, 3 / 2, so that the larger text stays
  // centred.
  EXPECT_NEAR(t.drawnPosition.x, 500 - 1.5f, 0.01);
  for (int i = 0; i < 20; ++i) t.update(0, 0, 0.02f, false);
  EXPECT_FALSE(t.hovered);
  // Shrinking has to land on the original size and position, or repeated hovering would make the
  // text creep.
  EXPECT_FLOAT_EQ(t.drawnSize, 20);
  EXPECT_FLOAT_EQ(t.drawnHeight, 20);
  EXPECT_FLOAT_EQ(t.drawnPosition.x, 500);
  EXPECT_FLOAT_EQ(t.drawnPosition.y, 300);
  EXPECT_EQ(t.drawnColour.r, 50);
}

TEST_F(TextWidgetTest, ALabelNeverFiresHoversOrGrows) {
  holdKey(KEY_ENTER);
  TextWidget label = button(ALIGN_CENTRE, nullptr);
  label.isDefault = true;
  // Enter, the default flag, hovering and clicks on every other update are all offered at once,
  // and a missing callback must outweigh them all.
  for (int i = 0; i < 5; ++i) label.update(500, 310, 0.1f, i % 2 == 0);
  EXPECT_FALSE(label.hovered);
  EXPECT_FLOAT_EQ(label.drawnSize, 20);
  EXPECT_FLOAT_EQ(clickCooldown, 0);
  EXPECT_TRUE(plays().empty());
}

TEST_F(TextWidgetTest, LongTextsAreCut) {
  TextWidget t = button(ALIGN_LEFT);
  t.set(std::string(300, 'n'), 0, 0, 0, 20, 20, 1, 1, 1, 1, ALIGN_LEFT, 0, &font);
  EXPECT_EQ(t.text.size(), TEXT_WIDGET_LIMIT);
  // The width is measured on the cut text, 102 glyphs of 20, not on the 300 given. Setting a text
  // also drops the callback that button installed.
  EXPECT_FLOAT_EQ(t.width, 102 * 20);
  EXPECT_EQ(t.onClick, nullptr);
}

TEST_F(TextWidgetTest, DrawScalesIntoTheBackBuffer) {
  font.create("font.tga", 16, 7, 32, 36.571430f, device.get());
  font.restore(device.get());
  // The layout point (500, 300) lands at (400, 240) in the back buffer, and the height of 20
  // becomes 16.
  guiScaleX = guiScaleY = 0.8f;
  TextWidget t = button(ALIGN_LEFT);
  t.shadowOffset = 2;
  device->beginScene();
  t.draw(device.get());
  device->endScene();
  ASSERT_EQ(device->draws.size(), 2u);  // shadow, text
  auto v = verticesOf<ScreenVertex>(device->draws[1]);
  EXPECT_FLOAT_EQ(v[1].x, 400);  // top left of the first glyph
  EXPECT_FLOAT_EQ(v[1].y, 240);
  EXPECT_FLOAT_EQ(v[0].y, 240 + 16);
  EXPECT_EQ(v[0].colour, 0xFF32FF32u);
  // The draw must leave blending off and depth testing on for whatever is drawn next.
  EXPECT_EQ(device->state.renderStates[RS_ALPHABLENDENABLE], 0u);
  EXPECT_EQ(device->state.renderStates[RS_ZENABLE], 1u);
}

}  // namespace
}  // namespace widget_test
