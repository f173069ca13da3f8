#pragma once
// An unarmed rammer: it ignores waypoints and chases the player along its
// nose, thrusting the harder the closer its nose points at the ship.

#include "game/enemy.h"

class Shuttle2 : public Enemy {
 public:
  void update(float dt) override;
  // The argument is ignored: always "shuttle2.x".
  void loadModel(const std::string& meshFile) override;
};
