#pragma once
// The five texture tables, each a TextureCache of names, an array of textures
// and a count, and the one accessor every reader goes through.

#include "engine/texture_cache.h"

inline constexpr int EFFECT_TEXTURE_ROOM = 500;
inline constexpr int SPRITE_TEXTURE_ROOM = 100;
inline constexpr int MODEL_TEXTURE_ROOM = 100;
inline constexpr int GUI_TEXTURE_ROOM = 50;
inline constexpr int SPARE_TEXTURE_ROOM = 100;

// Sprite effects, the background, preloading and laser traps: "textures".
extern TextureCache effectTextureCache;
extern platform::Texture* effectTextures[EFFECT_TEXTURE_ROOM];
extern int effectTextureCount;
// Screen sprites: "textures".
extern TextureCache spriteTextureCache;
extern platform::Texture* spriteTextures[SPRITE_TEXTURE_ROOM];
extern int spriteTextureCount;
// Animated models: "model".
extern TextureCache modelTextureCache;
extern platform::Texture* modelTextures[MODEL_TEXTURE_ROOM];
extern int modelTextureCount;
// Menu widgets and the cursor: "int".
extern TextureCache guiTextureCache;
extern platform::Texture* guiTextures[GUI_TEXTURE_ROOM];
extern int guiTextureCount;
// Filled by nothing; only emptied.
extern TextureCache spareTextureCache;
extern platform::Texture* spareTextures[SPARE_TEXTURE_ROOM];
extern int spareTextureCount;

// The texture at `index` of a table, or none for an index outside 0..count-1
// (the caller then draws untextured).
platform::Texture* textureAt(platform::Texture* const* textures, int count, int index);

// Releases every texture of the five tables, sets the counts to 0 and forgets
// every name, as the tear-down and every device restore do.
void emptyTextureTables();
