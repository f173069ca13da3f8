#pragma once
// The ship the player flies, element 0 of `players`. The game update steers
// it through `velocity` and fires through fireGun / fireRocket; its own update
// takes the hits, burns fuel, blinks through a respawn and banks.

#include <vector>

#include "engine/vec3.h"
#include "game/rocket_kind.h"
#include "game/space_object.h"

// Roles of the ship's timers (it keeps five; the last has none).
inline constexpr int SHIP_GUN_TIMER = 0;
inline constexpr int SHIP_ROCKET_TIMER = 1;
inline constexpr int SHIP_SHIELD_TIMER = 2;
inline constexpr int SHIP_RESPAWN_TIMER = 3;
inline constexpr int SHIP_TIMER_COUNT = 5;

// Every rocket kind starts a life with this many straight rockets.
inline constexpr int SHIP_START_ROCKETS = 20;

class PlayerShip : public SpaceObject {
 public:
  void loadResources() override;
  void update(float dt) override;

  // A running shield loses amount x 0.1 seconds instead of hit points.
  void takeDamage(float amount);
  // The kind to fire: the chosen one while it has rockets, else the highest
  // kind that has any; ROCKET_KIND_COUNT when none has.
  int selectedRocketKind();
  void selectPreviousRocket();
  void selectNextRocket();
  // Three counts: 20, 0, 0.
  void resetRockets();

  void fireGun();
  void fireRocket();

  int hitPoints = 100;
  float fuel = 100;
  int shotsPerVolley = 2;
  float ramStrength = 50;
  float damping = 0.15f;  // of the velocity, per update
  float maxSpeed = 500;
  Vec3 velocity;
  std::vector<int> rocketAmmo = {SHIP_START_ROCKETS, 0, 0};
  int gunLevel = 1;
  int selectedRocket = ROCKET_KIND_COUNT;
  float fuelFlickerStep = 0.4f;  // hull alpha per second while out of fuel

 private:
  bool hasRockets(int kind) const;
  void placeFlames();
  void placeMuzzleFlashes();
  void showShield();
  void takeShotHits();
  void takeRamming();
  void explode();
  void burnFuel(float dt);
  void flyIn(float dt);
  void bank(float dt);
  void move(float dt);
};
