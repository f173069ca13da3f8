/*
 * Calls MenuScreen::update and draw directly, without the game's frame loop, and checks how a
 * screen treats clicks, focus, radio groups, its underlay and callbacks that change the screen
 * beneath it. The screens are shared objects that beginPage fills, and currentScreen, menuActive
 * and clickCooldown are shared as well, so tests set them by hand between steps. beginPage leaves
 * skipNextUpdate set: a test must spend one update on it or clear the flag before the update it
 * wants to check. Callbacks are plain functions, so they report through counters that SetUp
 * zeroes.
 */
#include "frontend/menu_screen.h"

#include "frontend/menu_screens.h"
#include "frontend/pages.h"
#include "platform/system.h"
#include "tests/frontend/widget_fixture.h"

namespace widget_test {
namespace {

using namespace platform;

// Shared by the picture and the text callbacks, so it gives the total of clicks taken, not which
// widget took them.
int calls = 0;
void countPicture(ImageWidget*) { ++calls; }
void countText(TextWidget*) { ++calls; }

const Color GREEN{50, 255, 50, 255};

// A page of the main-menu screen: a background, a picture button at
// (100, 100) 50 x 40 and a text button centred on (500, 300).
void buildTestPage() {
  MenuScreen* s = beginPage(SCREEN_MAIN_MENU);
  // The order counts: tests reach the picture button as pictures[1] and the text as texts[0].
  addPicture(s->pictures, "button.int", BLEND_OPAQUE, KIND_PICTURE, 0, 0, 1000, 750, 0xFFFFFFFF);
  addPicture(s->pictures, "button.int", BLEND_ALPHA, KIND_BUTTON, 100, 100, 50, 40, 0xFFFFFFFF, countPicture);
  addText(*s, "Hello", 500, 300, 20, GREEN, ALIGN_CENTRE, 0, countText);
}

// Builds the page anew while the click of its own text is still being handled, so the update that
// called it must not rely on the old widgets afterwards.
void rebuildOwnPage(TextWidget*) {
  ++calls;
  buildTestPage();
}
// Empties every screen, including the one whose update is still running, so nothing is left there
// for that update to go on with.
void clearEveryPage(TextWidget*) {
  ++calls;
  forEachScreen([](MenuScreen& s) { s.clear(); });
}
// Makes another screen current from inside a picture's click; the rest of the old page's update
// then has to notice that it was left.
void leaveForTheTable(ImageWidget*) {
  ++calls;
  beginPage(SCREEN_HIGH_SCORES);
}
int frameCalls = 0;
void countFrame(MenuScreen*) { ++frameCalls; }

class MenuScreenTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    writeStandardLists();
    calls = 0;
    frameCalls = 0;
  }
  // Adds a box covering x 350 to 650 and y to y + 40. The screen owns it, so the returned pointer
  // lasts only until the list is cleared. Adding more boxes does not move it, since the list holds
  // pointers.
  EditWidget* addBox(MenuScreen& s, int y) {
    s.editBoxes.push_back(std::make_unique<EditWidget>());
    EditWidget* box = s.editBoxes.back().get();
    box->load("edit.int", BLEND_ALPHA, KIND_EDIT_BOX, 1, 2, 1);
    box->place(350, y, 300, 40, 0, 0xFFFFFFFF);
    return box;
  }
};

TEST_F(MenuScreenTest, IdsNameTheirScreens) {
  // The ids have gaps: 0 and 4 lie below or between real screens, 28 and -1 outside them, and each
  // must give null.
  const std::pair<int, MenuScreen*> cases[] = {
      {0, nullptr},  {1, &mainMenuScreen},      {2, &optionsScreen},        {3, &helpPage1Screen},
      {4, nullptr},  {5, &helpPage2Screen},      {10, &highScoresScreen},    {14, &cancelGameScreen},
      {17, &quitScreen}, {19, &nameEntryScreen}, {24, &episodeDoneScreen},   {25, &episodeChoiceScreen},
      {26, &episodeLockedScreen}, {27, &gameWonScreen}, {28, nullptr}, {-1, nullptr},
  };
  for (const auto& [id, screen] : cases) EXPECT_EQ(screenFor(id), screen) << id;
}

