// The Setup page and its cancel-game question.

#include "frontend/options_page.h"

#include "engine/music_player.h"
#include "frontend/menu_screens.h"
#include "frontend/page_style.h"
#include "frontend/pages.h"
#include "frontend/question_page.h"
#include "game/game_application.h"
#include "game/game_state.h"
#include "shell/options.h"

// Counts from 1, so it is an index into MODES plus one.
int resolutionChoice = 1;
int resolutionAtOpen = 1;

namespace {

constexpr char OPTIONS_FILE[] = "options.dat";

struct DisplayMode {
  int width, height;
  const char* caption;
};
// By resolutionChoice - 1.
constexpr DisplayMode MODES[] = {{640, 480, "640 x 480"}, {800, 600, "800 x 600"}, {1024, 768, "1024 x 768"}};
// Must equal the length of MODES: the arrows wrap at it, and a larger count would index past the
// end.
constexpr int MODE_COUNT = 3;

// The knob's centre runs from SLIDER_MIN_X (value 0) to SLIDER_MAX_X (1).
constexpr float SLIDER_MIN_X = 590, SLIDER_MAX_X = 820;
// Volumes run 50..100 over the track, the brightness 100..255.
constexpr int VOLUME_LOW = 50, VOLUME_SPAN = 50;
// 100 + 155 = 255, the most that the uint8_t level can hold.
constexpr int BRIGHTNESS_LOW = 100, BRIGHTNESS_SPAN = 155;
// The music's master volume is the setting x 50 - 5000; 0 is silence.
constexpr int MUSIC_VOLUME_STEP = 50;

// While the music is off it plays on at the lowest volume.
void setMusicVolume(bool on) { musicPlayer.setVolume(on ? application.musicLevel * MUSIC_VOLUME_STEP : 0); }

// A knob placed at rest shows its level only up to a truncation, and reading
// it back truncates again, so a level is taken from the knob only while it
// is held (the release frame included); otherwise the level stays as it was.
bool dragged(ImageWidget* knob) { return knob->state == WIDGET_PRESSED; }
// The cast holds only for knobs made by addSlider, which attaches these callbacks to
// SliderWidgets.
float valueOf(ImageWidget* knob) { return static_cast<SliderWidget*>(knob)->value; }

// Called on every slider update, moved or not. A held knob at value 0.5 gives 50 + 25 = 75;
// otherwise the option just takes over the level in use.
void applySoundVolume(ImageWidget* knob) {
  if (dragged(knob)) application.soundLevel = static_cast<uint8_t>(VOLUME_LOW + static_cast<int>(VOLUME_SPAN * valueOf(knob)));
  options.soundVolume = application.soundLevel;
}

void applyMusicVolume(ImageWidget* knob) {
  if (dragged(knob)) application.musicLevel = static_cast<uint8_t>(VOLUME_LOW + static_cast<int>(VOLUME_SPAN * valueOf(knob)));
  options.musicVolume = application.musicLevel;
  // While the music is off the new level is only stored; setting it here would make the music
  // heard again. toggleMusic applies it later.
  if (options.musicOn) setMusicVolume(true);
}

// The fraction is cut after the sum: value 0.5 gives 100 + 77.5, so 177. With the knob at rest the
// current level is set again, and the option is read back from gammaLevel after setGamma.
void applyBrightness(ImageWidget* knob) {
  const uint8_t level = dragged(knob)
                            ? static_cast<uint8_t>(static_cast<int>(BRIGHTNESS_LOW + BRIGHTNESS_SPAN * valueOf(knob)))
                            : application.gammaLevel;
  application.setGamma(level);
  options.brightness = application.gammaLevel;
}

void toggleSound() { options.soundOn = !options.soundOn; }

// Takes effect at once, so cancelOptions has to undo it in the player as well as in the record.
void toggleMusic() {
  options.musicOn = !options.musicOn;
  setMusicVolume(options.musicOn);
}

// These change only the record. MenuScreen clears the other radio buttons, and a running game is
// not asked about until OK.
void setDifficultyNovice() { options.difficulty = DIFFICULTY_NOVICE; }
void setDifficultyExpert() { options.difficulty = DIFFICULTY_EXPERT; }
void setDifficultyMaster() { options.difficulty = DIFFICULTY_MASTER; }

// The mode text is the third-last text of the page.
void showChosenMode() {
  auto& texts = optionsScreen.texts;
  if (texts.size() >= 3) texts[texts.size() - 3]->text = MODES[resolutionChoice - 1].caption;
}

void previousResolution() {
  // Steps 3, 2, 1 and round to 3 again. Only the choice and its caption change; the display waits
  // for OK.
  resolutionChoice = resolutionChoice == 1 ? MODE_COUNT : resolutionChoice - 1;
  showChosenMode();
}

void nextResolution() {
  resolutionChoice = resolutionChoice == MODE_COUNT ? 1 : resolutionChoice + 1;
  showChosenMode();
}

// The display mode is applied first, even if the cancel-game question follows. When it does,
// nothing is saved here: the answer to the question saves the record.
void acceptOptions() {
  if (resolutionChoice != resolutionAtOpen) {
    const DisplayMode& mode = MODES[resolutionChoice - 1];
    application.presentParams.backBufferWidth = options.screenWidth = mode.width;
    application.presentParams.backBufferHeight = options.screenHeight = mode.height;
    // Comes after both sizes are in presentParams, so that the reset works with the new mode.
    application.resetDevice();
  }
  if (gameInProgress && options.difficulty != optionsBackup.difficulty) {
    showCancelGameConfirm();
    return;
  }
  saveOptions(OPTIONS_FILE);
  showMainMenu();
}

void cancelOptions() {
  // Compared before the record is restored, since afterwards the two would be equal. The volume
  // set here still uses the level from the slider.
  if (options.musicOn != optionsBackup.musicOn) setMusicVolume(optionsBackup.musicOn);
  options = optionsBackup;
  // The file's values may lie outside a byte: held as the game set-up holds them.
  application.setGamma(brightnessLevel(options.brightness));
  // The sliders changed the levels in use as well as the record, so those are put back too.
  application.soundLevel = volumeLevel(options.soundVolume);
  application.musicLevel = volumeLevel(options.musicVolume);
  saveOptions(OPTIONS_FILE);
  // Sets the volume again, now with the restored level.
  if (options.musicOn) setMusicVolume(true);
  showMainMenu();
}

void confirmCancelGame() {
  // Cleared before the main menu is built, which then shows Continue dimmed. The new settings are
  // kept.
  gameInProgress = 0;
  saveOptions(OPTIONS_FILE);
  showMainMenu();
}

void declineCancelGame() {
  options = optionsBackup;
  // The save must come before showOptions, which reads the file again and would otherwise bring
  // back whatever it held before.
  saveOptions(OPTIONS_FILE);
  showOptions();
}

// Ticked when `on`, and then selected too.
void addCheckBox(MenuScreen& screen, bool on, int x, int y, WidgetCallback onClick) {
  ImageWidget* box = addPicture(screen.pictures, on ? "check_full.int" : "check_free.int", BLEND_ALPHA,
                                KIND_CHECK_BOX, x, y, 40, 40, PICTURE_WHITE, onClick);
  // addPicture only chooses the picture, so the flag is set separately to agree with it.
  box->selected = on;
}

// The knob first, given its range and value (which moves it), then its
// callback; the track after it.
void addSlider(MenuScreen& screen, int knobY, float value, WidgetCallback onFrame) {
  auto slider = std::make_unique<SliderWidget>();
  slider->load("pimpochka.int", BLEND_ALPHA, KIND_KNOB, WIDGET_MIP_FILTER, WIDGET_MIN_FILTER, WIDGET_MAG_FILTER);
  // The width must be known before setValue, which centres the knob with it; the x of 730 is then
  // replaced.
  slider->place(730, knobY, 25, 30, 0, PICTURE_WHITE);
  slider->setRange(SLIDER_MIN_X, SLIDER_MAX_X, value);
  slider->setValue(value);
  slider->setOnClick(onFrame);
  slider->track.load("slider.int", BLEND_ALPHA, KIND_PICTURE, WIDGET_MIP_FILTER, WIDGET_MIN_FILTER,
                     WIDGET_MAG_FILTER);
  // The track spans 580 to 830, 10 beyond each end of the path of the knob's centre.
  slider->track.place(580, knobY + 7, 250, 15, 0, PICTURE_WHITE);
  screen.sliders.push_back(std::move(slider));
}

// The inverse of the volume formula: 50 gives 0, 75 gives 0.5 and 100 gives 1. The subtraction is
// done in int, so a level below 50 gives a negative value and does not wrap.
float volumeValue(uint8_t level) { return static_cast<float>(level - VOLUME_LOW) * 0.02f; }

// The current level shows full but is not selected.
void addRadio(MenuScreen& screen, int level, int y, WidgetCallback onClick) {
  addPicture(screen.radioGroups[0], options.difficulty == level ? "radio_full.int" : "radio_free.int", BLEND_ALPHA,
             KIND_RADIO, 200, y, 40, 40, PICTURE_WHITE, onClick);
}

}  // namespace

