// One menu frame (update and draw) of a busy page on the recording device:
// 45 widgets, about the most a page of the game holds (the high-score table
// has ten boxes, ten names and ten scores).
#include <benchmark/benchmark.h>

#include "engine/bitmap_font.h"
#include "engine/game_folder.h"
#include "engine/texture_tables.h"
#include "frontend/menu_screens.h"
#include "game/game_state.h"
#include "platform/headless/headless_platform.h"
#include "shell/application.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"

namespace {

// Handler for the three captions at the foot of the page; it is empty so that a call would leave
// the page as it was.
void noop(TextWidget*) {}
void noopPicture(ImageWidget*) {}

void BM_MenuFrame45Widgets(benchmark::State& state) {
  platform::headless::HeadlessPlatform services;
  testing_support::RecordingDevice device(800, 600);
  Application shell;
  shell.device = device.get();
  // gameFolder is a global shared with the other benchmarks, so its value is kept here and put
  // back after the loop.
  const std::string savedFolder = gameFolder;
  gameFolder = testing_support::dataDir().string();
  font.create("font.tga", 16, 7, 32, 36.571430f, device.get());
  font.loadWidths("font_size.dat");
  font.restore(device.get());

  MenuScreen& page = *beginPage(SCREEN_HIGH_SCORES);
  const Color green{50, 255, 50, 255};
  addPicture(page.pictures, "main_background.int", BLEND_OPAQUE, KIND_PICTURE, 0, 0, 1000, 750, 0xFFFFFFFF);
  for (int i = 0; i < 10; ++i) {
    addPicture(page.pictures, "edit.int", BLEND_ALPHA, KIND_PICTURE, 650, 100 + 50 * i, 250, 40, 0xFFFFFFFF);
    addText(page, "Pilot name " + std::to_string(i), 100, 110.0f + 50 * i, 20, green, ALIGN_LEFT, 1);
    // The scores fall from 100000 to 91000. They are right-aligned at x 880, inside the edit
    // picture that spans 650 to 900, and each row sits 10 below the top of its box.
    addText(page, std::to_string(100000 - 1000 * i), 880, 110.0f + 50 * i, 20, green, ALIGN_RIGHT, 1);
  }
  for (int i = 0; i < 6; ++i)
    addPicture(page.pictures, "check_free.int", BLEND_ALPHA, KIND_CHECK_BOX, 50, 100 + 60 * i, 40, 40, 0xFFFFFFFF,
               noopPicture);
  for (int i = 0; i < 3; ++i)
    addPicture(page.radioGroups[0], "radio_free.int", BLEND_ALPHA, KIND_RADIO, 100 + 60 * i, 650, 40, 40,
               0xFFFFFFFF, noopPicture);
  for (const char* caption : {"Back", "Clear Scores", "OK"}) addText(page, caption, 500, 700, 30, green, ALIGN_CENTRE, 1, noop);
  page.editBoxes.push_back(std::make_unique<EditWidget>());
  page.editBoxes[0]->load("edit.int", BLEND_ALPHA, KIND_EDIT_BOX, 1, 2, 1);
  page.editBoxes[0]->place(350, 310, 300, 40, 0, 0xFFFFFFFF);
  page.editBoxes[0]->text = "Pilot";
  page.sliders.push_back(std::make_unique<SliderWidget>());
  SliderWidget& slider = *page.sliders[0];
  slider.load("pimpochka.int", BLEND_ALPHA, KIND_KNOB, 1, 2, 1);
  slider.place(730, 215, 25, 30, 0, 0xFFFFFFFF);
  // The limits 590 and 820 lie 10 inside each end of the track, which runs from 580 to 830.
  slider.setRange(590, 820, 0.5f);
  slider.setValue(0.5f);
  slider.track.load("slider.int", BLEND_ALPHA, KIND_PICTURE, 1, 2, 1);
  slider.track.place(580, 222, 250, 15, 0, 0xFFFFFFFF);
  // 17 pictures, 23 texts, 3 radio buttons, an edit box and a slider.

  int px = 0;
  for (auto _ : state) {
    // Emptied at the start of the frame, so the list does not grow with the iterations and still
    // holds the last frame's draws when the loop ends.
    device->draws.clear();
    page.update(px, 400, 0.016f, false, false);
    // Since 7 and 1000 have no common factor, x takes all the values 0 to 999 before repeating.
    // The sweep along y 400 crosses both the last check box and the seventh score box.
    px = (px + 7) % 1000;
    device->beginScene();
    page.draw(device.get());
    device->endScene();
  }
  state.counters["draws"] = static_cast<double>(device->draws.size());

  // The page, font and textures are emptied while the device and the platform services, both
  // locals, still exist. The globals are then reset so that nothing points at this function's
  // objects afterwards.
  page.clear();
  font.release();
  emptyTextureTables();
  currentTexture = nullptr;
  gameFolder = savedFolder;
  currentScreen = 0;
  menuActive = 0;
  activeApplication = nullptr;
}
BENCHMARK(BM_MenuFrame45Widgets);

}  // namespace
