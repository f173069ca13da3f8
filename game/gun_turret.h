#pragma once
// A post carrying an animated gun of one or two barrels that fires enemy
// shells. It drifts slowly without turning, swings its gun after the player
// with a lag and fires at its own pace.

#include <string>

#include "game/enemy.h"

class GunTurret : public Enemy {
 public:
  void update(float dt) override;
  // One volley, a shell per barrel along the gun's current aim.
  void fire() override;
  // Built in place of loadModel: the post, the gun model and the numbers.
  virtual void loadTurret(const std::string& postFile, const std::string& modelFile, int barrels);

  int barrels = 0;  // 1 or 2: shells per volley and where they start
};
