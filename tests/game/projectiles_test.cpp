// Shots and rockets through the game frame: lifetimes, the field box,
// homing, cluster bursts and smoke.

#include <cmath>
#include <functional>
#include <vector>

#include "engine/utilities.h"
#include "game/cluster_rocket.h"
#include "game/enemy_cluster_rocket.h"
#include "game/enemy_homing_rocket.h"
#include "game/game_state.h"
#include "game/homing_rocket.h"
#include "game/object_lists.h"
#include "game/rocket.h"
#include "tests/game/world_fixture.h"

namespace {

using namespace world_test;

// Compares addresses and never reads through `shot`, so it can still be asked about a shot the
// game has already removed.
bool holds(const std::vector<Shot*>& list, const Shot* shot) {
  for (const Shot* s : list)
    if (s == shot) return true;
  return false;
}

// Steps until the shot has left its list; the game time that took.
float lifetime(const std::vector<Shot*>& list, const Shot* shot) {
  float t = 0;
  // The limit of 20 seconds ends the loop for a shot that stays; the time returned then fails the
  // caller's comparison instead of hanging the test.
  while (holds(list, shot) && t < 20) {
    stepWorld();
    t += STEP;
  }
  return t;
}

class Projectiles : public WorldTest {};

TEST_F(Projectiles, EachClassLivesItsOwnTime) {
  // At rest in mid-field, so only the lifetime ends them.
  const struct {
    const char* what;
    std::function<Shot*()> fire;
    std::vector<Shot*>* list;
    float seconds;
  } cases[] = {
      {"Shot", [] { return fireShot<Shot>(playerShots, "shell1", 10, Vec3()); }, &playerShots, 3},
      {"Rocket", [] { return fireRocket<Rocket>(playerShots, 50, Vec3()); }, &playerShots, 1.6f},
      {"HomingRocket", [] { return fireRocket<HomingRocket>(playerShots, 50, Vec3()); }, &playerShots, 6},
      {"ClusterRocket", [] { return fireRocket<ClusterRocket>(playerShots, 50, Vec3()); }, &playerShots, 0.8f},
      {"EnemyClusterRocket", [] { return fireRocket<EnemyClusterRocket>(enemyShots, 50, Vec3()); }, &enemyShots,
       0.8f},
      {"EnemyHomingRocket", [] { return fireRocket<EnemyHomingRocket>(enemyShots, 50, Vec3()); }, &enemyShots, 4},
  };
  for (const auto& c : cases) {
    Shot* shot = c.fire();
    shot->frame.speed = 0;
    // The measured time is a sum of whole steps of 0.02 s, so it can meet the nominal lifetime
    // only to within a step or two.
    EXPECT_NEAR(lifetime(*c.list, shot), c.seconds, 2 * STEP) << c.what;
    // A cluster rocket leaves its burst rockets in the list when it ends, so the lists are emptied
    // before the next case fires.
    deleteWorldObjects();
  }
}

// The cases put the box at -500 to 500 in x and -400 to 450 in z. A shot exactly on the right or
// top edge still counts as inside, and the enemy homing rocket is not held to the box at all.
TEST_F(Projectiles, TheFieldBoxEndsThoseThatTestIt) {
  const struct {
    const char* what;
    std::function<Shot*()> fire;
    bool survives;
  } cases[] = {
      {"shot on the right edge", [] { return fireShot<Shot>(playerShots, "shell1", 1, Vec3(500, 0, 0)); }, true},
      {"shot past the right edge", [] { return fireShot<Shot>(playerShots, "shell1", 1, Vec3(500.01f, 0, 0)); },
       false},
      {"shot past the left edge", [] { return fireShot<Shot>(playerShots, "shell1", 1, Vec3(-500.01f, 0, 0)); },
       false},
      {"shot on the top edge", [] { return fireShot<Shot>(playerShots, "shell1", 1, Vec3(0, 0, 450)); }, true},
      {"shot past the top edge", [] { return fireShot<Shot>(playerShots, "shell1", 1, Vec3(0, 0, 450.01f)); },
       false},
      {"shot past the bottom edge",
       [] { return fireShot<Shot>(enemyShots, "shell_enemy1", 1, Vec3(0, 0, -400.01f)); }, false},
      {"rocket past the right edge", [] { return fireRocket<Rocket>(playerShots, 1, Vec3(500.01f, 0, 0)); },
       false},
      {"homing rocket past the top edge",
       [] { return fireRocket<HomingRocket>(playerShots, 1, Vec3(0, 0, 451)); }, false},
      {"enemy homing rocket far outside",
       [] { return fireRocket<EnemyHomingRocket>(enemyShots, 1, Vec3(900, 0, -900)); }, true},
      {"cluster rocket outside, before its burst",
       [] { return fireRocket<ClusterRocket>(playerShots, 1, Vec3(600, 0, 0)); }, false},
  };
  for (const auto& c : cases) {
    Shot* shot = c.fire();
    // A shot covers 20 units in one step, so one standing on the top edge would otherwise be
    // carried out by its own flight.
    shot->frame.speed = 0;
    stepWorld();
    // Both lists are counted, so a case need not say which one it fires into. A cluster rocket
    // that burst instead of vanishing would leave seven here, not 0.
    const size_t left = playerShots.size() + enemyShots.size();
    EXPECT_EQ(left, c.survives ? 1u : 0u) << c.what;
    deleteWorldObjects();
  }
}

TEST_F(Projectiles, APlayerShotFromTheBottomLeavesTheFieldAfterSevenTenths) {
  Shot* shot = fireShot<Shot>(playerShots, "shell1", 10, Vec3(0, 0, -250));
  // From z -250 to the top edge at 450 is 700 units, covered in 0.7 s at 1000 units a second, well
  // before the lifetime of 3 s.
  EXPECT_NEAR(lifetime(playerShots, shot), 0.7f, 2 * STEP);
}

TEST_F(Projectiles, AShotFliesAlongItsUpAxisWithItsSpriteInItsOwnOrientation) {
  // Fired toward +x: the sprite's long side lies along x.
  Shot* shot = fireShot<Shot>(playerShots, "shell1", 10, Vec3(0, 0, 0), Vec3(1, 0, 0));
  stepWorld();
  // One step at 1000 units a second is 20 units; the last position keeps the place before the
  // move.
  EXPECT_NEAR(shot->frame.position.x, 20, 1e-3);
  EXPECT_NEAR(shot->frame.lastPosition.x, 0, 1e-3);
  const SpriteEffect& sprite = *shot->effects[0];
  EXPECT_EQ(sprite.facesCamera, 0);
  EXPECT_NEAR(sprite.frame.up.x, 1, 1e-4);
  EXPECT_EQ(sprite.frame.position.x, shot->frame.position.x);
  EXPECT_EQ(sprite.frameNames(), std::vector<std::string>{"shell1.tga"});
}

TEST_F(Projectiles, ARocketsMeshIsParkedUntilItsFirstMoveAndItsFlareTrails) {
  Rocket* rocket = fireRocket<Rocket>(playerShots, 50, Vec3(0, 0, -200));
  EXPECT_EQ(rocket->meshes[0].frame.position.x, 10000);
  EXPECT_EQ(rocket->meshes[0].radius, 0);  // no bounds
  // Until its first move the last position is the frame's reset value.
  EXPECT_EQ(rocket->frame.lastPosition.z, 0);
  stepWorld();
  // One step at 400 units a second brings the rocket from -200 to -192, and its flare sits 10
  // units behind it, at -202.
  EXPECT_NEAR(rocket->frame.position.z, -192, 1e-3);
  EXPECT_EQ(rocket->meshes[0].frame.position.z, rocket->frame.position.z);
  EXPECT_NEAR(rocket->effects[0]->frame.position.z, -202, 1e-3);
  EXPECT_EQ(rocket->effects[0]->facesCamera, 1);
}

TEST_F(Projectiles, AHomingRocketWithoutEnemiesFliesStraight) {
  HomingRocket* rocket = fireRocket<HomingRocket>(playerShots, 50, Vec3(0, 0, -300));
  stepWorldFor(1);
  EXPECT_NEAR(rocket->frame.forward.x, 0, 1e-4);
  EXPECT_NEAR(rocket->frame.forward.z, 1, 1e-4);
  // One second at 400 units a second leads from -300 to 100.
  EXPECT_NEAR(rocket->frame.position.z, 100, 0.5);
}

TEST_F(Projectiles, AHomingRocketTakesTheFirstOfEnemiesAtEqualAnglesDeadOrAlive) {
  // Both enemies stand 45 degrees off the nose, so only their order in the list can decide.
  // Swapping the sides shows that the rocket has no preference for left or right.
  for (bool leftFirst : {true, false}) {
    const float firstX = leftFirst ? -100 : 100;
    placeEnemy(Vec3(firstX, 0, 100));
    placeEnemy(Vec3(-firstX, 0, 100));
    enemies[0]->alive = 0;  // the first is dead and still wins
    HomingRocket* rocket = fireRocket<HomingRocket>(playerShots, 50, Vec3());
    stepWorld();
    EXPECT_EQ(rocket->frame.forward.x < 0, leftFirst) << rocket->frame.forward.x;
    deleteWorldObjects();
  }
}

TEST_F(Projectiles, AnEnemyHomingRocketFollowsOnlyWithinSixtyDegrees) {
  const struct {
    float degrees;
    // The two angles lie on either side of the limit. At 50 degrees the ship stands at about x
    // 230, z 193.
    bool turns;
  } cases[] = {{50, true}, {70, false}};
  for (const auto& c : cases) {
    // The rocket flies along +z; the ship stands c.degrees to its right.
    const float a = c.degrees * 3.14159265f / 180;
    placePlayer(Vec3(300 * std::sin(a), 0, 300 * std::cos(a)));
    EnemyHomingRocket* rocket = fireRocket<EnemyHomingRocket>(enemyShots, 50, Vec3());
    stepWorld();
    EXPECT_EQ(std::fabs(rocket->frame.forward.x) > 1e-3, c.turns) << c.degrees;
    deleteWorldObjects();
  }
}

TEST_F(Projectiles, ABurstFansSevenRocketsThatMoveFromTheNextStep) {
  for (bool enemy : {false, true}) {
    std::vector<Shot*>& list = enemy ? enemyShots : playerShots;
    Shot* cluster = enemy ? static_cast<Shot*>(fireRocket<EnemyClusterRocket>(list, 50, Vec3(0, 0, 10)))
                          : static_cast<Shot*>(fireRocket<ClusterRocket>(list, 50, Vec3(0, 0, 10)));
    // Held still, the cluster bursts where it was placed, so the seven can be expected at z 10.
    cluster->frame.speed = 0;
    while (holds(list, cluster)) stepWorld();
    ASSERT_EQ(list.size(), 7u) << enemy;
    for (size_t k = 0; k < 7; ++k) {
      const Shot& r = *list[k];
      EXPECT_EQ(typeid(r), typeid(Rocket));
      EXPECT_EQ(r.name, "rocket_h_1.x");
      EXPECT_EQ(r.damage, 200);
      EXPECT_EQ(r.meshes[0].scale.x, 0.75f);
      // Not moved yet: still where the cluster burst, the last position unset.
      EXPECT_NEAR(r.frame.position.z, 10, 1e-4);
      EXPECT_EQ(r.frame.lastPosition.z, 0);
      // Nose turned by k steps about the vertical from +z.
      const float angle = std::atan2(-r.frame.forward.x, r.frame.forward.z);
      // atan2 answers between -pi and pi, so the expected angle is folded into the same range: 4
      // radians, for example, would become 4 - 6.283 = -2.283.
      const float expected = static_cast<float>(std::remainder(k * CLUSTER_BURST_STEP, 2 * 3.14159265358979));
      EXPECT_NEAR(angle, expected, 1e-3) << k;
    }
    Shot* first = list[0];
    stepWorld();
    EXPECT_NEAR(first->frame.position.z, 10 + 400 * STEP, 1e-2);
    // A burst rocket lives 1 s, not the 1.6 s of one fired directly, and one step is already
    // spent. Flying straight from z 10 it gets to about 410, short of the top edge, so its
    // lifetime ends it and not the box.
    EXPECT_NEAR(lifetime(list, first), 1 - STEP, 2 * STEP);
    deleteWorldObjects();
  }
}

TEST_F(Projectiles, APlayerClusterRocketLeavingTheFieldNeverBurstsAnEnemyOneAlways) {
  fireRocket<ClusterRocket>(playerShots, 50, Vec3(0, 0, 400));
  size_t most = 0;
  // The size is read before each step, so a count that lasts a single step is still caught. Sixty
  // steps are 1.2 s, past the 0.8 s at which a cluster rocket would burst.
  for (int i = 0; i < 60; ++i, stepWorld()) most = std::max(most, playerShots.size());
  EXPECT_EQ(most, 1u);
  EXPECT_TRUE(playerShots.empty());

  fireRocket<EnemyClusterRocket>(enemyShots, 50, Vec3(0, 0, 400));
  most = 0;
  for (int i = 0; i < 60; ++i, stepWorld()) most = std::max(most, enemyShots.size());
  EXPECT_EQ(most, 7u);
}

TEST_F(Projectiles, ARocketPuffsSmokeOncePerReloadOfItsSmokeTick) {
  Rocket* rocket = fireRocket<Rocket>(playerShots, 50, Vec3(0, 0, -200));
  rocket->frame.speed = 0;
  int reloads = 0;
  // Shorter than a puff lives, so none has ended yet.
  for (int i = 0; i < 10; ++i) {
    if (i == 5) smokeTextureIndex = 40;  // later puffs follow a moved table
    const size_t before = looseEffects.size();
    stepWorld();
    const Timer& tick = rocket->timers[1];
    // The step in which the tick runs out sets the remaining time back to the full period, so
    // equality marks a reload in this very step.
    const bool reloaded = tick.remaining == tick.period;
    reloads += reloaded;
    ASSERT_EQ(looseEffects.size(), before + (reloaded ? 1 : 0)) << i;
    if (!reloaded) continue;
    const SpriteEffect& puff = *looseEffects.back();
    // A puff runs through thirteen consecutive frames: with the index moved to 40, its last is 52.
    EXPECT_EQ(puff.frameIndices().front(), smokeTextureIndex);
    EXPECT_EQ(puff.frameIndices().back(), smokeTextureIndex + 12);
    EXPECT_NEAR(puff.frame.position.z, -210, 1e-3);
  }
  EXPECT_GE(reloads, 3);
  // Each puff shrinks 10 units a second from its half size of 10.
  EXPECT_LT(looseEffects.front()->width, 10);
}

}  // namespace
