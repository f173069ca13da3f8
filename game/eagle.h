#pragma once
// An unarmed fighter that follows its waypoints with its nose along its
// flight, with four long zig-zag paths of its own.

#include "game/enemy.h"

class Eagle : public Enemy {
 public:
  void update(float dt) override;
  void setFlightPath8() override;
  void setFlightPath9() override;
  void setFlightPath10() override;
  void setFlightPath11() override;
  // The argument is ignored: always "eagle.x".
  void loadModel(const std::string& meshFile) override;
};
