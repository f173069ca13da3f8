/*
 * Exercises the player's ship in a small test world: damage, fuel, banking, motion, rocket choice,
 * and both weapons. The fixture places a new ship at the origin before each test, and the tests
 * then set its public fields directly. Some call the ship's own update, which runs the ship alone
 * for one step; others call stepWorld, so that shots, enemies and timers advance too. Results are
 * read back from the ship and from the shared world lists, such as playerShots and debrisList. A
 * weapon that has just fired is made ready again by assigning a fresh Timer to its slot.
 */
#include "game/player_ship.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/utilities.h"
#include "game/cluster_rocket.h"
#include "game/gun_table.h"
#include "game/homing_rocket.h"
#include "game/rocket.h"
#include "shell/options.h"
#include "tests/game/combatants_fixture.h"

namespace world_test {
namespace {

class PlayerShipTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ship = placePlayer(Vec3(0, 0, 0));
  }
  // Set in SetUp, after the world's own set-up has run.
  PlayerShip* ship = nullptr;
};

TEST_F(PlayerShipTest, BuiltAsTheSetUpLeavesIt) {
  ASSERT_EQ(ship->meshes.size(), 2u);
  EXPECT_EQ(ship->meshes[0].name, "hero1.x");
  EXPECT_GT(ship->meshes[0].radius, 0);
  EXPECT_EQ(ship->meshes[1].name, "shield_player.x");
  EXPECT_FALSE(ship->meshes[1].visible);
  ASSERT_EQ(ship->effects.size(), 2u);
  EXPECT_FALSE(ship->effects[0]->facesCamera);
  EXPECT_EQ(ship->timers.size(), 5u);
  EXPECT_EQ(ship->rocketAmmo, (std::vector<int>{20, 0, 0}));
  // ROCKET_KIND_COUNT is one past the last kind and stands for no choice made.
  EXPECT_EQ(ship->selectedRocket, ROCKET_KIND_COUNT);
  EXPECT_EQ(ship->hitPoints, 100);
  EXPECT_EQ(ship->gunLevel, 1);
}

// With the shield up, a hit takes a tenth of its amount off the shield timer, in seconds, and
// leaves the hull alone. 37.5 costs 3.75 s, so 0.5 s goes down to -3.25 and is not clamped at 0.
TEST_F(PlayerShipTest, TakeDamage) {
  struct Case {
    float shield;
    float amount;
    float shieldAfter;
    int hitPointsAfter;
  } cases[] = {
      {0.5f, 37.5f, 0.5f - 3.75f, 100},  // the shield pays in time, even beyond what it has
      {0, 37.5f, 0, 62},                 // trunc(100 - 37.5)
      {0, 100.5f, 0, 0},                 // truncated toward zero, not down
      {0, 101.5f, 0, -1},
  };
  for (const Case& c : cases) {
    ship->hitPoints = 100;
    ship->timers[SHIP_SHIELD_TIMER].remaining = c.shield;
    ship->takeDamage(c.amount);
    EXPECT_FLOAT_EQ(ship->timers[SHIP_SHIELD_TIMER].remaining, c.shieldAfter) << c.amount;
    EXPECT_EQ(ship->hitPoints, c.hitPointsAfter) << c.amount;
  }
}

TEST_F(PlayerShipTest, EnemyShellStrikesTheHull) {
  shellAbove(ship->frame.position, 75);
  stepWorldFor(3 * STEP);
  EXPECT_EQ(ship->hitPoints, 62);
  EXPECT_TRUE(enemyShots.empty());  // spent and removed
  EXPECT_EQ(looseEffectsNamed("e1_a"), 1);

  // With the shield up the next one costs time only.
  ship->timers[SHIP_SHIELD_TIMER].set(0.5f, 0);
  shellAbove(ship->frame.position, 75);
  stepWorldFor(2 * STEP);
  // Read after two steps because the shell lands in the third. That step takes one STEP of normal
  // running time plus 37.5 / 10 = 3.75 s for the hit.
  const float before = ship->timers[SHIP_SHIELD_TIMER].remaining;
  stepWorld();
  EXPECT_EQ(ship->hitPoints, 62);
  EXPECT_NEAR(ship->timers[SHIP_SHIELD_TIMER].remaining, before - STEP - 3.75f, 1e-4);
}

