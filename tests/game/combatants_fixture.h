#pragma once
// The world with the real combatants: the player's ship as the game set-up
// builds it at (0, 0, 0) and plain enemies as the wave scripts build them.

#include <string>
#include <vector>

#include "engine/sound_manager.h"
#include "game/enemy.h"
#include "game/object_lists.h"
#include "game/player_ship.h"
#include "tests/game/world_fixture.h"

namespace world_test {

// Constructed, appended to `players`, activated, loaded, at the origin.
inline PlayerShip* buildShip() {
  auto* ship = new PlayerShip;
  players.push_back(ship);
  ship->activate();
  ship->loadResources();
  ship->frame.position = Vec3(0, 0, 0);
  return ship;
}

// A plain enemy facing down the field. Without a path it holds its place.
inline Enemy* buildEnemy(const Vec3& position, const std::string& mesh = "shuttle4.x") {
  auto* enemy = new Enemy;
  enemies.push_back(enemy);
  enemy->activate();
  enemy->loadModel(mesh);
  enemy->frame.position = position;
  enemy->frame.rotate(0, 1, 0, 3.14);
  return enemy;
}

// How many times an effect of this name was started.
inline int soundsStarted(const std::string& name) {
  Sound* sound = soundManager.sound(static_cast<size_t>(soundManager.findSound(name)));
  if (!sound) return 0;
  int count = 0;
  for (const PlayingSound* playing : playingSounds)
    for (uint32_t i = 0; i < sound->count(); ++i)
      if (playing->buffer == sound->bufferSlot(i)) ++count;
  return count;
}

// Loose effects whose first frame file starts with `frames`.
inline int looseEffectsNamed(const std::string& frames) {
  int count = 0;
  for (const SpriteEffect* effect : looseEffects)
    if (!effect->frameNames.empty() && effect->frameNames[0].rfind(frames, 0) == 0) ++count;
  return count;
}

// A player shot 60 below the target, flying up at it: against a plain enemy
// it strikes within four steps.
inline Shot* shotBelow(const Vec3& target, float damage) {
  return fireShot<Shot>(playerShots, "shell1", damage, target + Vec3(0, 0, -60));
}

// An enemy shell 60 ahead of the target, flying down at it: it strikes in the
// third step.
inline Shot* shellAbove(const Vec3& target, float damage) {
  return fireShot<Shot>(enemyShots, "shell_enemy1", damage, target + Vec3(0, 0, 60), Vec3(0, 0, -1));
}

}  // namespace world_test
