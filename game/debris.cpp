/*
 * Gives an explosion fragment its glow sprite, then carries both along a straight line until the
 * sprite is gone or the timer has run out.
 */
#include "game/debris.h"

#include "engine/utilities.h"
#include "game/game_state.h"
#include "platform/graphics.h"

using namespace platform;

void Debris::setup(const std::string& texture, const std::string& extension) {
  textureName = texture;
  textureExtension = extension;
  const int loops = 15 + randomInt(0, 10);
  effects.push_back(new SpriteEffect(10000, 10000, 10000, 20, 20, textureName, textureExtension, BLEND_SRCALPHA,
                                     BLEND_ONE, TOP_MODULATE, TOP_MODULATE, 255, 255, 55, 255, 0, 0, 0, -100, 1,
                                     0.1f, loops, 0, 0, 0, 0, 0, 0, flareTextureIndex));
  frame.speed = DEBRIS_SPEED;
  // Not of unit length: left as it is, the fragment would fly at about 260 a second instead of
  // 150.
  direction = Vec3(1, 1, 1);
  timers.resize(1);
  timers[0].set(2, 1);
}

void Debris::update(float dt) {
  SpaceObject::update(dt);
  frame.position += direction * frame.speed * dt;
  if (!effects.empty()) effects[0]->frame = frame;
  if (lifetimeOver() || effects.empty()) alive = 0;
}
