#pragma once
// The base of every hostile ship, turret, trap and boss, and itself the plain
// fighter of many waves: it steers along waypoints with thrust and drag,
// takes the player's shots, scores, may drop a bonus, explodes, limps
// smoking when badly hit and fires single shells.

#include <string>
#include <vector>

#include "engine/vec3.h"
#include "game/space_object.h"

// Roles of an enemy's timers.
inline constexpr int ENEMY_LIFE_TIMER = 0;
inline constexpr int ENEMY_FIRE_TIMER = 1;

class Enemy : public SpaceObject {
 public:
  void update(float dt) override;

  // Each replaces the waypoints by one of the twenty fixed paths.
  virtual void setFlightPath8();
  virtual void setFlightPath9();
  virtual void setFlightPath10();
  virtual void setFlightPath11();
  virtual void setFlightPath12();
  virtual void setFlightPath13();
  virtual void setFlightPath14();
  virtual void setFlightPath15();
  virtual void setFlightPath16();
  virtual void setFlightPath17();
  virtual void setFlightPath18();
  virtual void setFlightPath19();
  virtual void setFlightPath20();
  virtual void setFlightPath21();
  virtual void setFlightPath22();
  virtual void setFlightPath23();
  virtual void setFlightPath24();
  virtual void setFlightPath25();
  virtual void setFlightPath26();
  virtual void setFlightPath27();
  virtual void setFlightPath(std::vector<Vec3> path);
  // One shell along the nose, from wave 4 on.
  virtual void fire();
  // Spinning, smoking drift along the nose, 5 hit points lost a second.
  virtual void updateCrippled(float dt);
  // The hull, the engine flare and the plain fighter's numbers.
  virtual void loadModel(const std::string& meshFile);

  void offsetWaypoint(Vec3 delta, int index);
  void offsetPath(Vec3 delta);

  // All 0 until loadModel gives them their values.
  float crippleThreshold = 0;
  float mass = 0;
  float drag = 0;  // of the velocity, per update
  float maxSpeed = 0;
  Vec3 velocity;
  std::vector<Vec3> waypoints;  // element 0 is the current target
  int hitPoints = 0;
  uint8_t canFire = 0;

 protected:
  void placeHullAndFlare();
  // Spends every live player shot that strikes the hull this update.
  void takeShotHits();
  // Score, a possible bonus and the sound, once the hit points are gone.
  void killIfDestroyed();
  // Ten fragments and the explosion.
  void blowUp();
  void decideToFire();
  void steer(float dt);
};
