#pragma once
// A fighter that circles the player on a slowly shrinking orbit with its
// nose on the ship, firing single shells.

#include "game/enemy.h"

class Shuttle3 : public Enemy {
 public:
  void update(float dt) override;
  // N of the one-in-N draw of each fire decision.
  int fireOdds() const;
  // One shell from wave 4 on.
  void fire() override;
  // The argument is ignored: always "shuttle3.x". Draws the orbit.
  void loadModel(const std::string& meshFile) override;

  float orbitAngle = 0;   // of the orbit point around the player, radians
  float orbitRadius = 0;  // units
  float orbitRate = 0;    // radians a second, either sense
  float orbitShrink = 0;  // units a second
};
