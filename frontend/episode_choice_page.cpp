/*
 * Builds the episode page and changes its preview and briefing as the pointer moves over the
 * buttons. The frame handler finds its widgets by their place from the end of the screen's lists,
 * so the order in which showEpisodeChoice adds them must match the index sums here. Which episode
 * is on show is not stored: it is read from the preview's first idle frame.
 */
#include <string>

#include "frontend/episode_choice.h"
#include "frontend/page_style.h"
#include "frontend/menu_screens.h"
#include "records/saved_game.h"

namespace {

constexpr int EPISODE_COUNT = 5;
constexpr int BRIEFING_LINES = 5;
constexpr float BRIEFING_HEIGHT = 20;

// Each row must give all five entries: an omitted one would be a null pointer, which writeBriefing
// would assign to a std::string.
const char* const BRIEFINGS[EPISODE_COUNT][BRIEFING_LINES] = {
    {"Scene of action: constellation Sirius, temporary", "base of terrestrials liberation.",
     "Purpose: to repulse an attack of enemies, who fell", "upon the last alive base.", ""},
    {"Scene of action: the planet Uranus, the planet", "of peaceful, friendly extraterrestrials. ",
     "Purpose: to clear the planet from enemy force,", "to release the friends.", ""},
    {"Scene of action: the lifeless part of the Galactic,", "which separates constellation Sirius from the Earth.",
     "Purpose: to overcome the dead zone where a lot", "of enemy forces, preparing new attack on the",
     "Base of Liberation, accumulate."},
    {"Scene of action: Solar System", "Purpose: to clear the system from the enemies,",
     "save the Earth from the total destroy.", " ", " "},
    {"Scene of action: constellation Berius, the", "Main Base of enemy force.",
     "Purpose: to defeat the enemy nest, to destroy", "the main boss.", " "},
};

const TextCallback EPISODE_BUTTONS[EPISODE_COUNT] = {
    [](TextWidget*) { startEpisode1(); }, [](TextWidget*) { startEpisode2(); },
    [](TextWidget*) { startEpisode3(); }, [](TextWidget*) { startEpisode4(); },
    [](TextWidget*) { startEpisode5(); },
};

// The texts from the end of the list: Back last, the five episode buttons
// before it, the five briefing lines before them.
constexpr size_t TEXTS_FROM_BRIEFING = BRIEFING_LINES + EPISODE_COUNT + 1;

std::string episodeName(int episode, const char* extension) { return "episode" + std::to_string(episode) + extension; }

// A preview without frames shows nothing, which is never an episode's picture.
bool previewShows(const ImageWidget& preview, int episode) {
  // This needs "episodeN.int" to list "episodeN.jpg" as its first idle frame; otherwise the
  // hovered episode would be loaded again every frame.
  return !preview.idleFrames.empty() && preview.idleFrames.front() == episodeName(episode, ".jpg");
}

void showPreview(ImageWidget& preview, int episode) {
  preview.load(episodeName(episode, ".int"), BLEND_OPAQUE, KIND_PICTURE, WIDGET_MIP_FILTER, WIDGET_MIN_FILTER,
               WIDGET_MAG_FILTER);
}

// The lines are replaced as they stand: the measured widths stay, which
// nothing reads for texts without a callback.
void writeBriefing(MenuScreen& screen, int episode) {
  // With 11 texts this is 0; with fewer the unsigned subtraction would wrap, which the size test
  // in episodeChoiceOnFrame rules out.
  const size_t first = screen.texts.size() - TEXTS_FROM_BRIEFING;
  for (int i = 0; i < BRIEFING_LINES; ++i) screen.texts[first + i]->text = BRIEFINGS[episode - 1][i];
}

}  // namespace

void openEpisodeChoice() { showEpisodeChoice(); }

void showEpisodeChoice() {
  MenuScreen& screen = *beginPage(SCREEN_EPISODE_CHOICE);
  addPicture(screen.pictures, "chooseepisode.int", BLEND_OPAQUE, KIND_PICTURE, 0, 0, 1000, 750, PICTURE_WHITE);
  // The preview must stay last but one and the noise last. The noise covers the same rectangle and
  // starts hidden, as episode 1 is never locked.
  addPicture(screen.pictures, "episode1.int", BLEND_OPAQUE, KIND_PICTURE, 540, 150, 370, 370, PICTURE_WHITE);
  addPicture(screen.pictures, "noise.int", BLEND_ADD, KIND_PICTURE, 540, 150, 370, 370, PICTURE_WHITE)->visible =
      false;
  for (int i = 0; i < BRIEFING_LINES; ++i) {
    TextWidget* line = addText(screen, " ", 530, 535.0f + 25 * i, 16, LABEL_MINT, ALIGN_LEFT, 0);
    line->height = line->drawnHeight = BRIEFING_HEIGHT;
  }
  for (int n = 1; n <= EPISODE_COUNT; ++n) {
    TextWidget* button = addText(screen, "Episode" + std::to_string(n), 175, 185.0f + 85 * (n - 1), 36,
                                 BUTTON_GREEN, ALIGN_CENTRE, 0, EPISODE_BUTTONS[n - 1]);
    button->isDefault = n == 1;
  }
  addText(screen, "Back", 760, 670, 36, BUTTON_GREEN, ALIGN_CENTRE, 0, [](TextWidget*) { backToMainMenu(); });
  screen.setOnFrame(episodeChoiceOnFrame);
}

void episodeChoiceOnFrame(MenuScreen* screen) {
  if (screen->pictures.size() < 2 || screen->texts.size() < TEXTS_FROM_BRIEFING) return;
  ImageWidget& preview = *screen->pictures[screen->pictures.size() - 2];
  ImageWidget& overlay = *screen->pictures.back();
  auto hovered = [screen](int episode) {
    // Counted back past Back: with 11 texts, episode 1 is at index 5 and episode 5 at 9.
    return screen->texts[screen->texts.size() - 1 - (EPISODE_COUNT + 1 - episode)]->hovered;
  };
  // The records are read only when the pointer reaches another episode.
  for (int n = EPISODE_COUNT; n >= 2; --n) {
    if (!hovered(n) || previewShows(preview, n)) continue;
    writeBriefing(*screen, n);
    showPreview(preview, n);
    // The same test as in startEpisode: with last slot 1, episode 3 gets the noise because 1 < 2.
    overlay.visible = savedGame.findLastSlot() < n - 1;
  }
  if (hovered(1)) {
    // Written without asking previewShows: the page opens with picture 1 but blank lines, so that
    // test would leave the briefing empty on the first hover.
    writeBriefing(*screen, 1);
    preview.visible = true;
    overlay.visible = false;
    if (!previewShows(preview, 1)) showPreview(preview, 1);
  }
}
