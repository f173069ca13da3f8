#pragma once
// The final boss: three guns on its hull, each turning toward the player on
// its own, fire salvos of shells or single rockets. It enters from beyond the
// top of the field, patrols near it and relies on the script's half turn.

#include "game/enemy.h"

class Cruiser : public Enemy {
 public:
  void update(float dt) override;
  // The hull, the three guns and the patrol; the file named is not used.
  void loadModel(const std::string& meshFile) override;
  // Only the volleys attack.
  void fire() override {}
  // Four shells from the side guns five times in seven, else a cluster
  // rocket from the rear gun or a homing rocket from the centre.
  virtual void fireVolley();

  int waypointIndex = 0;  // the patrol point steered for

 private:
  // Where gun 1, 2 or 3 (meshes[1..3]) sits on the hull.
  Vec3 gunMount(size_t gun) const;
  void aimGuns(float dt);
  void fireSalvo();
};
