#include "engine/animated_model_services.h"

#include "engine/texture_tables.h"
#include "shell/application.h"

void registerModelTexture(const std::string& name) {
  // A full table refuses the name; the slot address is formed only while there is room.
  if (modelTextureCount < 0 || modelTextureCount >= MODEL_TEXTURE_ROOM) return;
  modelTextureCache.add(name, &modelTextureCount, &modelTextures[modelTextureCount], modelDevice());
}

platform::Texture* modelTextureNamed(const std::string& name, platform::Texture* const* textures, int count) {
  return textureAt(textures, count, modelTextureCache.find(name));
}

void noteBoundTexture(platform::Texture* texture) { currentTexture = texture; }

platform::Device* modelDevice() { return activeApplication ? activeApplication->device : nullptr; }
