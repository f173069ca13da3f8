/*
 * Exercises the image widget from its list file to the recorded draw call. Loading sorts the words
 * of a list into idle, hover and pressed frames; update takes the pointer, the elapsed seconds and
 * the click flag, picks the state and the current frame and calls the click callback; draw turns
 * the current frame into one textured quad. The tests write small list files, drive a widget
 * directly and read back its fields, the logged sounds and the headless device's draws. The
 * texture tables and currentTexture are globals shared between widgets.
 */
#include "frontend/image_widget.h"

#include <cmath>

#include "platform/headless/headless_resources.h"
#include "tests/frontend/widget_fixture.h"

namespace widget_test {
namespace {

// A callback receives nothing but the widget, so it reports through these variables; SetUp resets
// both before each test.
int clicks = 0;
void countClick(ImageWidget*) { ++clicks; }
std::string frameSeenByCallback;
// Keeps the first idle frame as it stood during the call, which shows whether a list was swapped
// before or after the callback.
void noteFrame(ImageWidget* w) {
  ++clicks;
  frameSeenByCallback = w->idleFrames.empty() ? "" : w->idleFrames.front();
}

class ImageWidgetTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    clicks = 0;
    frameSeenByCallback.clear();
  }
  // A widget at (100, 100), 50 x 40.
  ImageWidget made(const std::string& list, WidgetKind kind = KIND_BUTTON, WidgetCallback callback = nullptr,
                   BlendMode blend = BLEND_ALPHA) {
    ImageWidget w;
    w.load(list, blend, kind, WIDGET_MIP_FILTER, WIDGET_MIN_FILTER, WIDGET_MAG_FILTER);
    w.place(100, 100, 50, 40, 0.1f, 0xFFFFFFFF);
    // Left unset when none is given, and that decides whether the pointer can make the widget
    // hover.
    if (callback) w.setOnClick(callback);
    return w;
  }
};

TEST_F(ImageWidgetTest, IdleAndHoverListsLoopEveryTenthOfASecond) {
  writeList("three.int", "onFree i0 i1 i2 onMouse h0 h1 h2 onClick p0");
  ImageWidget w = made("three.int", KIND_BUTTON, countClick);
  EXPECT_EQ(w.currentFrame, "i0");
  std::vector<std::string> seen;
  // Each update lasts slightly longer than a tenth of a second and so moves on one frame: i0 gives
  // i1, i2, then wraps to i0.
  for (int i = 0; i < 4; ++i) {
    w.update(0, 0, 0.101f, false);
    seen.push_back(w.currentFrame);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"i1", "i2", "i0", "i1"}));
  // Entering hover starts on the list's second frame at once.
  seen.clear();
  for (int i = 0; i < 4; ++i) {
    w.update(120, 120, 0.101f, false);
    seen.push_back(w.currentFrame);
  }
  EXPECT_EQ(w.state, WIDGET_HOVER);
  EXPECT_EQ(seen, (std::vector<std::string>{"h1", "h2", "h0", "h1"}));
}

// Updates of 0.01 s are too short for an animation step, so a changed frame here comes from the
// change of state itself.
TEST_F(ImageWidgetTest, PointerStatesAndClicks) {
  writeList("b.int", "onFree idle onMouse hover onClick press");
  struct Case {
    const char* what;
    bool callback;
    int px;
    bool clicked;
    WidgetState state;
    const char* frame;
    int calls;
  };
  // The inside test excludes both edges: with x = 100 and width 50, only 101 to 149 count, so a
  // click at 100 is no click.
  const Case cases[] = {
      {"no callback: no hover", false, 120, false, WIDGET_IDLE, "idle", 0},
      {"no callback: a click still presses", false, 120, true, WIDGET_PRESSED, "press", 0},
      {"with callback: hover", true, 120, false, WIDGET_HOVER, "hover", 0},
      // The update ends after the callback: the frame stays the idle one.
      {"with callback: click", true, 120, true, WIDGET_PRESSED, "idle", 1},
      {"exactly at x: not inside", true, 100, true, WIDGET_IDLE, "idle", 0},
      {"exactly at x + width: not inside", true, 150, false, WIDGET_IDLE, "idle", 0},
  };
  for (const Case& c : cases) {
    clicks = 0;
    ImageWidget w = made("b.int", KIND_BUTTON, c.callback ? countClick : nullptr);
    w.update(c.px, 120, 0.01f, c.clicked);
    EXPECT_EQ(w.state, c.state) << c.what;
    EXPECT_EQ(w.currentFrame, c.frame) << c.what;
    EXPECT_EQ(clicks, c.calls) << c.what;
  }
}

