// Whole flights on the world at 50 frames a second: a Claw's attack run, a
// convoy's crossing and a rammer's end.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/utilities.h"
#include "game/claw.h"
#include "game/convoy.h"
#include "game/enemy_cluster_rocket.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/shuttle2.h"
#include "game/transport.h"
#include "shell/options.h"
#include "tests/game/enemy_kinds_fixture.h"
#include "waves/wave_sequencer.h"

namespace world_test {
namespace {

TEST_F(EnemyKindsTest, ClawDivesHomesFiresOnceAndBreaksAway) {
  auto* claw = buildKind<Claw>(Vec3(0, 0, 800));
  // Straight down the field while the ship is 400 or more away in depth.
  for (;;) {
    stepWorld();
    ASSERT_NEAR(claw->frame.position.x, 0, 1e-3);
    // Leave before the waypoint check: the step that brings the depth gap under 400 may already
    // have turned the waypoint towards the ship.
    if (claw->frame.position.z - ship->frame.position.z < 400) break;
    ASSERT_EQ(claw->waypoints[0].z, -1000);
  }
  EXPECT_EQ(claw->waypoints[0].z, ship->frame.position.z);  // homing
  EXPECT_EQ(claw->attacked, 0);
  int steps = 0;
  while (!claw->attacked && steps++ < 200) stepWorld();
  ASSERT_EQ(claw->attacked, 1);
  // Measured after the step that fired, so the limit of 300 gets 300 * 0.02 = 6 units of slack.
  EXPECT_LT(distance(claw->frame.position, ship->frame.position), 300 + 300 * STEP);
  ASSERT_EQ(enemyShots.size(), 1u);
  EXPECT_NE(dynamic_cast<EnemyClusterRocket*>(enemyShots[0]), nullptr);
  EXPECT_EQ(std::abs(claw->waypoints[0].x), 1000);
  EXPECT_EQ(claw->drag, 0.01f);

  // The ship out of the rocket's way: it bursts 0.7 s after it was fired.
  ship->frame.position = Vec3(450, 0, -350);
  // The two waits, 0.66 s and then 0.72 s in total, bracket the burst at 0.7 s.
  stepWorldFor(0.66f);
  EXPECT_EQ(enemyShots.size(), 1u);
  stepWorldFor(0.06f);
  size_t rockets = 0;
  // The cast gives null for shots of other types, so this counts what the burst released and
  // leaves out a cluster rocket still in flight.
  for (Shot* shot : enemyShots) rockets += dynamic_cast<EnemyClusterRocket*>(shot) == nullptr;
  EXPECT_EQ(rockets, 7u);
  EXPECT_EQ(claw->attacked, 1);  // never a second run
}

TEST_F(EnemyKindsTest, ConvoyDiamondHoldsAndLeavesSilently) {
  spawnConvoy();
  ASSERT_EQ(enemies.size(), 5u);
  Transport* carrier = dynamic_cast<Transport*>(enemies[4]);
  ASSERT_NE(carrier, nullptr);
  const Vec3 centre = carrier->frame.position;
  EXPECT_EQ(centre.z, 700);
  EXPECT_GE(centre.x, -300);
  EXPECT_LT(centre.x, 300);
  // In the order of the enemies list, with the carrier last at offset zero, so one index serves
  // both.
  const Vec3 offsets[5] = {Vec3(0, 0, -130), Vec3(0, 0, 130), Vec3(-140, 0, 0), Vec3(140, 0, 0), Vec3(0, 0, 0)};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(distance(enemies[i]->frame.position, centre + offsets[i]), 0, 1e-3) << i;
    ASSERT_EQ(enemies[i]->waypoints.size(), 1u);
    // Each ship aims 1300 below its own start, not at a shared point, which keeps the diamond's
    // shape: the carrier goes from 700 to -600, the leader from 570 to -730.
    EXPECT_EQ(enemies[i]->waypoints[0].z, enemies[i]->frame.position.z - 1300);
    EXPECT_FLOAT_EQ(enemies[i]->frame.speed, 1.5f);
    EXPECT_NEAR(enemies[i]->frame.forward.z, -1, 1e-3) << i;  // nose down the field
  }
  // The side away from the carrier: with the carrier at x = 0 the nearest escort starts at -140,
  // still 320 from the ship.
  ship->frame.position = Vec3(centre.x > 0 ? -460 : 460, 0, -200);  // out of its lane

  float fastest = 0;
  for (int i = 0; i < 2000 && enemies.size() == 5; ++i) {
    stepWorld();
    // Checked again after the step, because a removal shifts the indices and may take the carrier
    // with it.
    if (enemies.size() < 5) break;
    const Vec3 at = carrier->frame.position;
    for (int k = 0; k < 4; ++k)
      ASSERT_NEAR(distance(enemies[k]->frame.position, at + offsets[k]), 0, 0.05f) << k << " at step " << i;
    fastest = std::max(fastest, carrier->velocity.length());
  }
  EXPECT_NEAR(fastest, 150, 1);
  // The loop ended with the first departure; the rear ship trails the leader by 260, about 1.7 s
  // at 150 a second.
  stepWorldFor(2);
  EXPECT_TRUE(enemies.empty());
  EXPECT_TRUE(debrisList.empty());
  EXPECT_EQ(looseEffectsNamed("explosion"), 0);
  EXPECT_EQ(score, 0);
  EXPECT_TRUE(bonuses.empty());
}

TEST_F(EnemyKindsTest, CarrierShotDownScoresThreeKillsAndDropsTwo) {
  options.difficulty = 2;
  // The cooldown is set before the kill, and two bonuses are expected all the same.
  bonusCooldown.set(10, 0);
  spawnConvoy();
  auto* carrier = dynamic_cast<Transport*>(enemies.back());
  ship->frame.position = Vec3(carrier->frame.position.x > 0 ? -460 : 460, 0, -200);
  while (carrier->frame.position.z > 200) stepWorld();
  carrier->hitPoints = 30;
  // shotBelow takes off another 60, so the shot starts 80 below the carrier's centre.
  shotBelow(carrier->frame.position + Vec3(0, 0, -20), 150);
  for (int i = 0; i < 6 && enemies.size() == 5; ++i) stepWorld();  // the kill removes it
  // Three kills' worth at skill 2: 3 * 10 * 2.
  EXPECT_EQ(score, 60);
  EXPECT_EQ(bonuses.size(), 2u);
  EXPECT_EQ(enemies.size(), 4u);
}

TEST_F(EnemyKindsTest, Shuttle2RamsTheShipAndDiesWithScore) {
  auto* rammer = buildKind<Shuttle2>(Vec3(0, 0, 200));
  // At zero the rammer has no crippled phase, so it cannot burn out before reaching the ship.
  rammer->crippleThreshold = 0;
  for (int i = 0; i < 1000 && !enemies.empty(); ++i) stepWorld();
  EXPECT_TRUE(enemies.empty());
  EXPECT_EQ(ship->hitPoints, 40);
  // Ramming pays and scatters debris just as a kill by gunfire does.
  EXPECT_EQ(score, 10);
  EXPECT_EQ(debrisList.size(), 10u);
}

}  // namespace
}  // namespace world_test
