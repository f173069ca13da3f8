#pragma once
// The base of every object in the game world: its placement, its children
// (meshes sharing the mesh cache's data, owned sprite effects and animated
// models, timers) and the eight operations through which the game creates,
// updates, draws, restores and removes objects without knowing their class.
//
// Objects are made in one pattern: construct, append to their list,
// `activate`, then `loadResources` or the class's set-up, then place them.
// An object ends its own life by clearing `alive`.

#include <cstdint>
#include <vector>

#include "engine/animated_model.h"
#include "engine/body_frame.h"
#include "engine/mesh_instance.h"
#include "engine/recycled_blocks.h"
#include "engine/sprite_effect.h"
#include "engine/timer.h"

// An object's own children; their buffers are recycled as the objects are,
// so shots and fragments born in play cost no heap allocation.
template <typename T>
using ChildList = std::vector<T, RecyclingAllocator<T>>;
using EffectList = ChildList<SpriteEffect*>;

namespace platform {
class Device;
}

class SpaceObject {
 public:
  SpaceObject() = default;
  // The release pair, in the removal pass's order.
  virtual ~SpaceObject();
  SpaceObject(const SpaceObject&) = delete;
  SpaceObject& operator=(const SpaceObject&) = delete;
  // Objects of every class are made and deleted all through play.
  static void* operator new(std::size_t size) { return takeRecycledBlock(size); }
  static void operator delete(void* block, std::size_t size) noexcept { giveBackRecycledBlock(block, size); }

  virtual void loadResources() {}
  // Visible and alive.
  virtual void activate();
  // After a device restore: every effect's frames into the effect table
  // again, every mesh bound anew by its own name.
  virtual void restoreTextures();
  // Ticks the timers, advances the effects and deletes those that ended,
  // animates the models. Every derived update calls this first.
  virtual void update(float dt);
  // Meshes, then models; nothing unless visible and alive.
  virtual void render(platform::Device* device);
  // The three effect lists in order; nothing unless visible and alive.
  virtual void renderEffects(const BodyFrame& camera, platform::Device* device);
  // Deletes the effects, frees the meshes' world-vertex copies and empties
  // the child lists. Models must have been freed by releaseDeviceObjects.
  virtual void releaseChildren();
  // Frees every model (its vertex copy, its vertex buffer, the model) and
  // leaves a null entry in its place.
  virtual void releaseDeviceObjects();

  // timers[0], the lifetime of most classes, has run out.
  bool lifetimeOver() const { return !timers.empty() && timers[0].remaining <= 0; }

  BodyFrame frame;
  // Both start clear: an object shows and lives only once activated.
  uint8_t visible = 0;
  uint8_t alive = 0;
  // Element 0 is the part hit tests use.
  ChildList<MeshInstance> meshes;
  EffectList effects;
  EffectList secondaryEffects;
  EffectList tertiaryEffects;
  ChildList<AnimatedModel*> models;
  // Element 0 is most classes' lifetime.
  ChildList<Timer> timers;

 private:
  template <typename Visit>
  void forEachEffectList(Visit visit) {
    visit(effects);
    visit(secondaryEffects);
    visit(tertiaryEffects);
  }
};