// On an edge the pointer is neither inside nor outside, so the widget keeps the state it had:
// hover survives at x = 100 and 150 and at y = 140, and 151 ends it.
TEST_F(ImageWidgetTest, PointerOnTheEdgeKeepsTheStateAndOutsideLeaves) {
  writeList("b.int", "onFree idle onMouse hover onClick press");
  ImageWidget w = made("b.int", KIND_BUTTON, countClick);
  w.update(120, 120, 0.01f, false);
  ASSERT_EQ(w.state, WIDGET_HOVER);
  for (int edge : {100, 150}) {
    w.update(edge, 120, 0.01f, false);
    EXPECT_EQ(w.state, WIDGET_HOVER) << edge;
  }
  w.update(120, 140, 0.01f, false);  // bottom edge
  EXPECT_EQ(w.state, WIDGET_HOVER);
  w.update(151, 120, 0.01f, false);
  EXPECT_EQ(w.state, WIDGET_IDLE);
  EXPECT_EQ(w.currentFrame, "idle");
}

// A click flips selected and loads the lists of the other state, then calls back. The update ends
// there, so currentFrame still names the old picture while idleFrames already holds the new one.
TEST_F(ImageWidgetTest, CheckBoxSwapsItsListBeforeTheCallbackAndKeepsItsFrame) {
  writeStandardLists();
  ImageWidget w = made("check_free.int", KIND_CHECK_BOX, noteFrame);
  w.update(120, 120, 0.01f, true);
  EXPECT_TRUE(w.selected);
  EXPECT_TRUE(w.changed);
  EXPECT_EQ(frameSeenByCallback, "check_full.tga");
  EXPECT_EQ(w.currentFrame, "check_free.tga");  // until the next animation step
  EXPECT_EQ(w.state, WIDGET_PRESSED);
  w.update(120, 120, 0.01f, false);  // back to hover on the new lists
  EXPECT_EQ(w.currentFrame, "check_full_hover.tga");
  w.update(120, 120, 0.01f, true);
  EXPECT_FALSE(w.selected);
  EXPECT_EQ(frameSeenByCallback, "check_free.tga");
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(plays().size(), 2u);
}

// A second click does not unselect a radio button. changed tells whether this update altered the
// selection, so it drops to false on that click.
TEST_F(ImageWidgetTest, RadioSelectsOnceButAlwaysClicks) {
  writeStandardLists();
  ImageWidget w = made("radio_free.int", KIND_RADIO, noteFrame);
  w.update(120, 120, 0.01f, true);
  EXPECT_TRUE(w.selected);
  EXPECT_TRUE(w.changed);
  EXPECT_EQ(frameSeenByCallback, "radio_full.tga");
  // Clicked again: nothing loads, nothing changes, but the click sounds and calls.
  w.idleFrames = {"marker"};
  w.update(120, 120, 0.01f, true);
  EXPECT_TRUE(w.selected);
  EXPECT_FALSE(w.changed);
  // Loading the list again would have replaced the marker.
  EXPECT_EQ(w.idleFrames, std::vector<std::string>{"marker"});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(plays().size(), 2u);
}

TEST_F(ImageWidgetTest, ClickSoundFollowsTheSoundSwitchAndLevel) {
  writeList("b.int", "onFree idle onMouse hover onClick press");
  application.soundLevel = 80;
  ImageWidget w = made("b.int", KIND_BUTTON, countClick);
  w.update(120, 120, 0.01f, true);
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_NE(plays()[0].find(" at -2000"), std::string::npos) << plays()[0];
  options.soundOn = 0;
  // Clicked again while already pressed: the callback runs once more, since the switch silences
  // only the sound and the widget does not wait for a release.
  w.update(120, 120, 0.01f, true);
  EXPECT_EQ(plays().size(), 1u);
  EXPECT_EQ(clicks, 2);
  application.soundLevel = 0;
}

