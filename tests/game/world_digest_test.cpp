// The same seed and the same steps give the same world.

#include "game/cluster_rocket.h"
#include "game/enemy_homing_rocket.h"
#include "game/homing_rocket.h"
#include "game/object_lists.h"
#include "engine/random.h"
#include "tests/game/frame_driver_fixture.h"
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

// The benchmarks' null device must not change the game: the same play gives
// the same world frame by frame, and the device keeps nothing of it.
TEST(NullDevice, TheGamePlaysOnItAsOnTheRecordingDevice) {
  auto play = [](bool nullDevice, bool* keptNothing) {
    game_test::FrameDriver driver;
    driver.platform.graphics.nullDevices = nullDevice;
    EXPECT_TRUE(driver.boot());
    driver.startGame(1);
    driver.holdKey(platform::KEY_SPACE);
    driver.holdKey(platform::KEY_LEFT);
    std::vector<uint64_t> digests;
    for (int i = 0; i < 150; ++i) {
      driver.step();
      digests.push_back(worldDigest());
    }
    const auto* device = driver.device();
    *keptNothing = device->draws.empty() && device->clears.empty() && device->presents == 0;
    return digests;
  };
  bool recordingKeptNothing = true, nullKeptNothing = false;
  const std::vector<uint64_t> recorded = play(false, &recordingKeptNothing);
  EXPECT_EQ(play(true, &nullKeptNothing), recorded);
  EXPECT_FALSE(recordingKeptNothing);
  EXPECT_TRUE(nullKeptNothing);
}

}  // namespace
