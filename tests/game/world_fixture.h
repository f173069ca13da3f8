#pragma once
// The game world as the game set-up and the device restore leave it, for
// tests and benchmarks of game objects: a temporary copy of the stand-in data
// as the game folder, empty caches, the effect table in preloading order with
// the smoke and flare indices, the started game timers, the nine sounds, the
// play projection and render states, the lights and the camera. stepWorld
// runs the object half of a game frame, drawWorld its two object passes.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/vec3.h"
#include "game/debris.h"
#include "game/enemy.h"
#include "game/object_lists.h"
#include "game/player_ship.h"
#include "game/shot.h"
#include "platform/graphics.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"

namespace world_test {

// One game frame at 50 frames a second.
inline constexpr float STEP = 0.02f;

// Sets up the world on `device` with `folder` as the game folder. The
// random generator starts from seed 1; options are the file's defaults.
void setUpWorld(platform::Device* device, const std::string& folder);
// Deletes every object and effect, frees the caches, tables, sounds and
// lights, and puts every scalar and timer back to its initial value.
void tearDownWorld(platform::Device* device);
// No object in any list, and the game state as a fresh process has it.
::testing::AssertionResult worldAtInitialState();

// Game timers, loose effects, the update pass and the removal passes.
void stepWorld(float dt = STEP);
// Runs stepWorld until `seconds` of game time have passed.
void stepWorldFor(float seconds, float dt = STEP);
// The opaque and the alpha pass between beginScene and endScene.
void drawWorld(platform::Device* device);
// A hash of every object of every list, every loose effect and the score.
uint64_t worldDigest();

// Seeds the generator so that the next randomInt (lo, hi) gives `value`.
void seedForNextDraw(int lo, int hi, int value);

// Creation in the game's pattern: construct, append, activate, set up, place.
// `aim` is the axis turned along `heading`: a shot flies along its up axis, a
// rocket along its nose.
template <typename T>
T* launch(std::vector<Shot*>& list, const std::string& name, float damage, const Vec3& position,
          const Vec3& heading, Vec3 BodyFrame::*aim) {
  auto* shot = new T;
  list.push_back(shot);
  shot->activate();
  shot->setup(name, damage);
  shot->frame.position = position;
  shot->frame.turnToward(shot->frame.*aim, position + heading);
  return shot;
}
// As the player's gun turns its shots: the right axis toward -x first, so
// the sprite shows its front to the camera above.
template <typename T>
T* fireShot(std::vector<Shot*>& list, const std::string& name, float damage, const Vec3& position,
            const Vec3& heading = Vec3(0, 0, 1)) {
  T* shot = launch<T>(list, name, damage, position, Vec3(-1, 0, 0), &BodyFrame::right);
  shot->frame.turnToward(shot->frame.up, position + heading);
  return shot;
}
template <typename T>
T* fireRocket(std::vector<Shot*>& list, float damage, const Vec3& position, const Vec3& heading = Vec3(0, 0, 1),
              const std::string& mesh = "rocket_h_1.x") {
  return launch<T>(list, mesh, damage, position, heading, &BodyFrame::forward);
}
Debris* throwDebris(const Vec3& position, const Vec3& direction);
// A bare target: constructed, appended, activated, placed.
template <typename T>
T* place(std::vector<T*>& list, const Vec3& position) {
  auto* object = new T;
  list.push_back(object);
  object->activate();
  object->frame.position = position;
  return object;
}
// A plain enemy as the wave scripts build one, facing down the field; without
// a path it holds its place.
inline Enemy* placeEnemy(const Vec3& position, const std::string& mesh = "shuttle4.x") {
  Enemy* enemy = place(enemies, position);
  enemy->loadModel(mesh);
  enemy->frame.rotate(0, 1, 0, 3.14);
  return enemy;
}
// The player's ship as the game set-up builds it.
inline PlayerShip* placePlayer(const Vec3& position) {
  PlayerShip* ship = place(players, Vec3());
  ship->loadResources();
  ship->frame.position = position;
  return ship;
}

// The world on a recording device, torn down and checked after each test.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  platform::headless::HeadlessPlatform services;
  testing_support::TempDir folder;
  std::unique_ptr<testing_support::RecordingDevice> recording;
  platform::headless::HeadlessDevice* device = nullptr;
};

}  // namespace world_test
