#pragma once
// A weaving fighter: it flies straight along the nose its wave gave it,
// swinging from side to side every 2 s, and fires single shells. A wave may
// make it translucent; its translucency then drifts slowly up and down.

#include "game/enemy.h"

// Roles of a Shuttle7's own timers, after the lifetime and the cooldown.
inline constexpr int SHUTTLE7_WEAVE_TIMER = 2;
inline constexpr int SHUTTLE7_FADE_TIMER = 3;

class Shuttle7 : public Enemy {
 public:
  void update(float dt) override;
  // N of the one-in-N draw of each fire decision.
  int fireOdds() const;
  void updateCrippled(float dt) override;
  // The hull is the file named; draws the threshold, the weave phase and the
  // fade period, in that order.
  void loadModel(const std::string& meshFile) override;

  int weaveSign = 0;  // +1 or -1 along the right axis
};
