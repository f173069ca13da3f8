// Laser traps: the beam's phase and switch, whom the beam burns and how
// much, what passes through a trap, its drift and its end; the sweeping trap
// as the same trap turned a quarter turn.

#include <gtest/gtest.h>

#include <functional>

#include "engine/utilities.h"
#include "tests/game/laser_traps_fixture.h"

namespace world_test {
namespace {

struct TrapKind {
  const char* name;
  std::function<LaserTrap*(const Vec3&)> build;
  Vec3 along;   // the beam's line
  Vec3 across;  // the direction it drifts in
};

const TrapKind kTraps[] = {
    {"LaserTrap", buildTrap<LaserTrap>, Vec3(1, 0, 0), Vec3(0, 0, 1)},
    {"SweepingLaserTrap", buildTrap<SweepingLaserTrap>, Vec3(0, 0, 1), Vec3(1, 0, 0)},
};

const Vec3 kTrapAt(0, 0, 100);

void setBeam(LaserTrap* trap, bool on) { trap->timers[TRAP_BEAM_TIMER].remaining = on ? 0.5f : 1.5f; }

TEST_F(EnemyKindsTest, TrapBuildAndPaths) {
  LaserTrap* trap = buildTrap<LaserTrap>(kTrapAt);
  ASSERT_EQ(trap->meshes.size(), 2u);
  EXPECT_EQ(trap->meshes[1].name, "lasertrap.x");
  ASSERT_EQ(trap->effects.size(), 1u);
  const SpriteEffect& beam = *trap->effects[0];
  EXPECT_EQ(beam.facesCamera, 0);
  EXPECT_EQ(beam.width, 270);
  EXPECT_EQ(beam.height, 20);
  EXPECT_EQ(beam.frameCount, 10);
  EXPECT_EQ(beam.colour.a, 255);
  // The ten frames lie in the effect table one after the other.
  ASSERT_EQ(beam.frameIndices().size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(beam.frameNames()[i], "electro_" + std::to_string(i) + ".jpg");
    EXPECT_EQ(beam.frameIndices()[i], beam.frameIndices()[0] + i);
  }
  EXPECT_EQ(trap->timers[TRAP_LIFE_TIMER].remaining, 40);
  EXPECT_EQ(trap->timers[TRAP_BEAM_TIMER].period, 2);
  EXPECT_EQ(trap->timers[TRAP_BEAM_TIMER].repeats, 1000);
  EXPECT_EQ(trap->hitPoints, 3000);
  EXPECT_EQ(trap->mass, 3000);
  EXPECT_EQ(trap->maxSpeed, 50);

  LaserTrap* sweeping = buildTrap<SweepingLaserTrap>(kTrapAt);
  struct Path {
    LaserTrap* trap;
    void (Enemy::*set)();
    std::vector<Vec3> points;
  } paths[] = {
      {trap, &Enemy::setFlightPath8, {Vec3(0, 0, 350), Vec3(0, 0, -2000)}},
      {trap, &Enemy::setFlightPath9, {Vec3(0, 0, 250), Vec3(0, 0, -250), Vec3(0, 0, -2000)}},
      {sweeping, &Enemy::setFlightPath8, {Vec3(400, 0, 0), Vec3(-2000, 0, 0)}},
      {sweeping, &Enemy::setFlightPath9, {Vec3(-400, 0, 0), Vec3(2000, 0, 0)}},
  };
  for (const Path& path : paths) {
    (path.trap->*path.set)();
    ASSERT_EQ(path.trap->waypoints.size(), path.points.size());
    for (size_t i = 0; i < path.points.size(); ++i)
      EXPECT_EQ(distance(path.trap->waypoints[i], path.points[i]), 0) << i;
  }
}

TEST_F(EnemyKindsTest, BeamPhaseComesFromTheDrawAndEachTrapKeepsItsOwn) {
  ship->frame.position = Vec3(0, 0, -3000);
  struct Row {
    int draw;
    bool onAt03, onAt13;
  } rows[] = {{0, false, true}, {50, true, false}, {150, false, true}, {199, false, true}};
  std::vector<LaserTrap*> traps;
  // All built in the same frame.
  for (const Row& row : rows) {
    seedForNextDraw(0, 200, row.draw);
    traps.push_back(buildTrap<LaserTrap>(kTrapAt));
    EXPECT_FLOAT_EQ(traps.back()->timers[TRAP_BEAM_TIMER].remaining, row.draw * 0.01f);
  }
  auto check = [&](bool Row::*on) {
    for (size_t i = 0; i < traps.size(); ++i) {
      SCOPED_TRACE(rows[i].draw);
      EXPECT_EQ(traps[i]->beamOn(), rows[i].*on);
      EXPECT_EQ(traps[i]->effects[0]->visible, rows[i].*on ? 1 : 0);
    }
  };
  stepWorldFor(0.3f);
  check(&Row::onAt03);
  stepWorldFor(1);
  check(&Row::onAt13);
}

TEST_F(EnemyKindsTest, BeamBurnsWhomItsLineCrosses) {
  // One update of the trap alone, the beam on or off, the ship set up first.
  struct Row {
    const char* name;
    float along;  // the ship's place along the beam
    float acrossBeyondHull;  // how far beyond its hull radius it lies off the line; < 0: on it
    bool beamOn;
    std::function<void(PlayerShip*)> prepare;
    int hitPointsLost;
    float shieldLost;
  } rows[] = {
      {"on the line", 0, -1, true, [](PlayerShip*) {}, 1, 0},
      {"far along one side", -200, -1, true, [](PlayerShip*) {}, 1, 0},
      {"along the other", 150, -1, true, [](PlayerShip*) {}, 1, 0},
      {"beam off", 0, -1, false, [](PlayerShip*) {}, 0, 0},
      {"one beyond its radius", 0, 1, true, [](PlayerShip*) {}, 0, 0},
      {"shielded", 0, -1, true, [](PlayerShip* s) { s->timers[SHIP_SHIELD_TIMER].set(10, 0); }, 0, 0.06f},
      {"lost", 0, -1, true, [](PlayerShip* s) { s->alive = 0; }, 1, 0},
      {"protected", 0, -1, true,
       [](PlayerShip* s) {
         s->timers[SHIP_RESPAWN_TIMER].set(1, 2);
         s->timers[SHIP_SHIELD_TIMER].set(1, 0);  // what the ship's update gives it while protected
       },
       0, 0.06f},
  };
  for (const TrapKind& kind : kTraps) {
    for (const Row& row : rows) {
      SCOPED_TRACE(::testing::Message() << kind.name << ": " << row.name);
      LaserTrap* trap = kind.build(kTrapAt);
      const float radius = ship->meshes[0].radius;
      // The ship right on the line sits 0 off it; otherwise the row's distance past its hull.
      const float off = row.acrossBeyondHull < 0 ? 0 : radius + row.acrossBeyondHull;
      ship->frame.position = kTrapAt + kind.along * row.along + kind.across * off;
      for (MeshInstance& mesh : ship->meshes) mesh.frame = ship->frame;
      row.prepare(ship);
      const int hitPoints = ship->hitPoints;
      const float shield = ship->timers[SHIP_SHIELD_TIMER].remaining;
      setBeam(trap, row.beamOn);
      trap->update(STEP);
      EXPECT_EQ(hitPoints - ship->hitPoints, row.hitPointsLost);
      EXPECT_NEAR(shield - ship->timers[SHIP_SHIELD_TIMER].remaining, row.shieldLost, 1e-5);
      deleteWorldObjects();
      ship = placePlayer(Vec3());
    }
  }
}

TEST_F(EnemyKindsTest, OverACycleTheShipLosesAPointAFrameOfTheOnSecond) {
  for (const TrapKind& kind : kTraps) {
    for (bool shielded : {false, true}) {
      SCOPED_TRACE(::testing::Message() << kind.name << (shielded ? " shielded" : ""));
      LaserTrap* trap = kind.build(kTrapAt);
      ship->frame.position = kTrapAt + kind.along * 60.0f;
      if (shielded) ship->timers[SHIP_SHIELD_TIMER].set(100, 0);
      setBeam(trap, false);
      int onFrames = 0;
      const int hitPoints = ship->hitPoints;
      const float shield = ship->timers[SHIP_SHIELD_TIMER].remaining;
      for (int frame = 0; frame < 100; ++frame) {
        const int before = ship->hitPoints;
        stepWorld();
        // A blow of dt x 30 is truncated off whole: one point, not 0.6.
        if (!shielded) {
          EXPECT_EQ(before - ship->hitPoints, trap->beamOn() ? 1 : 0) << frame;
        }
        onFrames += trap->beamOn() ? 1 : 0;
      }
      EXPECT_NEAR(onFrames, 50, 1);
      if (shielded) {
        EXPECT_EQ(ship->hitPoints, hitPoints);
        // Its own 2 s run down, and 3 s of shield for every second of beam.
        EXPECT_NEAR(shield - ship->timers[SHIP_SHIELD_TIMER].remaining, 2 + onFrames * STEP * 3, 1e-3);
      } else {
        EXPECT_EQ(hitPoints - ship->hitPoints, onFrames);  // 50 a second of beam
      }
      deleteWorldObjects();
      ship = placePlayer(Vec3());
    }
  }
}

TEST_F(EnemyKindsTest, ShotsPassThroughTheTrap) {
  for (const TrapKind& kind : kTraps) {
    SCOPED_TRACE(kind.name);
    ship->frame.position = Vec3(0, 0, -3000);
    LaserTrap* trap = kind.build(kTrapAt);
    stepWorld();  // the posts take their places
    const Vec3 post = trap->meshes[0].frame.position;
    shotBelow(post, 150);
    for (int i = 0; i < 4; ++i) stepWorld();
    EXPECT_EQ(trap->hitPoints, 3000);
    EXPECT_EQ(playerShots.size(), 1u);
    deleteWorldObjects();
    ship = placePlayer(Vec3());
  }
}

TEST_F(EnemyKindsTest, TrapEndsSilentlyAfterItsLastFrameStillBurns) {
  for (const TrapKind& kind : kTraps) {
    SCOPED_TRACE(kind.name);
    LaserTrap* trap = kind.build(kTrapAt);
    ship->frame.position = kTrapAt;
    stepWorld();
    setBeam(trap, true);
    trap->timers[TRAP_LIFE_TIMER].set(0.01f, 0);
    const int hitPoints = ship->hitPoints;
    stepWorld();
    EXPECT_EQ(hitPoints - ship->hitPoints, 1);
    EXPECT_TRUE(enemies.empty());
    EXPECT_TRUE(debrisList.empty());
    EXPECT_EQ(looseEffectsNamed("explosion"), 0);
    deleteWorldObjects();
    ship = placePlayer(Vec3(0, 0, -200));
  }
}

TEST_F(EnemyKindsTest, TrapDriftsCloseToEachWaypointAndHoldsWithoutOne) {
  ship->frame.position = Vec3(0, 0, -3000);
  constexpr float dt = 0.05f;
  for (const TrapKind& kind : kTraps) {
    SCOPED_TRACE(kind.name);
    // 100 short of its first waypoint, which the fighters' rule would call reached.
    LaserTrap* trap = kind.build(Vec3(0, 0, 0));
    const Vec3 first = kind.across * 100.0f;
    trap->waypoints = {first, kind.across * -2000.0f};
    float before = distance(trap->frame.position, first);
    for (int step = 0; step < 400 && trap->waypoints.size() == 2; ++step) {
      before = distance(trap->frame.position, first);
      stepWorld(dt);
    }
    ASSERT_EQ(trap->waypoints.size(), 1u);
    EXPECT_LT(before, 20);
    EXPECT_GT(before, 15);
    deleteWorldObjects();
    ship = placePlayer(Vec3(0, 0, -3000));

    trap = kind.build(kTrapAt);
    trap->waypoints.clear();
    stepWorldFor(2);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(distance(trap->frame.position, kTrapAt), 0);
    deleteWorldObjects();
    ship = placePlayer(Vec3(0, 0, -3000));
  }
}

}  // namespace
}  // namespace world_test
