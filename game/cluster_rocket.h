#pragma once
// The player's cluster rocket: flies 0.8 s, then bursts into seven straight
// rockets fanned out about the vertical. One that leaves the field first is
// gone without a burst.

#include <vector>

#include "game/rocket.h"

inline constexpr int CLUSTER_BURST_ROCKETS = 7;
// 2 x 3.14 / 7: the turn between two burst rockets.
inline constexpr double CLUSTER_BURST_STEP = 0.8971428571428571;
inline constexpr float CLUSTER_BURST_DAMAGE = 200;

class ClusterRocket : public Rocket {
 public:
  void setup(const std::string& meshName, float damage) override;
  void update(float dt) override;

 protected:
  // One flight step; `fieldEnds`: leaving the field ends the rocket without a
  // burst. The burst goes into `burstInto`, where it first moves in the next
  // pass over that list.
  void flyAndBurst(float dt, bool fieldEnds, std::vector<Shot*>& burstInto);
};
