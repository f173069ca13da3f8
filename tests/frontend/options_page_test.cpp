// The Setup page and its cancel-game question, driven through the whole
// game's frame: switches, sliders, the skill level, the display mode, OK and
// Cancel, with and without a game in progress.

#include <fstream>
#include <sstream>

#include "engine/music_player.h"
#include "frontend/options_page.h"
#include "tests/frontend/page_driver.h"

namespace page_test {
namespace {

using namespace platform;
using game_test::FrameDriverTest;
using game_test::GameTest;

// Options in the record's order: sound on, music on, difficulty, brightness,
// sound and music volume, screen width and height, reserved.
Options optionsWith(int32_t musicOn, int32_t brightness, int32_t soundVolume, int32_t musicVolume,
                    int32_t width = 800) {
  // Width 1024 pairs with height 768 and every other width with 600. A width of 1280 therefore
  // gives 1280 x 600, which the Setup page does not list.
  return Options{1, musicOn, 1, brightness, soundVolume, musicVolume, width, width == 1024 ? 768 : 600, 1};
}

// Reads the file afresh on each call, so a test can compare it before and after a press. A file
// that cannot be opened gives an empty string, not an error.
std::string optionsFile(FrameDriver& driver) {
  std::ifstream in(driver.folder.path() / "options.dat");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The master volume last given to the music.
std::string lastMusicVolume(FrameDriver& driver) {
  // The log keeps adding up over the driver's life, so only the last entry tells the volume in
  // force. With no entry the result is empty and a comparison fails instead of reading past the
  // end.
  const std::vector<std::string> volumes = driver.platform.log.matching("music: volume");
  return volumes.empty() ? "" : volumes.back();
}

// The index is not checked here or in picture(), so the Setup page must have been opened first.
SliderWidget& slider(int index) { return *optionsScreen.sliders[index]; }
ImageWidget& picture(int index) { return *optionsScreen.pictures[index]; }
// Counted from the end: the mode caption stands just before "Cancel" and "OK", so a text added
// after it would shift this lookup.
const std::string& modeText() { return optionsScreen.texts[optionsScreen.texts.size() - 3]->text; }

enum { SOUND_SLIDER, MUSIC_SLIDER, BRIGHTNESS_SLIDER };
// These index the page's pictures and start at 1; picture 0 is none of the switches or arrows.
enum { SOUND_BOX = 1, MUSIC_BOX, LEFT_ARROW, RIGHT_ARROW };

TEST_F(FrameDriverTest, ThePageShowsTheOptionsAsTheyAre) {
  press(driver, "Setup");
  ASSERT_EQ(currentScreen, SCREEN_OPTIONS);
  EXPECT_EQ(textsOf(optionsScreen),
            (std::vector<std::string>{"Sound on", "Sound volume", "Music on", "Music volume", "Brightness",
                                      "Hard Level", "Novice", "Expert", "Master", "Resolution", "800 x 600",
                                      "Cancel", "OK"}));
  EXPECT_TRUE(findText("OK")->isDefault);
  EXPECT_TRUE(picture(SOUND_BOX).selected && picture(MUSIC_BOX).selected);
  EXPECT_EQ(picture(SOUND_BOX).currentFrame, "check_full.tga");
  // The current level shows full but is not selected.
  auto& radios = optionsScreen.radioGroups[0];
  EXPECT_EQ(radios[0]->currentFrame, "radio_full.tga");
  EXPECT_FALSE(radios[0]->selected);
  EXPECT_EQ(radios[1]->currentFrame, "radio_free.tga");
  // Levels 100, 100 and 255: every knob at the right end.
  for (int i : {SOUND_SLIDER, MUSIC_SLIDER, BRIGHTNESS_SLIDER}) EXPECT_EQ(slider(i).x, 808) << i;
  EXPECT_EQ(slider(SOUND_SLIDER).track.y, 222);
  // The backup is already filled once the page is open, before any control has been touched.
  EXPECT_EQ(optionsBackup.brightness, 255);
}

TEST(OptionsPage, TheMusicSwitchSilencesAtOnceAndCancelPutsItBack) {
  // Each row gives the switch at boot, the volume after one click and the volume after Cancel. Off
  // is the bottom of the same scale: 0 x 50 - 5000 = -5000.
  const struct {
    int32_t startsOn;
    const char* switched;
    const char* cancelled;
  } cases[] = {
      // Level 80: on is 80 x 50 - 5000.
      {1, "music: volume -5000", "music: volume -1000"},
      {0, "music: volume -1000", "music: volume -5000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startsOn);
    // Each case needs its own driver, and the options must be written before boot for the game to
    // start with them.
    FrameDriver driver;
    driver.writeOptions(optionsWith(c.startsOn, 255, 100, 80));
    ASSERT_TRUE(driver.boot());
    press(driver, "Setup");
    clickPicture(driver, picture(MUSIC_BOX));
    EXPECT_EQ(options.musicOn, !c.startsOn);
    EXPECT_EQ(lastMusicVolume(driver), c.switched);
    // The sliders' callbacks run on these frames too; none of them may bring back the volume that
    // the switch has just changed.
    driver.stepFor(0.5f);
    EXPECT_EQ(lastMusicVolume(driver), c.switched);
    // The track plays on.
    EXPECT_TRUE(driver.platform.log.matching("music: stop").empty());
    EXPECT_TRUE(musicPlayer.isPlaying());
    press(driver, "Cancel");
    EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
    EXPECT_EQ(options.musicOn, c.startsOn);
    EXPECT_EQ(lastMusicVolume(driver), c.cancelled);
  }
}

TEST_F(FrameDriverTest, ABrightnessDragMovesTheRampEachFrameAndCancelRestoresIt) {
  press(driver, "Setup");
  SliderWidget& knob = slider(BRIGHTNESS_SLIDER);
  // The offset lands inside the knob near its middle, so taking hold of it does not move the
  // level: the ramp still reads 255 below.
  driver.pointAt(knob.x + 12, knob.y + 15);
  driver.setMouseButton(0, true);
  driver.step();
  uint16_t previous = driver.device()->gammaRamp.red[1];
  EXPECT_EQ(previous, 255);
  // Five pointer spots, 780 down to 620, each further left than the last, so the level has to fall
  // strictly at every step.
  for (int x = 780; x >= 620; x -= 40) {
    driver.pointAt(x, knob.y + 15);
    driver.step();  // the level follows the knob one frame late
    const uint16_t now = driver.device()->gammaRamp.red[1];
    EXPECT_LT(now, previous) << x;
    EXPECT_EQ(now, application.gammaLevel);
    EXPECT_EQ(options.brightness, application.gammaLevel);
    previous = now;
  }
  // The knob must be let go before Cancel is pressed, since press() needs the button up to make a
  // click of its own.
  driver.setMouseButton(0, false);
  driver.step();
  press(driver, "Cancel");
  EXPECT_EQ(application.gammaLevel, 255);
  EXPECT_EQ(driver.device()->gammaRamp.red[1], 255);
}

TEST(OptionsPage, TheArrowsWrapAndAnUnlistedWidthShowsTheSmallestMode) {
  FrameDriver driver;
  driver.writeOptions(optionsWith(1, 255, 100, 100, 1280));
  ASSERT_TRUE(driver.boot());
  press(driver, "Setup");
  EXPECT_EQ(modeText(), "640 x 480");
  // The modes run 640, 800, 1024. The first left click wraps from the smallest to the largest and
  // the right click after it wraps back; the rest walk between neighbours.
  const struct {
    int arrow;
    const char* mode;
  } steps[] = {{LEFT_ARROW, "1024 x 768"}, {RIGHT_ARROW, "640 x 480"}, {RIGHT_ARROW, "800 x 600"},
               {RIGHT_ARROW, "1024 x 768"}, {LEFT_ARROW, "800 x 600"}};
  for (const auto& s : steps) {
    clickPicture(driver, picture(s.arrow));
    EXPECT_EQ(modeText(), s.mode);
  }
}

TEST_F(FrameDriverTest, OkResetsTheDeviceOnlyForANewMode) {
  const int resets = driver.device()->resets;
  press(driver, "Setup");
  press(driver, "OK");
  EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
  EXPECT_EQ(driver.device()->resets, resets);
  // The file's order is not the record's: brightness comes first and difficulty second, with width
  // and height seventh and eighth.
  EXPECT_EQ(optionsFile(driver), "255 1 100 100 1 1 800 600 1");

  press(driver, "Setup");
  clickPicture(driver, picture(RIGHT_ARROW));
  EXPECT_EQ(driver.device()->resets, resets);  // nothing until OK
  press(driver, "OK");
  EXPECT_EQ(driver.device()->resets, resets + 1);
  EXPECT_EQ(application.presentParams.backBufferWidth, 1024u);
  EXPECT_EQ(application.presentParams.backBufferHeight, 768u);
  // 1024 pixels over a virtual width of 1000 units gives 1.024.
  EXPECT_FLOAT_EQ(guiScaleX, 1.024f);
  EXPECT_EQ(optionsFile(driver), "255 1 100 100 1 1 1024 768 1");
  EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
}

TEST_F(FrameDriverTest, OpeningAndOkKeepEveryLevel) {
  // This covers levels below what a knob at its left end gives, such as volume 20 or brightness
  // 40. Opening the page must not pull them up into the slider's range.
  for (int level = 0; level <= 255; ++level) {
    // Wraps into 0 to 100: level 100 gives 100, 101 gives 0 and 255 gives 53.
    const uint8_t volume = static_cast<uint8_t>(level % 101);
    application.soundLevel = application.musicLevel = volume;
    application.setGamma(static_cast<uint8_t>(level));
    // A rounding loss of one step per visit could pass once unnoticed; five visits in a row let it
    // add up.
    for (int round = 0; round < 5; ++round) {
      driver.device()->draws.clear();  // what the device keeps of every draw
      showOptions();
      // A few frames of the page, its sliders' callbacks running, then OK.
      driver.step(3);
      // Cleared by hand instead of waited out, which keeps the 256 x 5 rounds short.
      clickCooldown = 0;
      pressEnter(driver);
      ASSERT_EQ(currentScreen, SCREEN_MAIN_MENU);
    }
    ASSERT_EQ(application.soundLevel, volume) << level;
    ASSERT_EQ(application.musicLevel, volume) << level;
    ASSERT_EQ(application.gammaLevel, level);
    ASSERT_EQ(options.soundVolume, volume);
    ASSERT_EQ(options.musicVolume, volume);
    ASSERT_EQ(options.brightness, level);
  }
}

TEST_F(FrameDriverTest, DragsToTheEndsGiveTheTopAndBottomLevelsOneFrameLate) {
  // Starting values away from both ends, so that each drag below has to change its level.
  application.soundLevel = application.musicLevel = 73;
  application.setGamma(200);
  press(driver, "Setup");
  // The left end is not zero: it gives 50 for sound and 100 for brightness. Row order matters, as
  // each row starts where the last one on that slider stopped.
  const struct {
    int slider, toX, after;
  } cases[] = {{SOUND_SLIDER, 2000, 100},
               {SOUND_SLIDER, 0, 50},
               {MUSIC_SLIDER, 2000, 100},
               {BRIGHTNESS_SLIDER, 2000, 255},
               {BRIGHTNESS_SLIDER, 0, 100}};
  auto level = [](int slider) {
    return slider == SOUND_SLIDER ? application.soundLevel
           : slider == MUSIC_SLIDER ? application.musicLevel
                                    : application.gammaLevel;
  };
  for (const auto& c : cases) {
    // Packs both numbers into one trace value: the brightness slider (2) dragged to 2000 shows as
    // 22000.
    SCOPED_TRACE(c.slider * 10000 + c.toX);
    SliderWidget& knob = slider(c.slider);
    driver.pointAt(knob.x + 12, knob.y + 15);
    driver.setMouseButton(0, true);
    driver.step();
    driver.pointAt(c.toX, knob.y + 15);
    // The pointer has moved but the level must still be the old one; the next frame brings it
    // over.
    EXPECT_NE(level(c.slider), c.after);
    driver.step();
    EXPECT_EQ(level(c.slider), c.after);
    driver.setMouseButton(0, false);
    driver.step();
  }
  EXPECT_EQ(options.soundVolume, 50);
  EXPECT_EQ(options.brightness, 100);
}

TEST(OptionsPage, CancelHoldsAFilesVolumeToTheSliderRange) {
  FrameDriver driver;
  // A sound volume of 300 lies above the slider's top of 100. Cancel puts back the held value,
  // 100, and the file is rewritten with it.
  driver.writeOptions(optionsWith(1, 255, 300, 100));
  ASSERT_TRUE(driver.boot());
  press(driver, "Setup");
  press(driver, "Cancel");
  EXPECT_EQ(application.soundLevel, 100);
  EXPECT_EQ(optionsFile(driver), "255 1 100 100 1 1 800 600 1");
}

class OptionsInAGameTest : public GameTest {
 protected:
  void openSetup() {
    driver.pressKey(KEY_ESCAPE);
    ASSERT_EQ(currentScreen, SCREEN_MAIN_MENU);
    press(driver, "Setup");
    ASSERT_EQ(currentScreen, SCREEN_OPTIONS);
  }
  void chooseMaster() {
    // The third radio is index 2, yet Master is stored as 3, so index and stored level differ by
    // one. The record changes on the click, before OK.
    clickPicture(driver, *optionsScreen.radioGroups[0][2]);
    ASSERT_EQ(options.difficulty, DIFFICULTY_MASTER);
  }
};

TEST_F(OptionsInAGameTest, OkAtTheSameLevelKeepsTheGameToContinue) {
  openSetup();
  press(driver, "OK");
  ASSERT_EQ(currentScreen, SCREEN_MAIN_MENU);
  EXPECT_EQ(gameInProgress, 1);
  press(driver, "Continue");
  EXPECT_EQ(menuActive, 0);
  EXPECT_EQ(currentScreen, SCREEN_NONE);
}

TEST_F(OptionsInAGameTest, NoToTheQuestionRestoresFileAndRecordButKeepsTheNewMode) {
  openSetup();
  chooseMaster();
  // Both a new level and a new mode are chosen: the level brings up the question, while the mode
  // is already applied when the question shows.
  clickPicture(driver, picture(RIGHT_ARROW));
  press(driver, "OK");
  ASSERT_EQ(currentScreen, SCREEN_CANCEL_GAME);
  EXPECT_EQ(menuActive, 1);
  EXPECT_EQ(cancelGameScreen.underlay, &optionsScreen);
  EXPECT_EQ(textsOf(cancelGameScreen),
            (std::vector<std::string>{"Yes", "No", "This will cancel currrent", "game. Continue ?"}));
  EXPECT_EQ(application.presentParams.backBufferWidth, 1024u);

  press(driver, "No");
  ASSERT_EQ(currentScreen, SCREEN_OPTIONS);
  EXPECT_EQ(options.difficulty, DIFFICULTY_NOVICE);
  // From here the record and the device disagree on purpose: the record says 800 while the back
  // buffer stays 1024 wide.
  EXPECT_EQ(options.screenWidth, 800);
  EXPECT_EQ(optionsFile(driver), "255 1 100 100 1 1 800 600 1");
  EXPECT_EQ(modeText(), "800 x 600");
  EXPECT_EQ(optionsScreen.radioGroups[0][0]->currentFrame, "radio_full.tga");
  EXPECT_EQ(application.presentParams.backBufferWidth, 1024u);
  EXPECT_EQ(gameInProgress, 1);
}

TEST_F(OptionsInAGameTest, YesEndsTheGameAndStoresTheNewLevel) {
  openSetup();
  chooseMaster();
  press(driver, "OK");
  ASSERT_EQ(currentScreen, SCREEN_CANCEL_GAME);
  // Enter alone answers Yes here, without the pointer.
  pressEnter(driver);
  EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
  EXPECT_EQ(gameInProgress, 0);
  // The caption is still on the main menu, but without a callback it can no longer be pressed.
  EXPECT_EQ(findText("Continue")->onClick, nullptr);
  EXPECT_EQ(optionsFile(driver), "255 3 100 100 1 1 800 600 1");
}

TEST_F(OptionsInAGameTest, EscapeOnThePageBackToTheGameKeepsTheBrightness) {
  openSetup();
  chooseMaster();
  drag(driver, slider(BRIGHTNESS_SLIDER), 600);
  // Kept to show that leaving by Escape restores the record's brightness to 255 but leaves the
  // screen at the dragged level, unlike Cancel, which restores both.
  const uint8_t dragged = application.gammaLevel;
  EXPECT_LT(dragged, 255);
  ASSERT_TRUE(driver.runUntil([] { return clickCooldown <= 0; }, 30));
  driver.pressKey(KEY_ESCAPE);
  EXPECT_EQ(menuActive, 0);
  EXPECT_EQ(options.difficulty, DIFFICULTY_NOVICE);
  EXPECT_EQ(options.brightness, 255);
  EXPECT_EQ(application.gammaLevel, dragged);
}

}  // namespace
}  // namespace page_test
