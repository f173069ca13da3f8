// The episode choice, the locked-episode notice, the top-ten page and the
// name entry drawn by the game on the OpenGL device at 800 x 600 from the
// stand-in data, saved under test-output/ for a person to look at.

#include "tests/sdl/game_gl_fixture.h"

#include "frontend/episode_choice.h"
#include "frontend/high_scores_page.h"
#include "frontend/menu_screens.h"
#include "frontend/pages.h"
#include "game/game_state.h"
#include "platform/system.h"
#include "records/score_table.h"

namespace gltest {
namespace {

class ScorePagePixels : public GameOnGlTest {
 protected:
  // Menu updates with the pointer held at (x, y).
  void run(int frames, int x, int y) {
    for (int i = 0; i < frames; ++i) {
      cursorWidget.x = x;
      cursorWidget.y = y;
      application.elapsed = 0.02f;
      application.updateMenus();
      platform::forgetKeyPresses();  // as the shell's frame does after the update
    }
  }
  std::vector<Color32> show(int frames, int x, int y, const std::string& pngName) {
    run(frames, x, y);
    return drawn(pngName);
  }
  std::vector<Color32> drawn(const std::string& pngName) {
    application.renderFrame();
    auto pixels = backBuffer(pngName);
    device_->present();
    return pixels;
  }
  // Virtual units to pixels.
  Color32 pixel(const std::vector<Color32>& p, float x, float y) const {
    return at(p, static_cast<int>(x * kWidth / 1000), static_cast<int>(y * kHeight / 750));
  }
};

TEST_F(ScorePagePixels, TheEpisodeChoiceAndTheLockedNotice) {
  showEpisodeChoice();
  const auto plain = show(2, 450, 100, "episode_choice_plain");
  // On Episode3 long enough for the preview to show its first picture.
  const TextWidget& episode3 = *episodeChoiceScreen.texts[episodeChoiceScreen.texts.size() - 4];
  const auto hovered = show(8, 175, static_cast<int>(episode3.position.y + 18), "episode_choice_locked");
  ASSERT_TRUE(episodeChoiceScreen.pictures.back()->visible);
  // The preview changed under the noise; the page beside it did not.
  EXPECT_FALSE(near(pixel(hovered, 725, 335), pixel(plain, 725, 335), 10));
  EXPECT_TRUE(near(pixel(hovered, 980, 30), pixel(plain, 980, 30), 2));

  showEpisodeLocked(3);
  const auto notice = drawn("episode_locked");
  // The box over the middle of the page; the page still shows around it.
  EXPECT_FALSE(near(pixel(notice, 500, 200), pixel(hovered, 500, 200), 10));
  EXPECT_TRUE(near(pixel(notice, 100, 700), pixel(hovered, 100, 700), 2));
}

TEST_F(ScorePagePixels, TheTableAndTheNameEntryOverIt) {
  std::string text;
  for (int i = 1; i <= 6; ++i)
    text += "2000-Feb-21\tPilot " + std::to_string(i) + "\t1\t" + std::to_string(i * 1500) + "\n";
  ASSERT_TRUE(ScoreTable().writeFile(SCORE_TABLE_FILE, text));
  showHighScores();
  const auto table = show(2, 950, 720, "high_scores");
  // Mint text in the first name box; none in the empty last one.
  auto mintIn = [&](const std::vector<Color32>& p, int top) {
    int count = 0;
    for (int y = top * kHeight / 750; y < (top + 40) * kHeight / 750; ++y)
      for (int x = 110 * kWidth / 1000; x < 590 * kWidth / 1000; ++x) {
        const Color32 c = at(p, x, y);
        count += green(c) > 200 && red(c) > 70 && red(c) < 140 && blue(c) > 140;
      }
    return count;
  };
  EXPECT_GT(mintIn(table, 150), 20);
  EXPECT_EQ(mintIn(table, 600), 0);

  score = 5000;
  showNameEntry();
  run(2, 950, 720);
  for (int key : {'A', 'C', 'E'}) {
    services_.system.holdKey(key);
    run(1, 950, 720);
    services_.system.releaseKey(key);
    run(10, 950, 720);
  }
  ASSERT_EQ(nameEntryScreen.editBoxes.size(), 1u);
  EditWidget& box = *nameEntryScreen.editBoxes[0];
  EXPECT_EQ(box.text, "ace");
  box.caretTimer = box.caretPeriod;  // the caret in its shown half
  const auto entry = drawn("name_entry");
  // Yellow typed text in the box, the table still beside the dialog.
  int yellow = 0;
  for (int y = 310 * kHeight / 750; y < 350 * kHeight / 750; ++y)
    for (int x = 350 * kWidth / 1000; x < 650 * kWidth / 1000; ++x) {
      const Color32 c = at(entry, x, y);
      yellow += red(c) > 200 && green(c) > 200 && blue(c) < 80;
    }
  EXPECT_GT(yellow, 20);
  EXPECT_TRUE(near(pixel(entry, 120, 620), pixel(table, 120, 620), 2));
}

}  // namespace
}  // namespace gltest
