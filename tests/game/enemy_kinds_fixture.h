#pragma once
// The enemy kinds as the wave scripts build them, on the world with the
// player's ship.

#include <string>

#include "game/object_lists.h"
#include "tests/game/combatants_fixture.h"
#include "waves/wave_sequencer.h"

namespace world_test {

// Constructed, appended to `enemies`, activated, loaded, placed, its nose
// turned down the field.
template <typename Kind>
Kind* buildKind(const Vec3& position, const std::string& mesh = "shuttle4.x") {
  auto* enemy = new Kind;
  enemies.push_back(enemy);
  enemy->activate();
  enemy->loadModel(mesh);
  enemy->frame.position = position;
  enemy->frame.rotate(0, 1, 0, 3.14);
  return enemy;
}

// The world with the ship at (0, 0, -200), in wave 1.
class EnemyKindsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ship = placePlayer(Vec3());
    ship->frame.position = Vec3(0, 0, -200);
    waveSequencer.wave = 1;
  }
  PlayerShip* ship = nullptr;
};

}  // namespace world_test
