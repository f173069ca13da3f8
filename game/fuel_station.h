#pragma once
// The refuelling station the game update sends down the field now and then:
// while the ship sits over it, fuel flows in with a sound and a chase of
// lights. It lives 10 s.

#include "game/space_object.h"

inline constexpr int FUEL_LIGHT_COUNT = 10;

class FuelStation : public SpaceObject {
 public:
  void loadResources() override;
  void update(float dt) override;
};
