#pragma once
// A small, fast fighter: it follows its waypoints with its nose on the
// player and fires twin shells near the middle of the field.

#include "game/enemy.h"

class Pirania : public Enemy {
 public:
  void update(float dt) override;
  // N of the one-in-N draw of each fire decision.
  int fireOdds() const;
  // Four laps of a diamond low in the field, exit left.
  void setFlightPath21() override;
  // Two shells from wave 4 on.
  void fire() override;
  // The argument is ignored: always "pirania.x".
  void loadModel(const std::string& meshFile) override;
};
