/*
 * Moves a world object through its life: activation, per-frame ticking, drawing and teardown. One
 * pass ticks the timers, updates the effects in three lists and animates the models; drawing does
 * nothing unless both flags are set. Teardown is split in two, and each half may run again, since
 * it leaves empty lists or null model entries behind.
 */
#include "game/space_object.h"

#include "engine/texture_tables.h"
#include "game/object_passes.h"
#include "shell/application.h"

// Models go first: releaseChildren only drops the model pointers, so the other order would leak
// them.
SpaceObject::~SpaceObject() {
  SpaceObject::releaseDeviceObjects();
  SpaceObject::releaseChildren();
}

void SpaceObject::activate() {
  visible = 1;
  alive = 1;
}

void SpaceObject::restoreTextures() {
  platform::Device* device = activeApplication ? activeApplication->device : nullptr;
  forEachEffectList([device](EffectList& list) {
    for (SpriteEffect* effect : list) effect->reloadTextures(device);
  });
  // setMesh keeps the instance's placement, scale, visibility and alpha.
  for (MeshInstance& mesh : meshes) {
    // The copy keeps setMesh from being handed the very field of the mesh it rebinds.
    const std::string name = mesh.name;
    mesh.setMesh(name);
  }
}

void SpaceObject::update(float dt) {
  for (Timer& timer : timers) timer.tick(dt);
  forEachEffectList([dt](EffectList& list) { updateThenRemoveFinished(list, dt); });
  for (AnimatedModel* model : models) {
    // releaseDeviceObjects leaves null entries until releaseChildren empties the list.
    if (!model) continue;
    model->advanceFrame(dt);
    model->update(dt);
  }
}

void SpaceObject::render(platform::Device* device) {
  if (!visible || !alive) return;
  for (MeshInstance& mesh : meshes) mesh.draw();
  for (AnimatedModel* model : models)
    if (model) model->draw(device, modelTextures, modelTextureCount);
}

void SpaceObject::renderEffects(const BodyFrame& camera, platform::Device* device) {
  if (!visible || !alive) return;
  forEachEffectList([&camera, device](EffectList& list) {
    for (SpriteEffect* effect : list) {
      if (effect->facesCamera)
        effect->renderFacing(camera, device);
      else
        effect->render(device);
    }
  });
}

void SpaceObject::releaseChildren() {
  forEachEffectList([](EffectList& list) {
    // Counts down with an unsigned index: 3 effects go as 2, 1, 0, and an empty list skips the
    // loop.
    for (size_t i = list.size(); i-- > 0;) {
      delete list[i];
      list[i] = nullptr;
    }
    list.clear();
  });
  for (MeshInstance& mesh : meshes) mesh.releaseWorldVertices();
  meshes.clear();
  models.clear();
}

void SpaceObject::releaseDeviceObjects() {
  for (AnimatedModel* model : models)
    if (model) {
      model->vertexData.clear();
      model->vertexData.shrink_to_fit();
    }
  for (AnimatedModel* model : models)
    if (model) model->releaseVertexBuffer();
  for (AnimatedModel*& model : models) {
    delete model;
    model = nullptr;
  }
}
