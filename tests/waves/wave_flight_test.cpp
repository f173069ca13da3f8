// Waves entered through the sequencer and flown frame by frame on the
// headless world: the order in which wave 1 strings out, the hand-over to
// wave 2 in the frame of the last kill, and wave 15's turrets settling on
// their waypoints.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/random.h"
#include "game/gun_turret.h"
#include "tests/game/world_fixture.h"
#include "waves/wave_sequencer.h"

namespace world_test {
namespace {

class WaveFlightTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Far below the field: no ship comes near it, no shell reaches it.
    placePlayer(Vec3(0, 0, -5000));
    seedRandom(99);
  }
  void TearDown() override {
    waveSequencer = WaveSequencer{};
    WorldTest::TearDown();
  }
  // One game frame's object half, then the sequencer, as the game update
  // runs them.
  static void frame() {
    stepWorld(STEP);
    waveSequencer.tick(STEP);
  }
};

TEST_F(WaveFlightTest, WaveOneStringsOutAlongItsPathAndTheLastKillEntersWaveTwoInThatFrame) {
  waveSequencer.setWave(1);
  const std::vector<Enemy*> ships = enemies;
  ASSERT_EQ(ships.size(), 15u);
  const size_t pathLength = ships[0]->waypoints.size();
  // The frame in which each ship reached the shared path's second point.
  std::vector<int> reached(ships.size(), -1);
  for (int f = 0; f < 30 / STEP && std::count(reached.begin(), reached.end(), -1) > 0; ++f) {
    frame();
    ASSERT_EQ(waveSequencer.wave, 1);
    for (size_t k = 0; k < ships.size(); ++k)
      if (reached[k] < 0 && ships[k]->waypoints.size() <= pathLength - 2) reached[k] = f;
  }
  for (size_t k = 0; k < ships.size(); ++k) {
    ASSERT_GE(reached[k], 0) << "ship " << k << " never reached the path";
    if (k > 0) {
      EXPECT_GT(reached[k], reached[k - 1]) << "ship " << k;
    }
  }

  for (Enemy* ship : enemies) ship->hitPoints = 0;
  frame();
  EXPECT_EQ(waveSequencer.wave, 2);
  EXPECT_EQ(enemies.size(), 10u);
}

TEST_F(WaveFlightTest, WaveFifteensTurretsCreepToTheirWaypointsAndStayThere) {
  waveSequencer.setWave(15);
  std::vector<Enemy*> turrets(enemies.end() - 2, enemies.end());
  for (Enemy* turret : turrets) ASSERT_NE(dynamic_cast<GunTurret*>(turret), nullptr);
  const Vec3 targets[] = {turrets[0]->waypoints[0], turrets[1]->waypoints[0]};
  auto distance = [&](size_t i) { return (turrets[i]->frame.position - targets[i]).length(); };

  float settledAt = -1, worstAfter = 0;
  for (int f = 1; f <= static_cast<int>(30 / STEP); ++f) {
    frame();
    for (Enemy* turret : turrets) {
      ASSERT_EQ(turret->alive, 1);
      ASSERT_EQ(turret->waypoints.size(), 1u) << "a lone waypoint is kept";
    }
    const float t = static_cast<float>(f) * STEP;
    const float far = std::max(distance(0), distance(1));
    if (settledAt < 0 && far < 15) settledAt = t;
    if (settledAt >= 0) worstAfter = std::max(worstAfter, far);
  }
  EXPECT_GT(settledAt, 3);
  EXPECT_LT(settledAt, 9);
  EXPECT_LT(worstAfter, 16);
  EXPECT_EQ(waveSequencer.wave, 15);
}

}  // namespace
}  // namespace world_test