TEST_F(MenuScreenTest, BuildersSetTheSwitchStateAndDialogsLeaveMenuActive) {
  for (int id : {SCREEN_QUIT, SCREEN_CANCEL_GAME}) {
    // Zeroed before each build, so a dialog builder that switched the menus on would be caught.
    menuActive = 0;
    MenuScreen* s = beginPage(id);
    EXPECT_EQ(currentScreen, id);
    EXPECT_EQ(menuActive, 0) << id;
    EXPECT_TRUE(s->skipNextUpdate && s->active);
  }
  // menuActive is still 0 from the loop above, so the 1 expected below must come from showGameWon,
  // which also ends the game in progress.
  gameInProgress = 1;
  showGameWon();
  EXPECT_EQ(currentScreen, SCREEN_GAME_WON);
  EXPECT_EQ(menuActive, 1);
  EXPECT_EQ(gameInProgress, 0);
  backToMainMenu();
  EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
  resumeGame();
  EXPECT_EQ(currentScreen, SCREEN_NONE);
  EXPECT_EQ(menuActive, 0);
}

TEST_F(MenuScreenTest, TheFrameAfterABuildIgnoresTheClick) {
  buildTestPage();
  // The point lies on the picture button (x 100 to 150, y 100 to 140), yet this update only uses
  // up skipNextUpdate and the click is lost.
  mainMenuScreen.update(120, 120, 0.02f, false, true);
  mainMenuScreen.update(500, 310, 0.02f, false, true);
  EXPECT_EQ(calls, 1);  // only the second frame's click
  // Drops the cooldown left by the text's click, so that the next click is judged by itself.
  clickCooldown = 0;
  mainMenuScreen.update(120, 120, 0.02f, false, true);
  EXPECT_EQ(calls, 2);
}

TEST_F(MenuScreenTest, TabMovesTheFocusBetweenTwoBoxesOnly) {
  MenuScreen* s = beginPage(SCREEN_NAME_ENTRY);
  s->skipNextUpdate = false;
  EditWidget* first = addBox(*s, 100);
  first->focused = true;
  // The key stays down for the whole test, so only the number of boxes and the cooldown decide
  // whether an update moves the focus.
  holdKey(KEY_TAB);
  s->update(0, 0, 0.02f, false, false);
  EXPECT_TRUE(first->focused);  // one box: Tab does nothing
  // A Tab that moved nothing must not start the cooldown, or the move to the second box below
  // would be held back.
  EXPECT_FLOAT_EQ(clickCooldown, 0);
  EditWidget* second = addBox(*s, 200);
  s->update(0, 0, 0.02f, false, false);
  EXPECT_FALSE(first->focused);
  EXPECT_TRUE(second->focused);
  s->update(0, 0, 0.02f, false, false);  // within the cooldown
  EXPECT_TRUE(second->focused);
  // With the cooldown over, the same held key acts again and wraps from the last box to the first.
  clickCooldown = 0;
  s->update(0, 0, 0.02f, false, false);
  EXPECT_TRUE(first->focused);
  EXPECT_FALSE(second->focused);
}

TEST_F(MenuScreenTest, AClickedBoxTakesTheFocusFromTheOthers) {
  MenuScreen* s = beginPage(SCREEN_NAME_ENTRY);
  s->skipNextUpdate = false;
  EditWidget* first = addBox(*s, 100);
  EditWidget* second = addBox(*s, 200);
  first->focused = true;
  // y 220 is inside the second box (200 to 240) and below the first (100 to 140).
  s->update(400, 220, 0.02f, false, true);
  EXPECT_FALSE(first->focused);
  EXPECT_TRUE(second->focused);
}

