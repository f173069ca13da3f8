/*
 * Fills the effect texture table and the mesh cache in one pass. Frames go in first, in table
 * order, and only then are the starting places of smoke and flare looked up by name. Code such as
 * puffSmoke passes the smoke place on when it builds a sprite, so this has to run before rockets
 * fly.
 */
#include "game/preload_resources.h"

#include <string>
#include <vector>

#include "engine/texture_tables.h"
#include "game/game_state.h"
#include "game/enemy.h"
#include "game/game_application.h"

namespace {

struct FrameRun {
  const char* base;
  int count;  // 0: the name stands alone
  const char* extension;
};

// In this order; smoke puffs and debris glows count on the places of
// "smoka0.jpg" and "carflr10.jpg".
constexpr FrameRun PRELOADED_FRAMES[] = {
    {"smoka", 13, "jpg"},      {"e1_a", 8, "jpg"},           {"explosion1_", 20, "jpg"},
    {"explosion2_", 20, "jpg"}, {"fire_", 21, "tga"},         {"shell1", 0, "tga"},
    {"shell2", 0, "tga"},      {"shell3", 0, "tga"},         {"shell_enemy1", 0, "tga"},
    {"shell_enemy2", 0, "tga"}, {"shell_enemy3", 0, "tga"},  {"shootfx_h1_", 4, "jpg"},
    {"carflr10", 0, "jpg"},    {"carflr20", 0, "jpg"},       {"bonusflare", 0, "jpg"},
};

const char* const PRELOADED_MESHES[] = {
    "rocket_h_1.x",       "rocket_h_2.x", "rocket_h_3.x", "fuel1.x",       "energy1.x",
    "lweapon.x",          "shield.x",     "rocket_bonus_1.x", "rocket_bonus_2.x", "rocket_bonus_3.x",
    "life1.x",            "pirania.x",    "transport.x",  "shuttle4.x",
};

void addEffectTexture(const std::string& name) {
  // Once the table is full further names are skipped without notice; the test also keeps the slot
  // address inside the array.
  if (effectTextureCount < EFFECT_TEXTURE_ROOM)
    effectTextureCache.add(name, &effectTextureCount, &effectTextures[effectTextureCount], application.device);
}

}  // namespace

void preloadResources() {
  for (const FrameRun& run : PRELOADED_FRAMES) {
    if (run.count == 0) {
      addEffectTexture(std::string(run.base) + "." + run.extension);
      continue;
    }
    // A count of 13 for "smoka" gives smoka0.jpg to smoka12.jpg.
    for (int i = 0; i < run.count; ++i)
      addEffectTexture(std::string(run.base) + std::to_string(i) + "." + run.extension);
  }
  smokeTextureIndex = effectTextureCache.find("smoka0.jpg");
  flareTextureIndex = effectTextureCache.find("carflr10.jpg");

  // Loading a model into a throw-away enemy is what fills the mesh cache;
  // the enemies never enter `enemies`.
  std::vector<Enemy*> loaders;
  for (const char* mesh : PRELOADED_MESHES) {
    // A plain Enemy, because a subclass such as Pirania ignores the file name it is given.
    auto* enemy = new Enemy();
    loaders.push_back(enemy);
    enemy->activate();
    enemy->loadModel(mesh);
  }
  for (Enemy* enemy : loaders) delete enemy;
}
