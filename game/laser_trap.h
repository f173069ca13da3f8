#pragma once
// Two posts joined by a crackling beam across the field (along x), drifting
// along z. The beam is on every other second and hurts the ship whose hull
// its line crosses; shots pass through, and after 40 s the trap vanishes.

#include <string>

#include "engine/vec3.h"
#include "game/enemy.h"

// Where a trap puts its posts and its beam, and along which line it hurts.
struct TrapLayout {
  Vec3 post0Offset;
  double post0Turn;  // about the post's own up axis
  Vec3 post1Offset;
  double post1Turn;
  Vec3 beamOffset;
  // The beam's right axis, its long side, turns toward the trap + this.
  Vec3 beamRightToward;
  Vec3 beamLine;  // the damage test runs 1000 each way along it
  Vec3 across;    // the ship must lie nearer than its hull radius along it
};

class LaserTrap : public Enemy {
 public:
  LaserTrap() = default;
  void update(float dt) override;
  void setFlightPath8() override;
  void setFlightPath9() override;
  // The argument is ignored: always two "lasertrap.x" posts and the beam.
  void loadModel(const std::string& meshFile) override;

  // The second second of every 2 s cycle.
  bool beamOn() const;

 protected:
  void runTrap(float dt, const TrapLayout& layout);

 private:
  void placeParts(const TrapLayout& layout);
  void burnShip(float dt, const TrapLayout& layout);
};

// Roles of a trap's timers.
inline constexpr int TRAP_LIFE_TIMER = 0;
inline constexpr int TRAP_BEAM_TIMER = 1;
