#pragma once
// The three shapes of a pass over an object list. Updates may append to the
// list being walked (a cluster rocket bursts into the shot list it flies in),
// so every pass walks by index over the objects the list held when the pass
// began, and a removal erases in place and looks at the same index again.
// What an update appends is first visited by the next pass.

#include <cstddef>
#include <vector>

#include "engine/sprite_effect.h"
#include "game/space_object.h"

// Releases and deletes a dead object; deletes an ended effect.
inline void discard(SpaceObject* object) {
  object->releaseDeviceObjects();
  object->releaseChildren();
  delete object;
}
inline void discard(SpriteEffect* effect) { delete effect; }

inline bool isFinished(const SpaceObject& object) { return !object.alive; }
inline bool isFinished(const SpriteEffect& effect) { return !effect.active; }

// SpaceObject::update on the first `count` objects of the list, front to
// back. The caller takes the counts of all the lists of one pass before the
// first update.
template <typename List>
void updateObjects(List& list, size_t count, float dt) {
  for (size_t i = 0; i < count && i < list.size(); ++i) list[i]->update(dt);
}

// Deletes every finished element, keeping the order of the rest.
template <typename List>
void removeFinished(List& list) {
  for (size_t i = 0; i < list.size();) {
    if (isFinished(*list[i])) {
      discard(list[i]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// Updates each element the list held at the start and deletes it at once
// when that left it finished.
template <typename List>
void updateThenRemoveFinished(List& list, float dt) {
  size_t count = list.size();
  for (size_t i = 0; i < count;) {
    list[i]->update(dt);
    if (isFinished(*list[i])) {
      discard(list[i]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      --count;
    } else {
      ++i;
    }
  }
}
