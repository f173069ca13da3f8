// What static construction leaves, seen before any fixture touches it: CTest
// runs each test in a process of its own, so this is a fresh process.

#include <gtest/gtest.h>

#include "game/game_application.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/object_lists.h"
#include "tests/game/world_fixture.h"
#include "waves/wave_sequencer.h"

namespace {

TEST(StaticConstruction, EveryScalarTimerAndListStartsAtItsInitialValue) {
  EXPECT_TRUE(world_test::worldAtInitialState());
  // The values themselves, not only that they match the fixture's reset.
  EXPECT_EQ(lives, 3);
  EXPECT_EQ(score, 0.0f);
  EXPECT_EQ(clickCooldown, 0.3f);
  EXPECT_EQ(musicMuteGuard, 1);
  EXPECT_EQ(waveSequencer.startWave, 51);
  EXPECT_EQ(waveSequencer.wave, 0);
  EXPECT_EQ(application.title, "Kelvane");
  EXPECT_EQ(application.useDepthBuffer, 1);
  EXPECT_EQ(activeApplication, &application);
  EXPECT_EQ(application.device, nullptr);
  EXPECT_EQ(application.gammaLevel + application.soundLevel + application.musicLevel, 0);
  // The camera is built with the world's axes, at the origin.
  EXPECT_EQ(camera.forward.z, 1.0f);
  EXPECT_EQ(camera.position.y, 0.0f);
}

TEST(StaticConstruction, NamedTimersAreTheirEntriesOfTheTwenty) {
  const struct {
    const Timer* named;
    int index;
  } cases[] = {{&oneSecondTick, 1},   {&readyCaptionTimer, 2}, {&rockSpawnDelay, 3},   {&musicCheckTimer, 4},
               {&gameOverTimer, 7},   {&fireTick, 9},          {&episodeEndTimer, 11}, {&fuelBlinkTimer, 13},
               {&energyBlinkTimer, 14}, {&tenthSecondTick, 15}, {&fuelStationTick, 16}, {&bonusCooldown, 17}};
  for (const auto& c : cases) EXPECT_EQ(c.named, &gameTimers[c.index]) << c.index;
}

}  // namespace