void showOptions() {
  // Read before the page is built, because the check boxes, radio buttons and mode come from the
  // record. The sliders start from the levels that the application holds.
  loadOptions(OPTIONS_FILE);
  MenuScreen& screen = *beginPage(SCREEN_OPTIONS);
  addPicture(screen.pictures, "main_background2.int", BLEND_OPAQUE, KIND_PICTURE, 0, 0, PAGE_WIDTH, PAGE_HEIGHT,
             PICTURE_WHITE);
  addText(screen, "Sound on", 250, 200, 25, LABEL_MINT, ALIGN_LEFT, 0);
  addCheckBox(screen, options.soundOn, 200, 190, pressPicture<toggleSound>);
  addText(screen, "Sound volume", 700, 180, 35, LABEL_MINT, ALIGN_CENTRE, 0);
  addSlider(screen, 215, volumeValue(application.soundLevel), applySoundVolume);
  addText(screen, "Music on", 250, 255, 25, LABEL_MINT, ALIGN_LEFT, 0);
  addCheckBox(screen, options.musicOn, 200, 250, pressPicture<toggleMusic>);
  addText(screen, "Music volume", 700, 280, 35, LABEL_MINT, ALIGN_CENTRE, 0);
  addSlider(screen, 315, volumeValue(application.musicLevel), applyMusicVolume);
  addText(screen, "Brightness", 700, 375, 35, LABEL_MINT, ALIGN_CENTRE, 0);
  addSlider(screen, 410, static_cast<float>(application.gammaLevel - BRIGHTNESS_LOW) / BRIGHTNESS_SPAN,
            applyBrightness);
  addText(screen, "Hard Level", 200, 340, 35, LABEL_MINT, ALIGN_LEFT, 0);
  addRadio(screen, DIFFICULTY_NOVICE, 400, pressPicture<setDifficultyNovice>);
  addText(screen, "Novice", 250, 410, 25, LABEL_MINT, ALIGN_LEFT, 0);
  addRadio(screen, DIFFICULTY_EXPERT, 450, pressPicture<setDifficultyExpert>);
  addText(screen, "Expert", 250, 460, 25, LABEL_MINT, ALIGN_LEFT, 0);
  addRadio(screen, DIFFICULTY_MASTER, 500, pressPicture<setDifficultyMaster>);
  addText(screen, "Master", 250, 510, 25, LABEL_MINT, ALIGN_LEFT, 0);
  addText(screen, "Resolution", 700, 475, 35, LABEL_MINT, ALIGN_CENTRE, 0);
  // A width other than 800 or 1024 shows as mode 1. As resolutionAtOpen takes the same value, OK
  // then leaves the display alone unless the arrows changed the choice.
  resolutionChoice = options.screenWidth == 800 ? 2 : options.screenWidth == 1024 ? 3 : 1;
  resolutionAtOpen = resolutionChoice;
  addPicture(screen.pictures, "arrow_left.int", BLEND_ALPHA, KIND_BUTTON, 550, 526, 40, 40, PICTURE_WHITE,
             pressPicture<previousResolution>);
  addPicture(screen.pictures, "arrow_right.int", BLEND_ALPHA, KIND_BUTTON, 810, 526, 40, 40, PICTURE_WHITE,
             pressPicture<nextResolution>);
  // Exactly two texts, Cancel and OK, may follow this one, because showChosenMode finds it by its
  // place from the end.
  addText(screen, MODES[resolutionChoice - 1].caption, 700, 535, 25, LABEL_MINT, ALIGN_CENTRE, 0);
  addText(screen, "Cancel", 660, 670, 36, BUTTON_GREEN, ALIGN_CENTRE, 0, pressText<cancelOptions>);
  addText(screen, "OK", 370, 670, 36, BUTTON_GREEN, ALIGN_CENTRE, 0, pressText<acceptOptions>)->isDefault = true;
  // Taken before the sliders' first update, whose callbacks write to the record, so it holds what
  // was loaded.
  optionsBackup = options;
}

// The dialog clears only its own screen, so the Setup page beneath keeps its widgets and the
// changed settings while the question is open.
void showCancelGameConfirm() {
  showQuestion(SCREEN_CANCEL_GAME, &optionsScreen, "This will cancel currrent", "game. Continue ?",
               pressText<confirmCancelGame>, pressText<declineCancelGame>);
}
