// Whole runs of the world with the real ship and enemies, a fixed seed and
// frames of 0.02 s.

#include <gtest/gtest.h>

#include "engine/utilities.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/gun_table.h"
#include "shell/options.h"
#include "tests/game/combatants_fixture.h"
#include "waves/wave_sequencer.h"

namespace world_test {
namespace {

class CombatRun : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ship = placePlayer(Vec3(0, 0, 0));
    waveSequencer.wave = 1;
  }
  PlayerShip* ship = nullptr;
};

TEST_F(CombatRun, KillsByGunLevelAndSkill) {
  struct Case {
    int gunLevel, skill, hits;
  } cases[] = {{1, 1, 5}, {4, 3, 19}, {9, 1, 4}, {6, 2, 7}};
  for (const Case& c : cases) {
    clearPlayingSounds();
    score = 0;
    options.difficulty = c.skill;
    ship->frame.position = Vec3(0, 0, -250);
    Enemy* enemy = placeEnemy(Vec3(0, 0, 100));
    enemy->crippleThreshold = 0;
    const float damage = gunLevelRow(c.gunLevel).damage / c.skill;
    int hits = 0;
    while (!enemies.empty() && hits < 50) {
      shotBelow(enemy->frame.position, damage);
      while (!playerShots.empty()) {
        stepWorld();
        if (playerShots.empty()) ++hits;
      }
      // The enemy goes in the very step of the killing hit.
      if (!enemies.empty()) {
        EXPECT_GT(enemy->hitPoints, 0);
      }
    }
    EXPECT_EQ(hits, c.hits) << c.gunLevel << " " << c.skill;
    EXPECT_EQ(score, 10.0f * c.skill);
    EXPECT_EQ(soundsStarted("explode.wav"), 1);
    EXPECT_EQ(debrisList.size(), 10u);
    EXPECT_EQ(looseEffectsNamed("explosion2_"), 1);
    stepWorldFor(5);  // the debris and the explosion end
    EXPECT_TRUE(debrisList.empty() && looseEffects.empty());
  }
}

TEST_F(CombatRun, CrippledEnemySmokesSpinsFallsSilentAndDies) {
  waveSequencer.wave = 50;
  ship->frame.position = Vec3(0, 0, -3000);  // in line, far below: it fires, nothing rams
  Enemy* enemy = placeEnemy(Vec3(0, 0, 100));
  enemy->crippleThreshold = 49;
  stepWorldFor(3);
  EXPECT_FALSE(enemyShots.empty());

  enemy->hitPoints = 30;
  stepWorldFor(1.2f);  // the shells in flight are gone by now
  const Vec3 nose = enemy->frame.forward;
  const size_t shells = enemyShots.size();
  stepWorldFor(1);
  EXPECT_EQ(enemyShots.size(), shells);
  EXPECT_GT(looseEffectsNamed("smoka"), 0);
  EXPECT_GT(distance(enemy->frame.forward, nose), 0.01f);
  EXPECT_LT(enemy->hitPoints, 30);

  for (int i = 0; i < 500 && !enemies.empty(); ++i) stepWorld();
  EXPECT_TRUE(enemies.empty());
  EXPECT_EQ(score, 10);
  EXPECT_EQ(debrisList.size(), 10u);
}

TEST_F(CombatRun, ShipShotDown) {
  ship->hitPoints = 30;
  shellAbove(ship->frame.position, 75);
  stepWorldFor(3 * STEP);
  EXPECT_FALSE(ship->alive);
  EXPECT_EQ(debrisList.size(), 45u);
  EXPECT_EQ(looseEffectsNamed("explosion1_"), 1);
  EXPECT_EQ(players.size(), 1u);  // never removed: the game revives it
}

TEST_F(CombatRun, RespawnPhase) {
  // As the game update revives a lost ship.
  ship->alive = 0;
  ship->frame.position = Vec3(-30, 0, -700);
  ship->timers[SHIP_RESPAWN_TIMER].set(0.3f, 15);
  ship->alive = 1;
  ship->hitPoints = 100;
  ship->fuel = 100;
  ship->gunLevel = 1;
  ship->resetRockets();

  bool shown = false, hidden = false;
  float time = 0;
  int shellsFired = 0;
  auto touchable = [&] {
    const Timer& t = ship->timers[SHIP_RESPAWN_TIMER];
    return t.remaining == 0 && t.repeats == 0;
  };
  while (!touchable() && time < 6) {
    // Shells all through the phase, the last ones spent before it ends.
    if (time < 4.4f && static_cast<int>(time / STEP) % 10 == 0) {
      shellAbove(ship->frame.position, 75);
      ++shellsFired;
    }
    stepWorld();
    time += STEP;
    (ship->visible ? shown : hidden) = true;
    EXPECT_EQ(ship->hitPoints, 100);
    EXPECT_EQ(looseEffectsNamed("e1_a"), 0);  // the shells fly through
    if (time > 3.5f) {
      EXPECT_GE(ship->frame.position.z, -200);
      EXPECT_LT(ship->frame.position.z, -196);
    }
  }
  EXPECT_TRUE(shown && hidden);  // it blinks
  EXPECT_GT(shellsFired, 20);
  EXPECT_GE(time, 4.8f - 1e-3f);
  EXPECT_LT(time, 5.2f);
  EXPECT_NEAR(ship->frame.position.x, -30, 1e-3);

  // Touchable again: the shield left from the respawn takes the first hit.
  const float shield = ship->timers[SHIP_SHIELD_TIMER].remaining;
  EXPECT_GT(shield, 0.5f);
  EXPECT_LT(shield, 0.8f);
  shellAbove(ship->frame.position, 2);
  stepWorldFor(3 * STEP);
  EXPECT_EQ(ship->hitPoints, 100);
  EXPECT_LT(ship->timers[SHIP_SHIELD_TIMER].remaining, shield - 4 * STEP);
  stepWorldFor(1);
  shellAbove(ship->frame.position, 75);
  stepWorldFor(3 * STEP);
  EXPECT_EQ(ship->hitPoints, 62);
}

}  // namespace
}  // namespace world_test
