/*
 * Builds a gun shot as one flat sprite and flies it along its up axis. Each update saves the old
 * position before the step, because hit tests check the path between the two.
 */
#include "game/shot.h"

#include "platform/graphics.h"

using namespace platform;

bool outsideField(const Vec3& position) {
  return position.x > FIELD_RIGHT || position.x < FIELD_LEFT || position.z > FIELD_TOP ||
         position.z < FIELD_BOTTOM;
}

void Shot::setup(const std::string& name_, float damage_) {
  name = name_;
  auto* sprite = new SpriteEffect(0, 0, 0, 6, 20, name, "tga", BLEND_SRCALPHA, BLEND_INVSRCALPHA, TOP_MODULATE,
                                  TOP_MODULATE, 255, 255, 255, 255, 0, 0, 0, 0, 1, 1, 10000, 0, 0, 0, 0, 0, 0);
  effects.push_back(sprite);
  sprite->facesCamera = 0;
  frame.speed = SHOT_SPEED;
  damage = damage_;
  timers.resize(1);
  // Two periods of 1.5 s; at speed 1000 a shot usually leaves the field long before they end.
  timers[0].set(1.5f, 1);
}

void Shot::update(float dt) {
  SpaceObject::update(dt);
  frame.lastPosition = frame.position;
  frame.position += frame.up * frame.speed * dt;
  if (!effects.empty()) effects[0]->frame = frame;
  if (lifetimeOver() || outsideField(frame.position)) alive = 0;
}