// A keyword directs the names after it to its list until the next keyword. Names ahead of the
// first keyword have no list of their own, so the kind of widget decides: hover for a check box,
// pressed for a button, idle for an edit box, none for a picture or radio button.
TEST_F(ImageWidgetTest, FrameListReader) {
  const std::string longName(300, 'x');
  struct Case {
    const char* what;
    std::string text;
    WidgetKind kind;
    std::vector<std::string> idle, hover, pressed;
  };
  // In the first row c joins a in the idle list and e joins b in the hover list: a repeated
  // keyword appends and does not start its list afresh.
  const Case cases[] = {
      {"keywords repeat", "onFree a onMouse b onFree c onClick d onMouse e", KIND_PICTURE, {"a", "c"}, {"b", "e"}, {"d"}},
      {"CRLF and tabs", "onFree\r\n\ta\r\n\tb\r\nonClick\tc\r\n", KIND_PICTURE, {"a", "b"}, {}, {"c"}},
      {"keywords are case-sensitive", "onFree a OnMouse onmouse", KIND_PICTURE, {"a", "OnMouse", "onmouse"}, {}, {}},
      {"empty file", "", KIND_PICTURE, {}, {}, {}},
      {"picture kind drops a leading name", "lead onFree a", KIND_PICTURE, {"a"}, {}, {}},
      {"radio kind drops a leading name", "lead onFree a", KIND_RADIO, {"a"}, {}, {}},
      {"button kind keeps it as pressed", "lead onFree a", KIND_BUTTON, {"a"}, {}, {"lead"}},
      {"check box kind keeps it as hover", "lead onFree a", KIND_CHECK_BOX, {"a"}, {"lead"}, {}},
      {"edit box kind keeps it as idle", "lead onFree a", KIND_EDIT_BOX, {"lead", "a"}, {}, {}},
      {"a 300-character word is read whole", "onFree " + longName + " a", KIND_PICTURE, {longName, "a"}, {}, {}},
  };
  for (const Case& c : cases) {
    emptyTextureTables();
    writeList("case.int", c.text);
    ImageWidget w;
    // Hidden first, to show that load turns the widget visible again.
    w.visible = false;
    w.load("case.int", BLEND_ALPHA, c.kind, 1, 2, 1);
    EXPECT_TRUE(w.visible) << c.what;
    EXPECT_EQ(w.idleFrames, c.idle) << c.what;
    EXPECT_EQ(w.hoverFrames, c.hover) << c.what;
    EXPECT_EQ(w.pressedFrames, c.pressed) << c.what;
  }
  // The leading name of a picture is still loaded into the table.
  emptyTextureTables();
  writeList("lead.int", "lead onFree a");
  made("lead.int", KIND_PICTURE);
  EXPECT_LT(guiTextureCache.find("lead"), guiTextureCount);
  // The long name is refused by the table and draws untextured.
  EXPECT_EQ(guiTextureCache.find(longName), guiTextureCount);
}

TEST_F(ImageWidgetTest, MissingFileLeavesEmptyListsAndEmptyListsAreSafe) {
  writeList("b.int", "onFree idle onMouse hover onClick press");
  ImageWidget w = made("b.int", KIND_BUTTON, countClick);
  testing::internal::CaptureStderr();
  // A failed load still clears the three lists, so old frames cannot linger in them, and reports
  // the file in exactly one line.
  w.load("missing.int", BLEND_ALPHA, KIND_BUTTON, 1, 2, 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("missing.int"), std::string::npos);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  EXPECT_TRUE(w.idleFrames.empty() && w.hoverFrames.empty() && w.pressedFrames.empty());
  EXPECT_EQ(w.currentFrame, "idle");  // kept until a step finds a frame

  testing::internal::CaptureStderr();
  ImageWidget empty = made("missing.int", KIND_BUTTON, countClick);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(empty.currentFrame, "");
  // Each update is long enough for an animation step, so all three states have to cope with a list
  // that has no frame to show.
  empty.update(120, 120, 0.2f, false);  // hover
  empty.update(120, 120, 0.2f, true);   // pressed
  empty.update(500, 500, 0.2f, false);  // idle
  EXPECT_EQ(empty.currentFrame, "");
  device->beginScene();
  empty.draw(device.get());
  device->endScene();
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_EQ(device->draws[0].state.textures[0], nullptr);
}

