// Gun and rocket turrets: their build, volleys and rockets, the pace and
// range of their fire, the lagging aim, the drift and their end.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/random.h"
#include "engine/utilities.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/rocket.h"
#include "shell/options.h"
#include "tests/game/scripted_draws_fixture.h"
#include "tests/game/turrets_fixture.h"
#include "waves/wave_sequencer.h"

namespace world_test {
namespace {

const TurretKind kAllTurrets[] = {kGun1, kGun2, kRocketTurret};

// The cooldown was set in this very step: a volley or a rocket left.
bool firedThisStep(const Enemy* turret) {
  // Timer::set leaves remaining equal to period and the next tick lowers it, so the two match just
  // in the step that fired. An unused timer also matches, at zero and zero, and is ruled out by
  // its zero repeats.
  const Timer& cooldown = turret->timers[ENEMY_FIRE_TIMER];
  return cooldown.remaining == cooldown.period && cooldown.repeats == 1;
}

TEST_F(EnemyKindsTest, TurretNumbersAfterLoadingWithoutDraws) {
  for (const TurretKind& kind : kAllTurrets) {
    SCOPED_TRACE(kind.post);
    Enemy* turret = nullptr;
    // The turret is built inside the lambda so that its draws are counted. A build that drew from
    // the generator would shift the later draws of a seeded run.
    EXPECT_EQ(drawsMadeBy(7, [&] { turret = buildTurret(kind, Vec3(0, 0, 100)); }), 0);
    EXPECT_EQ(turret->meshes[0].name, kind.post);
    EXPECT_EQ(turret->meshes[0].scale.x, kind.rockets ? 1.25f : 1.5f);
    if (kind.rockets) {
      // aimFrame depends on this split: with no model it takes meshes[1], so a rocket turret must
      // keep the post first and the barrel second.
      ASSERT_EQ(turret->meshes.size(), 2u);
      EXPECT_EQ(turret->meshes[1].name, kind.gun);
      EXPECT_EQ(dynamic_cast<RocketTurret*>(turret)->barrels, kind.barrels);
    } else {
      ASSERT_EQ(turret->models.size(), 1u);
      EXPECT_EQ(turret->models[0]->sequenceName, "idle");
      EXPECT_EQ(dynamic_cast<GunTurret*>(turret)->barrels, kind.barrels);
    }
    ASSERT_EQ(turret->timers.size(), 2u);
    EXPECT_EQ(turret->timers[ENEMY_LIFE_TIMER].remaining, 5000);
    EXPECT_EQ(turret->timers[ENEMY_LIFE_TIMER].repeats, 0);
    EXPECT_EQ(turret->hitPoints, 500);
    EXPECT_EQ(turret->frame.speed, 0.5f);
    EXPECT_EQ(turret->maxSpeed, 30);
    EXPECT_EQ(turret->mass, 300);
    EXPECT_EQ(turret->drag, 0.0075f);
    EXPECT_TRUE(turret->effects.empty());
  }
}

TEST_F(EnemyKindsTest, VolleyOfOneOrTwoShellsAlongTheGun) {
  ship->frame.position = Vec3(0, 0, -3000);
  for (const TurretKind& kind : {kGun1, kGun2}) {
    SCOPED_TRACE(kind.post);
    auto* turret = dynamic_cast<GunTurret*>(buildTurret(kind, Vec3(100, 0, 50)));
    // One step lets the gun turn a little towards the ship, so the shells have to follow the
    // turned frame and not the starting axes.
    stepWorld();
    const BodyFrame& gun = turret->models[0]->frame;
    turret->fire();
    turret->fire();  // still cooling down
    // The second call must add nothing: kGun2 leaves two shells here, not four.
    ASSERT_EQ(enemyShots.size(), static_cast<size_t>(kind.barrels));
    EXPECT_EQ(turret->models[0]->sequenceName, "shoot1");
    EXPECT_FLOAT_EQ(turret->timers[ENEMY_FIRE_TIMER].remaining, 0.15f);
    EXPECT_EQ(turret->timers[ENEMY_FIRE_TIMER].repeats, 1);
    for (Shot* shell : enemyShots) {
      EXPECT_EQ(shell->damage, 50);
      EXPECT_EQ(shell->frame.speed, 400);
      EXPECT_EQ(shell->timers[0].remaining, 1);
      EXPECT_EQ(shell->timers[0].repeats, 1);
      // A shell travels along its up axis and the gun points along its right axis, so these are
      // the two to compare.
      EXPECT_LT(angleBetween(shell->frame.up, gun.right), 1e-3f);  // flies along the aim
    }
    const Vec3 last = enemyShots.back()->frame.position;
    // One barrel fires from 30 above the turret's centre. Two barrels fire from 30 ahead along the
    // gun, the last shell 15 to its forward side; the 30 between the shells then fits a first one
    // 15 to the other side.
    if (kind.barrels == 1) {
      EXPECT_NEAR(distance(last, turret->frame.position + Vec3(0, 30, 0)), 0, 0.01);
    } else {
      const Vec3 first = enemyShots[0]->frame.position;
      EXPECT_NEAR(distance(first, last), 30, 1e-3);
      EXPECT_NEAR(distance(last, turret->frame.position + gun.right * 30.0f + gun.forward * 15.0f), 0, 1e-3);
    }
    // The player goes with the rest of the world, so ship would dangle if it were not placed again
    // for the next kind.
    deleteWorldObjects();
    ship = placePlayer(Vec3(0, 0, -3000));
  }
}

TEST_F(EnemyKindsTest, RocketStartsOffTheCentreFromTheScriptedDraws) {
  auto* turret = dynamic_cast<RocketTurret*>(buildTurret(kRocketTurret, Vec3(40, 0, 60)));
  // Draw 0 gives 0 and draw 1 gives 0 + 1 mod 20 = 1, and the start offset expected below belongs
  // to these two values. The seed is set after the build and right before the shot, so no other
  // draw can use one up.
  seedRandom(seedForScriptedDraws({{0, 5}, {0, 20}}));
  turret->fireRocket();
  ASSERT_EQ(enemyShots.size(), 1u);
  auto* rocket = dynamic_cast<Rocket*>(enemyShots[0]);
  ASSERT_NE(rocket, nullptr);
  // The barrel still points along +z: 15 ahead, 9 to the -x side, 5 up.
  EXPECT_NEAR(distance(rocket->frame.position, Vec3(40 - 9, 5, 60 + 15)), 0, 1e-3);
  EXPECT_EQ(rocket->damage, 200);
  EXPECT_EQ(rocket->meshes[0].scale.x, 0.75f);
  EXPECT_EQ(rocket->frame.speed, 200);
  EXPECT_EQ(rocket->timers[0].remaining, 4);
  EXPECT_EQ(rocket->timers[0].repeats, 1);

  turret->alive = 0;
  // Clears the cooldown the first rocket started, so that being dead is the reason left for
  // holding fire.
  turret->timers[ENEMY_FIRE_TIMER].set(0, 0);
  turret->fireRocket();  // a dead turret fires nothing
  EXPECT_EQ(enemyShots.size(), 1u);
}

TEST_F(EnemyKindsTest, FireIsPacedAndOnlyNearTheOrigin) {
  waveSequencer.wave = 100;  // the highest chance: 1 in 20
  ship->frame.position = Vec3(0, 0, -3000);
  // The ship is more than 2000 from each of these places, so the rows show that the range is
  // measured from the origin. A turret at 499 fires and one at 500 does not: the limit itself is
  // out of range.
  struct Row {
    Vec3 at;
    bool fires;
  } rows[] = {{Vec3(0, 0, 100), true}, {Vec3(499, 0, 0), true}, {Vec3(500, 0, 0), false}, {Vec3(0, 0, -600), false}};
  for (const TurretKind& kind : kAllTurrets) {
    for (const Row& row : rows) {
      SCOPED_TRACE(::testing::Message() << kind.post << " at x " << row.at.x << " z " << row.at.z);
      Enemy* turret = buildTurret(kind, row.at);
      std::vector<float> volleys;
      for (int step = 0; step < 1000; ++step) {
        stepWorld();
        if (firedThisStep(turret)) volleys.push_back(step * STEP);
      }
      EXPECT_EQ(!volleys.empty(), row.fires);
      // The gun's cooldown is 0.15 s with one repeat, and 0.3 is two such periods. The small
      // allowance covers rounding in step * STEP.
      for (size_t i = 1; i < volleys.size(); ++i) EXPECT_GE(volleys[i] - volleys[i - 1], 0.3f - 1e-4f);
      if (row.fires) {
        // With fewer than two volleys the spacing loop checks nothing, so a turret in range must
        // show at least six.
        EXPECT_GT(volleys.size(), 5u);
      }
      deleteWorldObjects();
      ship = placePlayer(Vec3(0, 0, -3000));
    }
  }
}

TEST_F(EnemyKindsTest, ShootSequenceReturnsToIdleAfterOneWrap) {
  auto* turret = dynamic_cast<GunTurret*>(buildTurret(kGun2, Vec3(600, 0, 0)));  // out of range: no volleys of its own
  stepWorld();
  // Called directly, fire is not held back by the range that stops the turret's own volleys.
  turret->fire();
  AnimatedModel* gun = turret->models[0];
  float shown = 0;
  // The limit of 2 s ends the loop if the sequence stays at shoot1; the check after it then fails
  // instead of the test hanging.
  while (gun->sequenceName == "shoot1" && shown < 2) {
    stepWorld();
    shown += STEP;
  }
  EXPECT_EQ(gun->sequenceName, "idle");
  // Six frames at 20 a second wrap after 0.3 s.
  EXPECT_NEAR(shown, 0.3f, 0.05f);
}

TEST_F(EnemyKindsTest, AimClosesOnTheShipWithALag) {
  for (const TurretKind& kind : kAllTurrets) {
    SCOPED_TRACE(kind.post);
    // The gun starts along +x, the barrel along +z: the ship a quarter turn off.
    ship->frame.position = kind.rockets ? Vec3(300, 0, 100) : Vec3(0, 0, -200);
    Enemy* turret = buildTurret(kind, Vec3(0, 0, 100));
    turret->frame.rotate(0, 1, 0, 3.14);  // turns only the post
    // A gun aims along its right axis and a rocket barrel along its forward axis; the member
    // pointer lets one set of checks serve both.
    Vec3 BodyFrame::*axis = kind.rockets ? &BodyFrame::forward : &BodyFrame::right;
    const Vec3 toShip = ship->frame.position - turret->frame.position;
    // Rocket turret: (300, 0, 100) less (0, 0, 100) is +x, against a barrel on +z. Guns: (0, 0,
    // -200) less (0, 0, 100) is -z, against a gun on +x. Both are 90 degrees, 1.5708 radians.
    EXPECT_NEAR(angleBetween(aimFrame(turret).*axis, toShip), 1.5708f, 1e-3f);
    stepWorldFor(1);
    const float left = angleBetween(aimFrame(turret).*axis, ship->frame.position - turret->frame.position);
    // After one second less than 45 degrees (0.785) may remain, yet more than 0.05, since an aim
    // that snapped to the ship would leave next to nothing.
    EXPECT_LT(left, 0.785f);
    EXPECT_GT(left, 0.05f);
    EXPECT_NEAR(aimFrame(turret).up.y, 1, 1e-3);  // kept upright
    deleteWorldObjects();
    ship = placePlayer(Vec3());
  }
}

TEST_F(EnemyKindsTest, TurretDriftKeepsTheLastWaypointAndHoldsWithoutOne) {
  ship->frame.position = Vec3(0, 0, -3000);
  struct Row {
    const char* name;
    std::vector<Vec3> path;
    size_t pointsLeft;
  } rows[] = {
      {"no waypoint", {}, 0},
      {"one waypoint", {Vec3(0, 0, 130)}, 1},
      {"two near ones", {Vec3(0, 0, 110), Vec3(-40, 0, 100)}, 1},
  };
  for (const TurretKind& kind : kAllTurrets) {
    for (const Row& row : rows) {
      SCOPED_TRACE(::testing::Message() << kind.post << ": " << row.name);
      Enemy* turret = buildTurret(kind, Vec3(0, 0, 100));
      // Replaces the waypoint at the turret's own place that buildTurret gave it.
      turret->waypoints = row.path;
      const Vec3 start = turret->frame.position;
      const Vec3 forward = turret->frame.forward;
      stepWorldFor(10);
      // The turret is read through its pointer below, so it must still be in the world after ten
      // seconds.
      ASSERT_EQ(enemies.size(), 1u);
      EXPECT_EQ(turret->waypoints.size(), row.pointsLeft);
      if (row.path.empty()) {
        EXPECT_EQ(distance(turret->frame.position, start), 0);
      } else {
        // The last point of the two-point row lies exactly 40 from the start, so a turret that
        // stood still would fail here. For the single point, 30 away, the check shows that the
        // turret does not stray.
        EXPECT_LT(distance(turret->frame.position, row.path.back()), 40);
      }
      EXPECT_EQ(distance(turret->frame.forward, forward), 0);  // never turns
      deleteWorldObjects();
      ship = placePlayer(Vec3(0, 0, -3000));
    }
  }
}

TEST_F(EnemyKindsTest, TurretEndsShotDownOrAtTheEndOfItsLife) {
  ship->frame.position = Vec3(0, 0, -3000);
  options.difficulty = 2;
  // Setup starts this at 10 s. Cleared, it cannot be why no bonus appears.
  bonusCooldown.set(0, 0);
  struct Row {
    const char* name;
    bool shotDown;
  } rows[] = {{"shot down", true}, {"life over", false}};
  for (const TurretKind& kind : kAllTurrets) {
    for (const Row& row : rows) {
      SCOPED_TRACE(::testing::Message() << kind.post << ": " << row.name);
      score = 0;
      Enemy* turret = buildTurret(kind, Vec3(0, 0, 100));
      // A hit on the post takes its share like any enemy's hull.
      shotBelow(turret->frame.position, 150);
      for (int i = 0; i < 4; ++i) stepWorld();
      // The hull loses 30, a fifth of the 150 given to shotBelow: 500 - 30 = 470.
      EXPECT_EQ(turret->hitPoints, 470);
      if (row.shotDown) turret->hitPoints = 0;
      else turret->timers[ENEMY_LIFE_TIMER].set(0.01f, 0);
      // Must follow the four steps, since any draw they made would use up the prepared value.
      seedForNextDraw(0, 5, 1);  // a bonus would come out if one were drawn
      const int explodes = soundsStarted("explode.wav");
      stepWorld();
      EXPECT_TRUE(enemies.empty());
      // Score and sound come just with a kill; the debris and the explosion checked below come
      // with both endings.
      EXPECT_EQ(score, row.shotDown ? 40.0f : 0.0f);
      EXPECT_EQ(soundsStarted("explode.wav") - explodes, row.shotDown ? 1 : 0);
      EXPECT_TRUE(bonuses.empty());
      ASSERT_EQ(debrisList.size(), 20u);
      EXPECT_NEAR(distance(debrisList[0]->frame.position, Vec3(0, -50, 100)), 30, 0.5);
      EXPECT_EQ(looseEffectsNamed(kind.rockets ? "explosion2_" : "explosion1_"), 1);
      deleteWorldObjects();
      ship = placePlayer(Vec3(0, 0, -3000));
    }
  }
}

}  // namespace
}  // namespace world_test