TEST_F(PlayerShipTest, RammingCostsBothSidesEveryUpdate) {
  Enemy* enemy = placeEnemy(Vec3(0, 0, 20));
  enemy->update(STEP);  // its hull leaves the parking place
  ship->update(STEP);
  // The ship's loss scales with enemy mass over ship mass: 100 - 60 = 40. The enemy's loss uses
  // the inverse ratio, 50 / 30 x 100 = 166.67.
  EXPECT_EQ(ship->hitPoints, 40);          // mass 30 / 50 x 100
  EXPECT_EQ(enemy->hitPoints, -16);        // trunc(150 - 166.67)
  enemy->hitPoints = 150;
  ship->update(STEP);
  // The same contact costs another 60 in the very next update, 40 - 60 = -20; there is no pause
  // between rams.
  EXPECT_EQ(ship->hitPoints, -20);
  // A dead enemy rams no more.
  enemy->alive = 0;
  // Restored so that any loss in the next update could come from the dead enemy alone.
  ship->hitPoints = 100;
  ship->update(STEP);
  EXPECT_EQ(ship->hitPoints, 100);
}

TEST_F(PlayerShipTest, FuelAndDestruction) {
  // Empty tanks destroy a sound ship in the same update.
  ship->fuel = 0;
  ship->update(STEP);
  EXPECT_FALSE(ship->alive);
  // Three batches of 15 pieces; DebrisBatchesFlyAtTheirSpeeds checks their order.
  EXPECT_EQ(debrisList.size(), 45u);
  EXPECT_EQ(looseEffectsNamed("explosion1_"), 1);
  EXPECT_EQ(soundsStarted("explode.wav"), 1);
  // Dead, it still burns fuel, and blows up only once.
  ship->fuel = 50;
  ship->update(STEP);
  // Fuel burns at 2 units a second.
  EXPECT_FLOAT_EQ(ship->fuel, 50 - 2 * STEP);
  EXPECT_EQ(debrisList.size(), 45u);

  // Fuel beyond the tank is cut back in the next update.
  ship->fuel = 110;
  ship->update(STEP);
  // Exactly 100 and not 100 - 2 * STEP: no burn follows the cut within the same update.
  EXPECT_EQ(ship->fuel, 100);
}

TEST_F(PlayerShipTest, DebrisBatchesFlyAtTheirSpeeds) {
  ship->hitPoints = 0;
  ship->update(STEP);
  ASSERT_EQ(debrisList.size(), 45u);
  const float speeds[] = {150, 100, 50};
  const float pushes[] = {60, 30, 30};
  // i / 15 turns the index into the batch: pieces 0 to 14 use entry 0, 15 to 29 entry 1, 30 to 44
  // entry 2. The order in which batches are appended therefore matters here.
  for (size_t i = 0; i < debrisList.size(); ++i) {
    const Debris& d = *debrisList[i];
    EXPECT_EQ(d.frame.speed, speeds[i / 15]) << i;
    // Pieces start 50 below the ship, which stands at the origin, and are pushed out along their
    // own direction. The positions still match exactly because the ship's update creates the
    // debris without moving it.
    const Vec3 from = Vec3(0, -50, 0) + d.direction * pushes[i / 15];
    EXPECT_NEAR(distance(d.frame.position, from), 0, 1e-3) << i;
  }
}

TEST_F(PlayerShipTest, OutOfFuelTheFlamesDieAndTheHullFlickers) {
  ship->fuel = 1;
  // One unit of fuel lasts half a second at 2 a second, which leaves about 1.7 s for the flames to
  // shrink. Running dry also destroys the ship, yet its flames and hull go on being animated.
  stepWorldFor(2.2f);
  // The flames stop at a small positive size instead of 0.
  EXPECT_FLOAT_EQ(ship->effects[0]->height, 0.001f);
  EXPECT_FLOAT_EQ(ship->effects[1]->width, 0.001f);
  float low = 1, high = 0;
  // Ten seconds of steps, enough for the flicker to touch both ends of its range.
  for (int i = 0; i < 500; ++i) {
    stepWorld();
    low = std::min(low, ship->meshes[0].alpha);
    high = std::max(high, ship->meshes[0].alpha);
  }
  EXPECT_FLOAT_EQ(low, 0.3f);
  EXPECT_FLOAT_EQ(high, 1.0f);

  // Fuel back: the flames grow again and the hull is whole.
  ship->fuel = 100;
  stepWorldFor(3);
  // Exact comparison works because growth stops at the full size of 15 by 7.
  EXPECT_EQ(ship->effects[0]->height, 15);
  EXPECT_EQ(ship->effects[0]->width, 7);
  EXPECT_EQ(ship->meshes[0].alpha, 1);
}

