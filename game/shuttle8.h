#pragma once
// A plain enemy whose engine flare sits 15 units behind and 9 to the left
// of its centre.

#include "game/enemy.h"

class Shuttle8 : public Enemy {
 public:
  void update(float dt) override;
};
