// The loading screen and the gamma ramp.

#include "engine/screen_sprite.h"
#include "engine/texture_tables.h"
#include "game/game_application.h"

using namespace platform;

uint8_t brightnessLevel(int32_t brightness) {
  // Anything outside a byte would wrap around (256 is black): the default.
  return brightness >= 0 && brightness <= 255 ? static_cast<uint8_t>(brightness) : 255;
}

uint8_t volumeLevel(int32_t volume) {
  return static_cast<uint8_t>(volume < 0 ? 0 : volume > 100 ? 100 : volume);
}

void GameApplication::setGamma(uint8_t level) {
  gammaLevel = level;
  GammaRamp ramp;
  for (int i = 0; i < 256; ++i) {
    const auto entry = static_cast<uint16_t>(i * level);
    ramp.red[i] = ramp.green[i] = ramp.blue[i] = entry;
  }
  if (device) device->setGammaRamp(0, ramp);
}

namespace {

// The last stage of every loading: the restore's.
constexpr float LAST_STAGE = 1.0f;

}  // namespace

void GameApplication::drawLoadingScreen(const std::string& pictureName, float progress) {
  if (!device) return;
  // The picture is wanted only while loading: the last stage lets its texture
  // go and keeps its entry, and the next loading screen loads it there again.
  spriteTextureCache.refill(spriteTextures, spriteTextureCount, device);
  ScreenSprite picture;
  picture.create(500, 0.9f, 375, 500, 375, pictureName, 255, 255, 255, 255, TEXF_LINEAR, TEXF_LINEAR, TEXF_LINEAR,
                 1, FORMAT_R8G8B8, device);
  // The bar grows rightward from x = 36: 242 units when full.
  ScreenSprite bar;
  bar.create(157 - (121 - 121 * progress), 0.9f, 722, 121 * progress, 9, "progressbar.tga", 155, 255, 155, 150,
             TEXF_LINEAR, TEXF_LINEAR, TEXF_LINEAR, 0, FORMAT_R8G8B8, device);
  device->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1.0f, 0);
  device->beginScene();
  picture.draw(device);
  bar.draw(device);
  device->endScene();
  device->present();
  if (progress >= LAST_STAGE) {
    const int index = spriteTextureCache.find(pictureName);
    if (index < spriteTextureCount && currentTexture == spriteTextures[index]) currentTexture = nullptr;
    spriteTextureCache.letGo(index, spriteTextures);
  }
}
