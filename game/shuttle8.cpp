/*
 * Runs the ordinary enemy update, then places the flare with its own offsets.
 */
#include "game/shuttle8.h"

void Shuttle8::update(float dt) {
  Enemy::update(dt);
  placeFlare(-15, -9);
}
