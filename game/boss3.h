#pragma once
// The boss of the third episode: a cluster rocket now and then. It enters from beyond
// the top of the field, patrols near it and relies on the script's half turn.

#include "game/enemy.h"

class Boss3 : public Enemy {
 public:
  void update(float dt) override;
  // Its own hull and patrol; the file named is not used.
  void loadModel(const std::string& meshFile) override;
  virtual void fireRocket();

  int waypointIndex = 0;  // the patrol point steered for
};