TEST_F(PlayerShipTest, ShieldBlinksInItsLastFiveSeconds) {
  struct Case {
    float remaining;
    bool shown;
  } cases[] = {{0, false}, {6.1f, true}, {5.1f, true}, {4.8f, true}, {4.2f, false}, {0.5f, true}, {0.1f, false}};
  for (const Case& c : cases) {
    // The update counts the timer down before it decides on visibility, so one STEP is added to
    // make the decision fall at the listed value.
    ship->timers[SHIP_SHIELD_TIMER].set(c.remaining + STEP, 0);
    ship->update(STEP);
    EXPECT_EQ(ship->meshes[1].visible != 0, c.shown) << c.remaining;
  }
}

// Index 3 means no choice. Stepping skips empty kinds and wraps round: from 0 with {20, 0, 20},
// next passes over 1 to 2, and previous wraps to 2 as well. With no choice made,
// selectedRocketKind falls back to a kind that has ammunition but leaves the selection at 3.
TEST_F(PlayerShipTest, RocketSelection) {
  struct Case {
    std::vector<int> counts;
    int selected;
    int kind;           // selectedRocketKind
    int selectedAfter;  // and what it leaves
    int previous;       // selected by selectPreviousRocket
    int next;           // selected by selectNextRocket
  } cases[] = {
      {{0, 20, 0}, 3, 1, 3, 1, 1},
      {{20, 0, 20}, 2, 2, 2, 0, 0},
      {{20, 0, 20}, 0, 0, 0, 2, 2},
      {{20, 20, 20}, 1, 1, 1, 0, 2},
      {{20, 0, 0}, 1, 0, 3, 0, 0},  // the chosen kind ran dry: back to none
      {{0, 0, 0}, 2, 3, 3, 3, 3},
  };
  for (const Case& c : cases) {
    // All three calls may change selectedRocket, selectedRocketKind included, so each starts again
    // from the row's state.
    auto reset = [&] {
      ship->rocketAmmo = c.counts;
      ship->selectedRocket = c.selected;
    };
    reset();
    EXPECT_EQ(ship->selectedRocketKind(), c.kind) << c.counts[0] << c.counts[1] << c.counts[2] << c.selected;
    EXPECT_EQ(ship->selectedRocket, c.selectedAfter);
    reset();
    ship->selectPreviousRocket();
    EXPECT_EQ(ship->selectedRocket, c.previous) << c.counts[0] << c.counts[1] << c.counts[2] << c.selected;
    reset();
    ship->selectNextRocket();
    EXPECT_EQ(ship->selectedRocket, c.next) << c.counts[0] << c.counts[1] << c.counts[2] << c.selected;
  }
}

TEST_F(PlayerShipTest, BanksUpToItsLimitAndLevelsOut) {
  ship->velocity = Vec3(-400, 0, 0);
  for (int i = 0; i < 100; ++i) {
    // The update damps velocity, so it is set anew each time to keep the ship banking.
    ship->velocity.x = -400;
    ship->update(STEP);
  }
  const float bank = angleBetween(ship->frame.up, Vec3(0, 1, 0));
  // About 30 degrees, held as the limit however long the sideways motion lasts.
  EXPECT_NEAR(bank, 0.5233, 2e-3);
  ship->velocity = Vec3(0, 0, 0);
  stepWorldFor(4);
  EXPECT_LT(angleBetween(ship->frame.up, Vec3(0, 1, 0)), 0.01);
}

TEST_F(PlayerShipTest, MotionIsDampedAndLimited) {
  ship->velocity = Vec3(0, 0, 1000);
  ship->update(STEP);
  // The limit comes first and the damping second: 1000 is cut to 500, then becomes 425. The other
  // order would give 850 and then 500. The ship moves with the damped value.
  EXPECT_FLOAT_EQ(ship->velocity.z, 500 * 0.85f);
  EXPECT_NEAR(ship->frame.position.z, 500 * 0.85f * STEP, 1e-4);
}

// --- weapons

