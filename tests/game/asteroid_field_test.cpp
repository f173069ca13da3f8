// Asteroid and mine fields: a whole field's release pattern, its spawner,
// the rocks' sizes, contact with the ship, rocks leaving the field, and the
// shared warning delay.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/asteroid_field.h"
#include "game/game_timers.h"
#include "tests/game/enemy_kinds_fixture.h"

namespace world_test {
namespace {

// As the wave scripts start one.
AsteroidField* startField(const std::string& model, float rockSpeed = 400) {
  auto* field = new AsteroidField;
  asteroidFields.push_back(field);
  field->activate();
  field->start(model);
  field->rockSpeed = rockSpeed;
  return field;
}

// Rocks released in the last update: they start at z 700 and moved one step.
int justReleased(const AsteroidField* field) {
  // At speed 400 a step of 0.02 s moves a rock 8 units, so a new one stands at 692 and a step
  // later at 684. The limit of 690 therefore counts a rock once, as long as its speed stays below
  // 500.
  return static_cast<int>(std::count_if(field->meshes.begin(), field->meshes.end(),
                                        [](const MeshInstance& rock) { return rock.frame.position.z > 690; }));
}

// Steps until the field has released its first pair.
void stepToFirstRocks(AsteroidField* field) {
  // Clearing the shared delay spares the test the wait of several seconds. The 20 steps that
  // follow make 0.4 s, enough for one release tick of about 0.2 s, and the loop stops at the first
  // pair so that exactly two rocks exist.
  rockSpawnDelay.set(0, 0);
  for (int i = 0; i < 20 && field->meshes.empty(); ++i) stepWorld();
  ASSERT_EQ(field->meshes.size(), 2u);
}

TEST_F(EnemyKindsTest, WholeFieldReleasesPairsAfterTheDelayAndEndsAt30Seconds) {
  ship->frame.position = Vec3(0, 0, -3000);  // out of the rocks' way
  AsteroidField* field = startField("asteroid.x");
  EXPECT_EQ(rockSpawnDelay.remaining, 5);
  EXPECT_EQ(field->frame.position.z, 700);

  float firstRelease = -1, lastRelease = -1;
  int released = 0;
  float gapMin = 1e9f, gapMax = 0, previous = -1;
  float minX = 1e9f, maxX = -1e9f;
  float time = 0;
  // The limit of 31 s ends the loop even if the field never leaves the list, and the check of the
  // time near 30 then fails.
  while (!asteroidFields.empty() && time < 31) {
    stepWorld();
    time += STEP;
    // The update has just dropped the field from the list, so the pointer must not be read after
    // this point.
    if (asteroidFields.empty()) break;
    minX = std::min(minX, field->frame.position.x);
    maxX = std::max(maxX, field->frame.position.x);
    const int pair = justReleased(field);
    if (pair == 0) continue;
    EXPECT_EQ(pair, 2) << time;
    if (firstRelease < 0) firstRelease = time;
    // The first release has no predecessor and so gives no gap.
    if (previous >= 0) {
      gapMin = std::min(gapMin, time - previous);
      gapMax = std::max(gapMax, time - previous);
    }
    previous = lastRelease = time;
    released += pair;
  }
  EXPECT_NEAR(firstRelease, 4.1, 0.15);
  // Ten frames of 0.02 s leave a sliver of the 0.2 s tick in float: it
  // reloads in the eleventh.
  EXPECT_NEAR(gapMin, 0.22, 0.005);
  EXPECT_NEAR(gapMax, 0.22, 0.005);
  EXPECT_LT(lastRelease, 27.01);
  EXPECT_GT(lastRelease, 26.7);
  // Releases from about 4.1 s to 26.9 s at 0.22 s apart make some 104 pairs, or 208 rocks, which
  // lies inside these bounds.
  EXPECT_GE(released, 200);
  EXPECT_LE(released, 232);
  EXPECT_NEAR(time, 30, 0.03);
  EXPECT_GE(minX, -300);
  EXPECT_LT(maxX, 300);
}

TEST_F(EnemyKindsTest, MinesAreRoundAsteroidsStretchedPerAxis) {
  ship->frame.position = Vec3(0, 0, -3000);
  struct Row {
    const char* model;
    bool unit;
  } rows[] = {{"mine1.x", true}, {"asteroid.x", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model);
    AsteroidField* field = startField(row.model);
    rockSpawnDelay.set(0, 0);
    // Two seconds at 0.22 s a pair give about nine pairs, comfortably over the ten rocks asked for
    // below.
    stepWorldFor(2);
    ASSERT_GT(field->meshes.size(), 10u);
    bool unequal = false;
    for (const MeshInstance& rock : field->meshes) {
      EXPECT_EQ(rock.name, row.model);
      const Vec3& s = rock.scale;
      for (float axis : {s.x, s.y, s.z}) {
        if (row.unit) {
          EXPECT_EQ(axis, 1);
        } else {
          EXPECT_GE(axis, 0.75f);
          // The upper bound is 0.75 + 0.33 = 1.08.
          EXPECT_LE(axis, 0.75f + 99 / 300.0f);
        }
      }
      // This is gathered over all the rocks, so a single rock that happens to have equal axes does
      // not fail the asteroid row.
      unequal = unequal || s.x != s.y || s.y != s.z;
      EXPECT_EQ(rock.frame.motionDirection.z, -400);
    }
    EXPECT_EQ(unequal, !row.unit);
    deleteWorldObjects();
    // The ship goes with the other world objects, so the pointer has to be renewed before the next
    // row.
    ship = placePlayer(Vec3(0, 0, -3000));
  }
}

TEST_F(EnemyKindsTest, RockTouchingTheShipHurtsOnceAndIsGone) {
  struct Row {
    const char* name;
    std::function<void(PlayerShip*)> prepare;
    bool hit;
    bool shieldTakesIt;
  } rows[] = {
      {"alive", [](PlayerShip*) {}, true, false},
      {"protected",
       [](PlayerShip* s) {
         s->timers[SHIP_RESPAWN_TIMER].set(1, 2);
         s->timers[SHIP_SHIELD_TIMER].set(1, 0);  // what the ship's update gives it while protected
       },
       true, true},
      {"lost", [](PlayerShip* s) { s->alive = 0; }, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The ship waits far down the field while the rocks appear, so nothing touches it before the
    // row's own state has been prepared.
    ship->frame.position = Vec3(0, 0, -3000);
    AsteroidField* field = startField("asteroid.x");
    stepToFirstRocks(field);
    const MeshInstance& rock = field->meshes[0];
    // The radius is copied because the update may erase this rock, after which the reference no
    // longer names it.
    const float radius = rock.radius;
    ship->frame.position = rock.frame.position;
    // Only the field is updated below, not the ship, so the ship's meshes must be moved to the new
    // place by hand for the contact test to find them there.
    for (MeshInstance& mesh : ship->meshes) mesh.frame = ship->frame;
    row.prepare(ship);
    const int hitPoints = ship->hitPoints;
    const float shield = ship->timers[SHIP_SHIELD_TIMER].remaining;
    const int sparks = looseEffectsNamed("e1_a");
    const int booms = soundsStarted("explode_asteroid.wav");
    field->update(STEP);
    if (!row.hit) {
      EXPECT_EQ(field->meshes.size(), 2u);
      EXPECT_EQ(ship->hitPoints, hitPoints);
    } else {
      ASSERT_EQ(field->meshes.size(), 1u);
      EXPECT_EQ(looseEffectsNamed("e1_a") - sparks, 1);
      EXPECT_EQ(looseEffects.back()->width, radius);
      EXPECT_EQ(soundsStarted("explode_asteroid.wav") - booms, 1);
      if (row.shieldTakesIt) {
        EXPECT_EQ(ship->hitPoints, hitPoints);
        // A protected ship pays in shield time instead of hit points: a rock of radius 25 would
        // take 1 second off the shield.
        EXPECT_NEAR(shield - ship->timers[SHIP_SHIELD_TIMER].remaining, radius * 0.04f, 1e-4);
      } else {
        // The result is cut to a whole number after the subtraction, so the loss rounds up: with
        // 100 hit points and a radius of 31, 100 - 12.4 becomes 87, a loss of 13.
        EXPECT_EQ(hitPoints - ship->hitPoints, hitPoints - static_cast<int>(hitPoints - radius * 0.4f));
      }
      // The spent rock hurts no more.
      const int after = ship->hitPoints;
      field->update(STEP);
      EXPECT_EQ(ship->hitPoints, after);
    }
    deleteWorldObjects();
    ship = placePlayer(Vec3());
  }
}

TEST_F(EnemyKindsTest, RocksLeavingTheFieldSparkAndVanishSideBySide) {
  ship->frame.position = Vec3(0, 0, -3000);
  AsteroidField* field = startField("mine1.x");
  stepToFirstRocks(field);
  for (int i = 0; i < 11 && field->meshes.size() < 4; ++i) stepWorld();
  ASSERT_EQ(field->meshes.size(), 4u);
  // The first two go below -400 in the same update: the second, moved into
  // the first one's place, is handled there too.
  field->meshes[0].frame.position.z = -399;
  field->meshes[1].frame.position.z = -399;
  const float radius = field->meshes[0].radius;
  const int sparks = looseEffectsNamed("e1_a");
  // One step at speed 400 carries both rocks from -399 to -407, past the edge at -400, while the
  // later pair is still far up the field.
  field->update(STEP);
  EXPECT_EQ(field->meshes.size(), 2u);
  EXPECT_EQ(looseEffectsNamed("e1_a") - sparks, 2);
  EXPECT_EQ(looseEffects.back()->width, radius);
  EXPECT_LT(looseEffects.back()->frame.position.z, -400);
}

TEST_F(EnemyKindsTest, SecondFieldHoldsBothBackForTheDelay) {
  ship->frame.position = Vec3(0, 0, -3000);
  AsteroidField* first = startField("asteroid.x");
  stepWorldFor(5);
  ASSERT_FALSE(first->meshes.empty());
  // The delay is shared by all fields, so starting the second one also stops the first, which was
  // already releasing.
  AsteroidField* second = startField("mine1.x");
  EXPECT_EQ(rockSpawnDelay.remaining, 5);
  int released = 0;
  for (int i = 0; i < 195; ++i) {  // 3.9 s
    stepWorld();
    released += justReleased(first) + justReleased(second);
  }
  EXPECT_EQ(released, 0);
  // This brings the time since the second start to 4.2 s, just past the 4.1 s at which a field's
  // first pair is due.
  stepWorldFor(0.3f);
  EXPECT_FALSE(second->meshes.empty());
}

}  // namespace
}  // namespace world_test
