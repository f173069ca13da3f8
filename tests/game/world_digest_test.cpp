// The same seed and the same steps give the same world.

#include "game/cluster_rocket.h"
#include "game/enemy_homing_rocket.h"
#include "game/homing_rocket.h"
#include "game/object_lists.h"
#include "engine/random.h"
#include "tests/game/world_fixture.h"

namespace {

using namespace world_test;

class WorldDigest : public WorldTest {
 protected:
  // A small fight: shots, every rocket kind, debris; two seconds of it.
  uint64_t play() {
    seedRandom(7);
    placePlayer(Vec3(0, 0, -250));
    placeEnemy(Vec3(120, 0, 200));
    for (int i = 0; i < 5; ++i) fireShot<Shot>(playerShots, "shell1", 10, Vec3(-100 + 50.0f * i, 0, -250));
    fireRocket<HomingRocket>(playerShots, 50, Vec3(-50, 0, -250));
    fireRocket<ClusterRocket>(playerShots, 50, Vec3(50, 0, -250));
    fireRocket<EnemyHomingRocket>(enemyShots, 50, Vec3(0, 0, 300), Vec3(0, 0, -1));
    for (int i = 0; i < 10; ++i) throwDebris(Vec3(0, 0, 100), normalized(Vec3(i - 5.0f, 0, 1)));
    stepWorldFor(2);
    const uint64_t digest = worldDigest();
    deleteWorldObjects();
    return digest;
  }
};

TEST_F(WorldDigest, SameSeedAndStepsGiveTheSameDigest) {
  const uint64_t first = play();
  EXPECT_EQ(play(), first);
  // And the digest sees a change.
  placePlayer(Vec3());
  const uint64_t one = worldDigest();
  players[0]->frame.position.x = 0.001f;
  EXPECT_NE(worldDigest(), one);
}

}  // namespace
