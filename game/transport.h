#pragma once
// The convoy's carrier: slow, unarmed and tough, drawn wherever it is; it
// scores three times an ordinary kill and always drops two bonuses, or
// leaves silently with them at the bottom of the field.

#include "game/enemy.h"

class Transport : public Enemy {
 public:
  void update(float dt) override;
  // The hull is the file named.
  void loadModel(const std::string& meshFile) override;
};
