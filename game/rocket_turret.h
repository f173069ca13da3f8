#pragma once
// A post carrying a barrel mesh that fires straight rockets. It drifts like
// the gun turret and swings its barrel after the player with the same lag.

#include <string>

#include "game/enemy.h"

class RocketTurret : public Enemy {
 public:
  void update(float dt) override;
  // One rocket along the barrel, a little off the turret's centre.
  virtual void fireRocket();
  // The post, the barrel and the numbers; the count is kept but never read.
  virtual void loadTurret(const std::string& postFile, const std::string& barrelFile, int barrels);

  int barrels = 0;
};
