#pragma once
// What the combatants' tests look at: the sounds started, the loose effects
// by name, and shots aimed to strike.

#include <string>
#include <vector>

#include "engine/sound_manager.h"
#include "game/enemy.h"
#include "game/object_lists.h"
#include "game/player_ship.h"
#include "tests/game/world_fixture.h"

namespace world_test {

// How many times an effect of this name was started.
inline int soundsStarted(const std::string& name) {
  Sound* sound = soundManager.sound(static_cast<size_t>(soundManager.findSound(name)));
  if (!sound) return 0;
  int count = 0;
  for (const PlayingSound& playing : playingSounds)
    for (uint32_t i = 0; i < sound->count(); ++i)
      if (playing.buffer == sound->bufferSlot(i)) ++count;
  return count;
}

// Loose effects whose first frame file starts with `frames`.
inline int looseEffectsNamed(const std::string& frames) {
  int count = 0;
  for (const SpriteEffect* effect : looseEffects)
    if (!effect->frameNames().empty() && effect->frameNames()[0].rfind(frames, 0) == 0) ++count;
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