TEST_F(MenuScreenTest, RadioButtonsOfAGroupExcludeEachOtherInOneFrame) {
  MenuScreen* s = beginPage(SCREEN_OPTIONS);
  s->skipNextUpdate = false;
  for (int i = 0; i < 3; ++i)
    addPicture(s->radioGroups[0], "radio_free.int", BLEND_ALPHA, KIND_RADIO, 100 + 100 * i, 100, 50, 50,
               0xFFFFFFFF);
  addPicture(s->radioGroups[1], "radio_full.int", BLEND_ALPHA, KIND_RADIO, 100, 300, 50, 50, 0xFFFFFFFF);
  auto& group = s->radioGroups[0];
  // The selected flag and the frames are separate state, so both are set to make the first radio
  // look and count as chosen.
  group[0]->selected = true;
  group[0]->load("radio_full.int", BLEND_ALPHA, KIND_RADIO, 1, 2, 1);
  s->radioGroups[1][0]->selected = true;
  // The radios start at x 100, 200 and 300 and are 50 wide, so x 220 hits the middle one. This
  // single update must both select it and release the first.
  s->update(220, 120, 0.02f, false, true);
  EXPECT_FALSE(group[0]->selected);
  EXPECT_TRUE(group[1]->selected);
  EXPECT_FALSE(group[2]->selected);
  EXPECT_EQ(group[0]->idleFrames, std::vector<std::string>{"radio_free.tga"});
  EXPECT_EQ(group[1]->idleFrames, std::vector<std::string>{"radio_full.tga"});
  EXPECT_TRUE(s->radioGroups[1][0]->selected);  // another group is left alone
}

TEST_F(MenuScreenTest, AnUnderlayIsDrawnAsItWasLastUpdated) {
  font.create("font.tga", 16, 7, 32, 36.571430f, device.get());
  font.restore(device.get());
  buildTestPage();
  mainMenuScreen.skipNextUpdate = false;
  // Ten updates with the pointer on the text let it grow past its size of 20, which gives the
  // underlay a state that differs from a fresh page.
  for (int i = 0; i < 10; ++i) mainMenuScreen.update(500, 310, 0.02f, false, false);
  const float grown = mainMenuScreen.texts[0]->drawnSize;
  ASSERT_GT(grown, 20);
  MenuScreen* quit = beginPage(SCREEN_QUIT);
  quit->underlay = &mainMenuScreen;
  addPicture(quit->pictures, "button.int", BLEND_ALPHA, KIND_PICTURE, 250, 200, 500, 300, 0xFFFFFFFF);
  // Only the dialog is updated. Were the update passed on to the underlay, the pointer at (0, 0)
  // would be off the text and its size would change.
  for (int i = 0; i < 10; ++i) quit->update(0, 0, 0.02f, false, false);
  EXPECT_FLOAT_EQ(mainMenuScreen.texts[0]->drawnSize, grown);
  device->beginScene();
  quit->draw(device.get());
  device->endScene();
  // Underlay: background, button, shadowless text; then the dialog's box.
  ASSERT_EQ(device->draws.size(), 4u);
  EXPECT_FLOAT_EQ(verticesOf<ScreenVertex>(device->draws[3])[0].x, 250);
  auto glyph = verticesOf<ScreenVertex>(device->draws[2]);
  EXPECT_FLOAT_EQ(glyph[2].x - glyph[0].x, grown);  // the first glyph's width
}

TEST_F(MenuScreenTest, ClearDeletesEveryWidgetAndKeepsUnderlayAndCallback) {
  buildTestPage();
  addBox(mainMenuScreen, 100);
  mainMenuScreen.sliders.push_back(std::make_unique<SliderWidget>());
  // Uses group 4, so a clear that stopped after the first group would fail the loop below.
  addPicture(mainMenuScreen.radioGroups[4], "radio_free.int", BLEND_ALPHA, KIND_RADIO, 0, 0, 5, 5, 0xFFFFFFFF);
  mainMenuScreen.underlay = &quitScreen;
  mainMenuScreen.setOnFrame(countFrame);
  mainMenuScreen.clear();
  EXPECT_TRUE(mainMenuScreen.pictures.empty() && mainMenuScreen.texts.empty() && mainMenuScreen.editBoxes.empty() &&
              mainMenuScreen.sliders.empty());
  for (auto& g : mainMenuScreen.radioGroups) EXPECT_TRUE(g.empty());
  EXPECT_FALSE(mainMenuScreen.active);
  // Clearing removes the widgets but does not detach the underlay or the per-frame callback; code
  // that wants them gone must reset them itself.
  EXPECT_EQ(mainMenuScreen.underlay, &quitScreen);
  EXPECT_EQ(mainMenuScreen.onFrame, countFrame);
  device->beginScene();
  mainMenuScreen.draw(nullptr);
  EXPECT_TRUE(mainMenuScreen.active);  // even without a device
  device->endScene();
}

