// Entering waves, their time limits and rules, with scripts of the tests' own
// in the table; and the rule every wave's script installs.

#include "waves/wave_sequencer.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/object_lists.h"
#include "waves/stream_rules.h"
#include "waves/wave_plan.h"
#include "waves/wave_rules.h"
#include "waves/wave_scripts.h"

namespace {

// The waves whose script ran, and the wave whose rule ran, in call order.
std::vector<int> entered;
std::vector<int> ruleRuns;

void countingRule(WaveSequencer& sequencer, float) { ruleRuns.push_back(sequencer.wave); }

// Lasts 0.5 s; its rule only counts.
void timedWave(WaveSequencer& sequencer) {
  entered.push_back(sequencer.wave);
  sequencer.setUpdateRule(countingRule);
  sequencer.timeLeft = 0.5f;
}

// Ends once `enemies` is empty.
void emptyingWave(WaveSequencer& sequencer) {
  entered.push_back(sequencer.wave);
  sequencer.setUpdateRule(untilAllEnemiesGone);
  sequencer.timeLeft = 30;
}

class WaveSequencerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    entered.clear();
    ruleRuns.clear();
    waveScripts.fill(timedWave);
    waveSequencer = WaveSequencer{};
  }
  void TearDown() override {
    restoreWaveScripts();
    waveSequencer = WaveSequencer{};
  }
  static void script(int wave, WaveScript s) { waveScripts[static_cast<size_t>(wave - 1)] = s; }
  // One game frame; the time steps are exact in binary.
  static void frame() { waveSequencer.tick(0.25f); }
};

TEST_F(WaveSequencerTest, PastTheLastWaveTheGameGoesOnFromWaveOne) {
  script(1, emptyingWave);
  waveSequencer.setWave(101);
  EXPECT_EQ(waveSequencer.wave, 1);
  EXPECT_EQ(entered, std::vector<int>{1});
  EXPECT_EQ(waveSequencer.spawnScript, emptyingWave);
  EXPECT_EQ(waveSequencer.updateRule, untilAllEnemiesGone);
}

TEST_F(WaveSequencerTest, StartRunsTheStartWavesScriptOnceAndNoRule) {
  waveSequencer.startWave = 41;
  waveSequencer.start();
  EXPECT_EQ(waveSequencer.wave, 41);
  EXPECT_EQ(entered, std::vector<int>{41});
  EXPECT_TRUE(ruleRuns.empty());
  EXPECT_EQ(waveSequencer.timeLeft, 0.5f);
}

TEST_F(WaveSequencerTest, ExactlyNoTimeLeftKeepsTheWaveAndTheNextFrameEndsIt) {
  waveSequencer.setWave(53);
  frame();
  frame();
  EXPECT_EQ(waveSequencer.timeLeft, 0);
  EXPECT_EQ(waveSequencer.wave, 53);
  frame();
  EXPECT_EQ(waveSequencer.wave, 54);
  EXPECT_EQ(entered, (std::vector<int>{53, 54}));
  // The wave entered by its time limit had its rule run in that frame.
  EXPECT_EQ(ruleRuns, (std::vector<int>{53, 53, 54}));
}

TEST_F(WaveSequencerTest, AWaveEnteredByTheTimeLimitWithNothingLeftPassesOnInTheSameFrame) {
  ASSERT_TRUE(enemies.empty());
  script(54, emptyingWave);
  waveSequencer.setWave(53);
  frame();
  frame();
  frame();
  EXPECT_EQ(waveSequencer.wave, 55);
  EXPECT_EQ(entered, (std::vector<int>{53, 54, 55}));
  // Wave 55 came from wave 54's rule: its own runs from the next frame.
  EXPECT_EQ(ruleRuns, (std::vector<int>{53, 53}));
  frame();
  EXPECT_EQ(ruleRuns, (std::vector<int>{53, 53, 55}));
}

TEST_F(WaveSequencerTest, AWaveEndedByItsRuleHandsOverAndTheNextRuleRunsInTheNextFrame) {
  for (int wave : {53, 54, 55}) script(wave, emptyingWave);
  waveSequencer.setWave(53);
  for (int expected : {54, 55, 56}) {
    frame();
    EXPECT_EQ(waveSequencer.wave, expected);
  }
  EXPECT_EQ(entered, (std::vector<int>{53, 54, 55, 56}));
  EXPECT_TRUE(ruleRuns.empty());
}

TEST_F(WaveSequencerTest, WaveOneFollowsTheLastWavesTimeOut) {
  waveSequencer.setWave(100);
  frame();
  frame();
  frame();
  EXPECT_EQ(waveSequencer.wave, 1);
  EXPECT_EQ(entered, (std::vector<int>{100, 1}));
}

// The waves with a plan are counted object by object in their own tests.
TEST(WaveScripts, EachInstallsTheRuleOfItsWaveAndTheUnplannedOnesThirtySecondsAndNothingElse) {
  const std::map<int, WaveRule> special = {
      {7, untilObstacleFieldGone},  {35, untilObstacleFieldGone}, {50, untilObstacleFieldGone},
      {70, untilObstacleFieldGone}, {82, untilObstacleFieldGone}, {14, streamWave14},
      {23, streamWave23},           {41, streamWave41},           {43, streamWave43},
      {56, streamWave56},           {94, streamWave94},           {96, streamWave96},
      {20, untilEpisodeCleared<1>}, {40, untilEpisodeCleared<2>}, {60, untilEpisodeCleared<3>},
      {80, untilEpisodeCleared<4>}, {100, untilEpisodeCleared<5>}};
  int plain = 0;
  for (int wave = 1; wave <= LAST_WAVE; ++wave) {
    const auto found = special.find(wave);
    const WaveRule expected = found == special.end() ? untilAllEnemiesGone : found->second;
    plain += expected == untilAllEnemiesGone;
    EXPECT_EQ(ruleForWave(wave), expected) << wave;
    if (wavePlan(wave)) {
      EXPECT_EQ(wavePlan(wave)->rule, expected) << wave;
      continue;
    }
    waveSequencer.setWave(wave);
    EXPECT_EQ(waveSequencer.updateRule, expected) << wave;
    EXPECT_EQ(waveSequencer.timeLeft, USUAL_WAVE_TIME) << wave;
  }
  EXPECT_EQ(plain, 83);
  EXPECT_TRUE(enemies.empty() && asteroidFields.empty());
  waveSequencer = WaveSequencer{};
}

}  // namespace
