#pragma once
// The boss of the fourth episode: the player's shots pass through it and
// only enemy fire hurts it, ten times over. While it lives it keeps the two
// entries before the last of `enemies`, its escorts, at full strength; its
// death sends them off as ordinary targets. It enters from beyond the top of
// the field, patrols near it and relies on the script's half turn.

#include "game/enemy.h"

class Boss4 : public Enemy {
 public:
  void update(float dt) override;
  // Its own hull and patrol; the file named is not used.
  void loadModel(const std::string& meshFile) override;
  virtual void fireRocket();

  int waypointIndex = 0;  // the patrol point steered for

 private:
  void shieldEscorts();
  void releaseEscorts();
};
