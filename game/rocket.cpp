/*
 * Moves the rocket before testing the field's edge, so the step that crosses it ends the flight.
 */
#include "game/rocket.h"

#include "game/rocket_parts.h"

void Rocket::setup(const std::string& meshName, float damage_) { buildRocket(*this, meshName, damage_); }

void Rocket::update(float dt) {
  SpaceObject::update(dt);
  flyAlongNose(*this, dt);
  if (lifetimeOver() || outsideField(frame.position)) alive = 0;
  puffSmoke(*this);
}