TEST_F(ImageWidgetTest, ColourChannelsPackRounded) {
  struct Case {
    float c;
    uint32_t packed;
  };
  // Values are clamped to 0..1, scaled by 255 and rounded: 0.5 gives 127.5 and so 128, 0.2 gives
  // 51. NAN has to be caught before the conversion, because turning it into an integer is
  // undefined in C++.
  const Case cases[] = {{-0.1f, 0}, {0, 0}, {0.5f, 128}, {0.999f, 255}, {1.2f, 255}, {0.2f, 51}, {NAN, 0}};
  for (const Case& c : cases) EXPECT_EQ(packWidgetChannel(c.c), c.packed) << c.c;
  // Alpha takes the top byte, then red, green and blue: 0x33 is 51 from 0.2, 0x80 is 128 from 0.5.
  EXPECT_EQ(packWidgetColour({0.5f, 0, 1, 0.2f}), 0x3380'00FFu);
}

// The first load of an opaque widget makes no smaller mip levels and no alpha channel;
// reloadTextures does not keep that choice. A full chain for 16 x 16 has five levels: 16, 8, 4, 2
// and 1.
TEST_F(ImageWidgetTest, OpaqueWidgetsLoadOneRgbLevelAndReloadAFullChain) {
  folder.write("int/big.int", "onFree big.tga");
  testing_support::writeTga(folder / "int/big.tga", 16, 16, std::vector<uint32_t>(256, 0xFF336699));
  ImageWidget w = made("big.int", KIND_PICTURE, nullptr, BLEND_OPAQUE);
  auto* first = static_cast<platform::headless::HeadlessTexture*>(guiTextures[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->levelCount(), 1u);
  EXPECT_EQ(first->format, platform::FORMAT_R8G8B8);
  emptyTextureTables();
  w.reloadTextures();
  auto* again = static_cast<platform::headless::HeadlessTexture*>(guiTextures[0]);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->levelCount(), 5u);
  EXPECT_NE(again->format, platform::FORMAT_R8G8B8);
  // Alpha widgets load the plain way the first time too.
  emptyTextureTables();
  made("big.int", KIND_PICTURE, nullptr, BLEND_ALPHA);
  EXPECT_EQ(guiTextures[0]->levelCount(), 5u);
}

TEST_F(ImageWidgetTest, DrawScalesTheQuadAndSetsItsStates) {
  writeList("b.int", "onFree idle onMouse hover onClick press");
  writeList("add.int", "onFree idle");
  // At scale 0.8 the corner (100, 100) moves to (80, 80), and the far corner (150, 140) to (120,
  // 112).
  guiScaleX = guiScaleY = 0.8f;
  ImageWidget w = made("b.int", KIND_BUTTON);
  w.drawnColour = {1, 0.5f, 0, 1};
  ImageWidget glow = made("add.int", KIND_PICTURE, nullptr, BLEND_ADD);
  device->beginScene();
  w.draw(device.get());
  w.draw(device.get());
  glow.draw(device.get());
  device->endScene();
  ASSERT_EQ(device->draws.size(), 3u);
  const DrawRecord& d = device->draws[0];
  EXPECT_EQ(d.type, platform::PRIMITIVE_TRIANGLE_STRIP);
  EXPECT_EQ(d.primitiveCount, 2u);
  // Four floats for x, y, z and rhw, four bytes of colour and two floats for u and v: 16 + 4 + 8.
  EXPECT_EQ(d.stride, 28u);
  auto v = verticesOf<ScreenVertex>(d);
  ASSERT_EQ(v.size(), 4u);
  const float expected[4][4] = {{80, 80, 0, 0}, {120, 80, 1, 0}, {80, 112, 0, 1}, {120, 112, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << i;
    EXPECT_FLOAT_EQ(v[i].u, expected[i][2]) << i;
    EXPECT_FLOAT_EQ(v[i].v, expected[i][3]) << i;
    EXPECT_FLOAT_EQ(v[i].z, 0);
    EXPECT_FLOAT_EQ(v[i].rhw, 1);
    EXPECT_EQ(v[i].colour, 0xFFFF8000u);
  }
  const auto& rs = d.state.renderStates;
  EXPECT_EQ(rs[platform::RS_ZENABLE], 0u);
  EXPECT_EQ(rs[platform::RS_ZWRITEENABLE], 0u);
  EXPECT_EQ(rs[platform::RS_ALPHABLENDENABLE], 1u);
  EXPECT_EQ(rs[platform::RS_SRCBLEND], platform::BLEND_SRCALPHA);
  EXPECT_EQ(rs[platform::RS_DESTBLEND], platform::BLEND_INVSRCALPHA);
  EXPECT_EQ(rs[platform::RS_LIGHTING], 0u);
  EXPECT_EQ(rs[platform::RS_FOGENABLE], 0u);
  const auto& st = d.state.stageStates[0];
  EXPECT_EQ(st[platform::TSS_MIPFILTER], 1u);
  EXPECT_EQ(st[platform::TSS_MINFILTER], 2u);
  EXPECT_EQ(st[platform::TSS_MAGFILTER], 1u);
  EXPECT_EQ(st[platform::TSS_COLOROP], platform::TOP_MODULATE);
  EXPECT_EQ(d.state.vertexShader, platform::FVF_SCREEN_COLOR_UV);
  EXPECT_EQ(d.state.textures[0], guiTextures[guiTextureCache.find("idle")]);
  EXPECT_EQ(device->draws[2].state.renderStates[platform::RS_SRCBLEND], platform::BLEND_ONE);
  EXPECT_EQ(device->draws[2].state.renderStates[platform::RS_DESTBLEND], platform::BLEND_ONE);
  // Afterwards blending is off and depth back on.
  EXPECT_EQ(device->state.renderStates[platform::RS_ALPHABLENDENABLE], 0u);
  EXPECT_EQ(device->state.renderStates[platform::RS_ZENABLE], 1u);
  EXPECT_EQ(device->state.renderStates[platform::RS_ZWRITEENABLE], 1u);
  EXPECT_EQ(currentTexture, guiTextures[guiTextureCache.find("idle")]);
  EXPECT_TRUE(device->faults.empty());
}

TEST_F(ImageWidgetTest, TheBindIsSkippedWhenTheTextureIsAlreadySet) {
  writeList("b.int", "onFree idle");
  ImageWidget w = made("b.int", KIND_PICTURE);
  device->beginScene();
  w.draw(device.get());
  services.log.clear();
  const platform::Texture* bound = currentTexture;
  device->setTexture(0, nullptr);  // behind the table's back: the widget trusts currentTexture
  w.draw(device.get());
  device->endScene();
  // The second draw compares its texture with currentTexture, finds them equal and leaves the
  // device alone, so the quad goes out untextured. Code that binds a texture directly has to keep
  // currentTexture in step.
  EXPECT_EQ(device->draws[1].state.textures[0], nullptr);
  EXPECT_EQ(currentTexture, bound);
}

TEST_F(ImageWidgetTest, InvisibleWidgetsNeitherUpdateNorDraw) {
  writeList("b.int", "onFree idle onMouse hover onClick press");
  ImageWidget w = made("b.int", KIND_BUTTON, countClick);
  w.visible = false;
  // Inside the box, clicked and a full second long: a visible widget would change state and call
  // back.
  w.update(120, 120, 1, true);
  device->beginScene();
  w.draw(device.get());
  device->endScene();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(w.state, WIDGET_IDLE);
  EXPECT_TRUE(device->draws.empty());
}

}  // namespace
}  // namespace widget_test