TEST_F(PlayerShipTest, HeldTriggerFiresEveryTwoTenthsOfASecond) {
  std::vector<int> volleySteps;
  for (int i = 0; i < 100; ++i) {
    const size_t before = playerShots.size();
    ship->fireGun();
    if (playerShots.size() > before) volleySteps.push_back(i);
    stepWorld();
  }
  ASSERT_GE(volleySteps.size(), 9u);
  // Ten steps of 0.02 s make the 0.2 s; a gap may be longer through rounding but not shorter.
  for (size_t i = 1; i < volleySteps.size(); ++i) EXPECT_GE(volleySteps[i] - volleySteps[i - 1], 10) << i;
  EXPECT_EQ(soundsStarted("fire.wav"), static_cast<int>(volleySteps.size()));
}

TEST_F(PlayerShipTest, GunTableBySkill) {
  for (int skill = 1; skill <= 3; ++skill) {
    options.difficulty = skill;
    for (int level = 1; level <= 9; ++level) {
      // The list holds plain pointers, so the shots are deleted before it is cleared. Starting
      // empty lets its size be compared with one volley.
      for (Shot* s : playerShots) delete s;
      playerShots.clear();
      ship->gunLevel = level;
      // Without a fresh timer the gun would still be waiting after the previous level's volley.
      ship->timers[SHIP_GUN_TIMER] = Timer{};
      ship->fireGun();
      // Gun levels count from 1, table rows from 0.
      const GunLevel& row = GUN_TABLE[level - 1];
      ASSERT_EQ(static_cast<int>(playerShots.size()), row.shotsPerVolley) << level;
      EXPECT_EQ(ship->shotsPerVolley, row.shotsPerVolley);
      for (Shot* s : playerShots) {
        EXPECT_EQ(s->name, row.texture);
        // Difficulty divides the table's damage, so skill 3 gets a third of it.
        EXPECT_FLOAT_EQ(s->damage, row.damage / skill) << level << " " << skill;
      }
    }
  }
  EXPECT_FLOAT_EQ(GUN_TABLE[3].damage / 3, 40);  // level 4 at Master: 8 hit points an enemy hit
}

TEST_F(PlayerShipTest, SixShotVolleySpacingAndAngles) {
  ship->gunLevel = 9;
  ship->frame.position = Vec3(40, 0, -100);
  ship->fireGun();
  ASSERT_EQ(playerShots.size(), 6u);
  ASSERT_EQ(ship->secondaryEffects.size(), 2u);
  struct Expected {
    float right;
    float angle;
  } fromLast[] = {{-15, 0}, {15, 0}, {-8, 0}, {8, 0}, {-20, 0.20933334f}, {20, 0.20933334f}};
  for (int back = 0; back < 6; ++back) {
    // The table runs from the newest shot back, so back = 0 is the last one fired, at x = 40 - 15
    // = 25. All six start 10 ahead of the ship, at z = -90.
    const Shot& s = *playerShots[5 - back];
    EXPECT_NEAR(s.frame.position.x, 40 + fromLast[back].right, 1e-3) << back;
    EXPECT_NEAR(s.frame.position.z, -90, 1e-3) << back;
    // angleBetween gives no side, so the 12 degrees of the outer shots are the same for both; the
    // sign check after the loop tells left from right.
    EXPECT_NEAR(angleBetween(s.frame.up, Vec3(0, 0, 1)), fromLast[back].angle, 1e-4) << back;
  }
  // The outer two fan out to their own sides.
  EXPECT_LT(playerShots[1]->frame.up.x * playerShots[0]->frame.up.x, 0);
  // Every shot flies up the field, whatever the bank.
  ship->frame.rotate(0, 0, 1, 0.5);
  ship->timers[SHIP_GUN_TIMER] = Timer{};
  ship->gunLevel = 1;
  ship->fireGun();
  EXPECT_NEAR(angleBetween(playerShots.back()->frame.up, Vec3(0, 0, 1)), 0, 1e-4);
}

