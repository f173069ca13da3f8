/*
 * Holds five texture tables and the two operations on them: a bounds-checked lookup and a joint
 * teardown. Each room constant sizes both a table's array and its cache, so the limit the cache
 * reports matches the slots that exist. Emptying drops textures, count and names together, after
 * which indices handed out earlier no longer find anything until the table is filled again.
 */
#include "engine/texture_tables.h"

TextureCache effectTextureCache(EFFECT_TEXTURE_ROOM, "textures");
platform::Texture* effectTextures[EFFECT_TEXTURE_ROOM] = {};
int effectTextureCount = 0;
TextureCache spriteTextureCache(SPRITE_TEXTURE_ROOM, "textures");
platform::Texture* spriteTextures[SPRITE_TEXTURE_ROOM] = {};
int spriteTextureCount = 0;
TextureCache modelTextureCache(MODEL_TEXTURE_ROOM, "model");
platform::Texture* modelTextures[MODEL_TEXTURE_ROOM] = {};
int modelTextureCount = 0;
TextureCache guiTextureCache(GUI_TEXTURE_ROOM, "int");
platform::Texture* guiTextures[GUI_TEXTURE_ROOM] = {};
int guiTextureCount = 0;
TextureCache spareTextureCache(SPARE_TEXTURE_ROOM, "");
platform::Texture* spareTextures[SPARE_TEXTURE_ROOM] = {};
int spareTextureCount = 0;

platform::Texture* textureAt(platform::Texture* const* textures, int count, int index) {
  if (!textures || index < 0 || index >= count) return nullptr;
  return textures[index];
}

namespace {

void emptyTable(TextureCache& cache, platform::Texture** textures, int room, int& count) {
  for (int i = 0; i < count && i < room; ++i) {
    // A slot is null when its file did not load, so only real textures are released. The count
    // bounds this loop and is therefore zeroed afterwards.
    if (textures[i]) textures[i]->release();
    textures[i] = nullptr;
  }
  count = 0;
  cache.clear();
}

}  // namespace

void emptyTextureTables() {
  emptyTable(effectTextureCache, effectTextures, EFFECT_TEXTURE_ROOM, effectTextureCount);
  emptyTable(spriteTextureCache, spriteTextures, SPRITE_TEXTURE_ROOM, spriteTextureCount);
  emptyTable(modelTextureCache, modelTextures, MODEL_TEXTURE_ROOM, modelTextureCount);
  emptyTable(guiTextureCache, guiTextures, GUI_TEXTURE_ROOM, guiTextureCount);
  emptyTable(spareTextureCache, spareTextures, SPARE_TEXTURE_ROOM, spareTextureCount);
}
