#pragma once
// The enemies' cluster rocket: the player's kind without the field test, so
// it always bursts, into the enemies' shots.

#include "game/cluster_rocket.h"

class EnemyClusterRocket : public ClusterRocket {
 public:
  void update(float dt) override;
};
