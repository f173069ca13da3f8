// The head-up display's texts: what each table shows and when.

#include "game/hud_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps only the wording, in the order `addCaptions` appended it, so comparing the result checks
// the order as well.
std::vector<std::string> captions(const CaptionValues& values) {
  std::vector<HudText> out;
  addCaptions(out, values);
  std::vector<std::string> texts;
  for (const HudText& t : out) texts.push_back(t.text);
  return texts;
}

// Values that yield no caption by themselves: fuel above the warning level and a wave that ends no
// episode. Each test then changes just what it is about.
CaptionValues plain() {
  CaptionValues v;
  v.fuel = 100;
  v.wave = 3;
  v.lives = 3;
  return v;
}

// `readyTime` counts down, so the rows read in the order of play. Each pair of neighbouring times,
// such as 3.5 and 3.4, brackets the moment a caption appears or goes.
TEST(HudTexts, ReadyAndGoFollowTheCaptionTimer) {
  using Texts = std::vector<std::string>;
  const struct {
    float t;
    Texts expected;
  } cases[] = {{5.0f, {}},
               {3.5f, {}},
               {3.4f, {"R E A D Y  ?"}},
               {2.3f, {"R E A D Y  ?"}},
               {2.2f, {}},
               {1.8f, {}},
               {1.7f, {"G O   ! ! !"}},
               {0.4f, {"G O   ! ! !"}},
               {0.3f, {}}};
  for (const auto& c : cases) {
    CaptionValues v = plain();
    v.readyTime = c.t;
    EXPECT_EQ(captions(v), c.expected) << c.t;
  }
  // READY grows and fades in: at t = 3 it is 106 units at alpha 75.
  std::vector<HudText> out;
  CaptionValues v = plain();
  v.readyTime = 3;
  addCaptions(out, v);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FLOAT_EQ(out[0].width, 106);
  EXPECT_FLOAT_EQ(out[0].height, 106);
  EXPECT_FLOAT_EQ(out[0].colour.a, 75);
  EXPECT_FLOAT_EQ(out[0].x, 450);
}

// Turns every caption on at once to fix their order; wave 40 gives episode 2 and the three lives
// come from `plain`.
TEST(HudTexts, GameOverHidesTheCaptionsAfterIt) {
  CaptionValues v = plain();
  v.fuel = 0.5f;
  v.blinkOn = true;
  v.wave = 40;
  v.enemiesGone = true;
  v.shipLostShowing = true;
  v.readyTime = 3;
  EXPECT_EQ(captions(v), (std::vector<std::string>{"R E A D Y  ?", "N O   F U E L  ! ! !", "Episode 2",
                                                   "is completed  !!!", "You Lost a Ship. Only Three More Left!"}));
  v.gameOverShowing = true;
  // READY comes before GAME OVER in the order and survives; the fuel, episode and lost ship texts
  // come later and are dropped.
  EXPECT_EQ(captions(v), (std::vector<std::string>{"R E A D Y  ?", "GAME OVER"}));
}

// The low warning needs fuel below 25 and above 1. From 1 downwards the other text replaces it,
// because 1 is where play holds an empty tank. Both show only while `blinkOn` is set.
TEST(HudTexts, FuelWarningsBlink) {
  const struct {
    float fuel;
    bool blink;
    const char* shown;
  } cases[] = {{25, true, nullptr},
               {24.9f, true, "L O W   F U E L  ! ! !"},
               {24.9f, false, nullptr},
               {1.01f, true, "L O W   F U E L  ! ! !"},
               {1, true, "N O   F U E L  ! ! !"},
               {0, true, "N O   F U E L  ! ! !"},
               {0, false, nullptr}};
  for (const auto& c : cases) {
    CaptionValues v = plain();
    v.fuel = c.fuel;
    v.blinkOn = c.blink;
    const auto texts = captions(v);
    if (c.shown)
      EXPECT_EQ(texts, std::vector<std::string>{c.shown}) << c.fuel;
    else
      EXPECT_TRUE(texts.empty()) << c.fuel;
  }
}

TEST(HudTexts, EpisodeCompletedOnlyInABossWaveWithNoEnemies) {
  for (int wave : {20, 40, 60, 80, 100}) {
    CaptionValues v = plain();
    v.wave = wave;
    v.enemiesGone = true;
    EXPECT_EQ(captions(v), (std::vector<std::string>{"Episode " + std::to_string(wave / 20), "is completed  !!!"}));
    v.enemiesGone = false;
    EXPECT_TRUE(captions(v).empty());
  }
  // 0 and 120 are multiples of 20 as well, yet must give nothing: only episodes 1 to 5 have a
  // closing text.
  for (int wave : {0, 19, 21, 120}) {
    CaptionValues v = plain();
    v.wave = wave;
    v.enemiesGone = true;
    EXPECT_TRUE(captions(v).empty()) << wave;
  }
}

// Outside 1 to 10 the lookup returns null, and `addCaptions` must then leave the text out, as with
// 11 lives here.
TEST(HudTexts, TheLostShipTextExistsForOneToTenLivesOnly) {
  EXPECT_STREQ(lostShipText(1), "You Lost a Ship. Only One More Left!");
  EXPECT_STREQ(lostShipText(10), "You Lost a Ship. Only Ten More Left!");
  EXPECT_EQ(lostShipText(11), nullptr);
  EXPECT_EQ(lostShipText(0), nullptr);
  CaptionValues v = plain();
  v.shipLostShowing = true;
  v.lives = 11;
  EXPECT_TRUE(captions(v).empty());
}

TEST(HudTexts, TheAlwaysShownTexts) {
  HudValues v;
  v.lives = 3;
  v.rocketKind = 1;
  v.rocketsLeft = 7;
  v.gunLevel = 4;
  v.shownScore = 1234.7f;
  v.wave = 12;
  std::vector<HudText> out;
  addHeadUpTexts(out, v);
  std::vector<std::string> texts;
  for (const HudText& t : out) texts.push_back(t.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"x", "3", "x", "7", "type 4", "1234", "12"}));
  // Entry 5 is the score, whose fraction is cut off rather than rounded: 1234.7 reads 1234.
  EXPECT_FLOAT_EQ(out[5].x, 908);
  EXPECT_FLOAT_EQ(out[5].width, 15);
  EXPECT_FLOAT_EQ(out[5].height, 19);
  EXPECT_FLOAT_EQ(out[5].colour.b, 0);

  // With no rocket kind selected, the second "x" and its count go, leaving five of the seven
  // texts.
  v.rocketKind = ROCKET_KIND_COUNT;
  out.clear();
  addHeadUpTexts(out, v);
  EXPECT_EQ(out.size(), 5u);
}

// Converting a float beyond the int range is undefined in C++, so the value must be limited first.
// 2147483520 is the largest float below 2^31 and must still pass unchanged.
TEST(HudTexts, AScoreBeyondTheIntRangeIsHeldAtItsTop) {
  EXPECT_EQ(shownScoreValue(1234.7f), 1234);
  EXPECT_EQ(shownScoreValue(4294967295.0f), 2147483647);
  EXPECT_EQ(shownScoreValue(2147483520.0f), 2147483520);
  EXPECT_EQ(shownScoreValue(0), 0);
}

}  // namespace
