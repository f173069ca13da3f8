#pragma once
// The boss of the first episode: shells four times in five, else a pair of
// straight rockets, and the quickest to attack again. It enters from beyond
// the top of the field, patrols near it and relies on the script's half turn.

#include "game/enemy.h"

class Boss6 : public Enemy {
 public:
  void update(float dt) override;
  // Its own hull and patrol; the file named is not used.
  void loadModel(const std::string& meshFile) override;
  // Two shells below the hull.
  void fire() override;
  virtual void fireRocket();

  int waypointIndex = 0;  // the patrol point steered for
};
