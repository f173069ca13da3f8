/*
 * Sets up the one application object and does two frame jobs for sprite effects: ageing the loose
 * ones, and drawing them together with those attached to objects.
 */
#include "game/game_application.h"

#include "engine/mesh_instance.h"
#include "game/game_state.h"
#include "game/object_lists.h"
#include "game/object_passes.h"
#include "platform/graphics.h"

GameApplication application;

GameApplication::GameApplication() {
  title = "Kelvane";
  useDepthBuffer = 1;
  menuActive = 0;
}

void GameApplication::updateEffects() { updateThenRemoveFinished(looseEffects, elapsed); }

void GameApplication::renderWorld() {
  // Vertex format and white material are set once, ahead of all the effects.
  device->setVertexShader(platform::FVF_POSITION_COLOR_UV);
  platform::Material material;
  initMaterial(material, 1, 1, 1, 1);
  device->setMaterial(material);
  for (SpriteEffect* effect : looseEffects) effect->renderFacing(camera, device);
  forEachWorldObject([this](SpaceObject& object) { object.renderEffects(camera, device); });
}