TEST_F(MenuScreenTest, CallbacksMayRebuildTheirPageOrClearEveryPage) {
  for (TextCallback callback : {rebuildOwnPage, clearEveryPage}) {
    calls = 0;
    buildTestPage();
    mainMenuScreen.texts[0]->setOnClick(callback);
    // A second text button that would fire if the update went on unguarded.
    addText(mainMenuScreen, "Again", 500, 300, 20, GREEN, ALIGN_CENTRE, 0, countText);
    mainMenuScreen.skipNextUpdate = false;
    clickCooldown = 0;
    // Both texts sit at (500, 300), so the click would fit each of them. A count of 1 shows that
    // the update stopped after the first callback, touching neither the second text nor a rebuilt
    // one.
    mainMenuScreen.update(500, 310, 0.02f, false, true);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(MenuScreenTest, NoPerFrameCallbackOnceItsPageWasLeft) {
  buildTestPage();
  mainMenuScreen.setOnFrame(countFrame);
  mainMenuScreen.skipNextUpdate = false;
  mainMenuScreen.update(0, 0, 0.02f, false, false);
  EXPECT_EQ(frameCalls, 1);
  // pictures[1] is the button under (120, 120); its click leaves the page before the per-frame
  // callback's turn, so frameCalls stays at 1.
  mainMenuScreen.pictures[1]->setOnClick(leaveForTheTable);
  mainMenuScreen.update(120, 120, 0.02f, false, true);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(currentScreen, SCREEN_HIGH_SCORES);
  EXPECT_EQ(frameCalls, 1);
  // Nor while the menus are off.
  currentScreen = SCREEN_MAIN_MENU;
  // The page is current again, so menuActive alone holds the callback back here.
  menuActive = 0;
  mainMenuScreen.update(0, 0, 0.02f, false, false);
  EXPECT_EQ(frameCalls, 1);
}

TEST_F(MenuScreenTest, ReloadTouchesEveryWidgetList) {
  MenuScreen* s = beginPage(SCREEN_OPTIONS);
  addPicture(s->pictures, "button.int", BLEND_ALPHA, KIND_PICTURE, 0, 0, 5, 5, 0xFFFFFFFF);
  addBox(*s, 100);
  addPicture(s->radioGroups[0], "radio_free.int", BLEND_ALPHA, KIND_RADIO, 0, 0, 5, 5, 0xFFFFFFFF);
  s->sliders.push_back(std::make_unique<SliderWidget>());
  s->sliders[0]->load("knob.int", BLEND_ALPHA, KIND_KNOB, 1, 2, 1);
  s->sliders[0]->track.load("track.int", BLEND_ALPHA, KIND_PICTURE, 1, 2, 1);
  // Starting from empty tables, the cache afterwards holds just the names that the reload entered.
  emptyTextureTables();
  s->reloadTextures();
  std::vector<std::string> names;
  for (const auto& e : guiTextureCache.entries) names.push_back(e.name);
  // Entries follow the order of the reload: pictures, edit boxes, radios, then sliders with the
  // knob before its track. Each image enters its idle, hover and press frame.
  const std::vector<std::string> expected = {"button.tga", "button_hover.tga", "button_press.tga",
                                             "edit.tga", "edit_hover.tga", "edit_press.tga",
                                             "radio_free.tga", "radio_free_hover.tga", "radio_free_press.tga",
                                             "knob.tga", "knob_hover.tga", "knob_press.tga",
                                             "track.tga", "track_hover.tga", "track_press.tga"};
  EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace widget_test
