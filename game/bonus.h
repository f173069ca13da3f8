#pragma once
// A spinning pickup that a killed enemy leaves: it drifts down the field and
// gives the ship what its kind says when the two touch.

#include "engine/vec3.h"
#include "game/bonus_kind.h"
#include "game/space_object.h"

class Bonus : public SpaceObject {
 public:
  // The kind's model, drift speed, tumble and pulsing flare. A number that
  // is no kind builds nothing and ends the bonus.
  void setup(int kind);
  void update(float dt) override;

  int kind = BONUS_ENERGY;
  Vec3 direction;  // unit drift; set by dropBonus
};

// One bonus at the position: usually one of the first six kinds, a life in
// one of twenty. Ordinary drops then pause for gun level x skill seconds.
void dropBonus(const Vec3& position);