TEST_F(PlayerShipTest, RocketPairs) {
  struct Case {
    int skill;
    float damage;
  } cases[] = {{1, 600}, {2, 300}, {3, 200}};
  for (const Case& c : cases) {
    options.difficulty = c.skill;
    ship->timers[SHIP_ROCKET_TIMER] = Timer{};
    ship->fireRocket();
    ASSERT_GE(playerShots.size(), 2u);
    const Shot& last = *playerShots.back();
    const Shot& before = *playerShots[playerShots.size() - 2];
    // 600 divided by the difficulty.
    EXPECT_EQ(last.damage, c.damage);
    EXPECT_EQ(last.name, "rocket_h_1.x");
    // The right rocket is launched first, the left one last.
    EXPECT_NEAR(last.frame.position.x, -25, 1e-3);
    EXPECT_NEAR(before.frame.position.x, 25, 1e-3);
    EXPECT_NEAR(last.frame.position.z, 15, 1e-3);
    EXPECT_NEAR(last.frame.forward.z, 1, 1e-5);
    EXPECT_EQ(last.meshes[0].scale.x, 0.75f);
  }
  // Three pairs: 20 - 3 x 2 = 14. The sound plays once for a pair, not once for a rocket.
  EXPECT_EQ(ship->rocketAmmo[0], 14);
  EXPECT_EQ(soundsStarted("rocket.wav"), 3);
}

TEST_F(PlayerShipTest, LastPairThenTheNextKind) {
  ship->rocketAmmo = {4, 2, 2};
  // Launches with a ready timer and gives back the newer rocket of the pair, or null unless
  // exactly two were added.
  auto fire = [&]() -> Shot* {
    ship->timers[SHIP_ROCKET_TIMER] = Timer{};
    const size_t before = playerShots.size();
    ship->fireRocket();
    return playerShots.size() == before + 2 ? playerShots.back() : nullptr;
  };
  // With no kind chosen the launcher takes the highest kind that has ammunition: cluster, then
  // homing, then straight.
  Shot* cluster = fire();
  EXPECT_TRUE(dynamic_cast<ClusterRocket*>(cluster));
  Shot* homing = fire();
  EXPECT_TRUE(dynamic_cast<HomingRocket*>(homing));
  EXPECT_EQ(homing->name, "rocket_h_2.x");
  EXPECT_EQ(ship->rocketAmmo, (std::vector<int>{4, 0, 0}));
  Shot* straight = fire();
  EXPECT_TRUE(straight && !dynamic_cast<HomingRocket*>(straight) && !dynamic_cast<ClusterRocket*>(straight));
  fire();
  EXPECT_EQ(fire(), nullptr);  // all gone: nothing fires, nothing sounds
  EXPECT_EQ(soundsStarted("rocket.wav"), 4);
}

TEST_F(PlayerShipTest, OddCountsStopAtZero) {
  ship->rocketAmmo = {0, 3, 0};
  for (int i = 0; i < 4; ++i) {
    ship->timers[SHIP_ROCKET_TIMER] = Timer{};
    ship->fireRocket();
  }
  // The first launch leaves 1 and the second stops at 0, not -1. Both still fire two rockets, so
  // three in stock yield four shots; the other two attempts fire nothing.
  EXPECT_EQ(ship->rocketAmmo, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(playerShots.size(), 4u);
}

TEST_F(PlayerShipTest, LauncherAndGunWaitForTheirTimersAndALiveShip) {
  ship->fireRocket();
  ship->fireRocket();
  EXPECT_EQ(playerShots.size(), 2u);
  stepWorldFor(0.58f);
  ship->fireRocket();
  // 0.58 s after the launch is still too early, while 0.66 s is enough. Two pairs gone leave 20 -
  // 4 = 16.
  EXPECT_EQ(playerShots.size(), 2u);
  stepWorldFor(0.08f);
  ship->fireRocket();
  EXPECT_EQ(ship->rocketAmmo[0], 16);

  ship->alive = 0;
  // Both timers are made ready so that nothing but the ship being dead can hold the weapons back.
  ship->timers[SHIP_GUN_TIMER] = ship->timers[SHIP_ROCKET_TIMER] = Timer{};
  const size_t before = playerShots.size();
  ship->fireGun();
  ship->fireRocket();
  EXPECT_EQ(playerShots.size(), before);
}

// Covers three sources of sound: the gun, the launcher and the explosion.
TEST_F(PlayerShipTest, NoSoundWithSoundSwitchedOff) {
  options.soundOn = 0;
  ship->fireGun();
  ship->fireRocket();
  ship->hitPoints = 0;
  ship->update(STEP);
  EXPECT_TRUE(playingSounds.empty());
}

}  // namespace
}  // namespace world_test
