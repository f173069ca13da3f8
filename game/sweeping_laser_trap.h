#pragma once
// The laser trap turned a quarter turn: its beam lies along z and it drifts
// along x.

#include "game/laser_trap.h"

class SweepingLaserTrap : public LaserTrap {
 public:
  void update(float dt) override;
  void setFlightPath8() override;
  void setFlightPath9() override;
};
