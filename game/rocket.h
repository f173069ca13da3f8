#pragma once
// A straight rocket: a small mesh with a flare and a smoke trail, flying
// along its nose for 1.6 s or until it leaves the field.

#include "game/shot.h"

class Rocket : public Shot {
 public:
  void setup(const std::string& meshName, float damage) override;
  void update(float dt) override;
};
