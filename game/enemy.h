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

class Shot;

// What a shot down enemy leaves besides its score.
enum class KillBonus { ONE_IN_FIVE, ONE, TWO, NONE };

// The values in which the kinds differ in the steps every enemy update runs
// first: placement, visibility, hits, death, lifetime and explosion.
struct EnemySteps {
  // The engine flare sits this far along the forward and right axes.
  float flareForward = -35;
  float flareRight = 0;
  // Hidden outside x -500..500, z -400..500; without it always drawn.
  bool hidesOffField = true;
  // Every shot that strikes in one update is spent, also those after the
  // kill; otherwise the hits stop at 0 hit points.
  bool spendsShotsAfterKill = true;
  int killScore = 10;  // times the skill level
  KillBonus bonus = KillBonus::ONE_IN_FIVE;
  int debrisCount = 10;
  float debrisPush = 60;
  const char* explosionFrames = "explosion2_";
  float explosionSize = 150;
};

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
  // The hull mesh at `scale`, the engine flare of `flareFrames`, both parked
  // until the first update, and `timerCount` idle timers with the lifetime
  // in timers[0], one-shot.
  void buildHullAndFlare(const std::string& hullFile, float scale, const std::string& flareFrames,
                         float lifetime, size_t timerCount = 2);
  // The first steps of every enemy update, in order; afterwards the kind
  // goes on with its own steps, dead or alive.
  void runSharedSteps(float dt, const EnemySteps& steps);
  // The flare's frame, a copy of the object's, `forward` and `right` along
  // its axes.
  void placeFlare(float forward, float right);
  // Below the cripple threshold: spin rates drawn once, then the crippled
  // flight. True when the update ends there.
  bool flyCrippledIfHit(float dt);

  // The player's position; the origin while there is no ship.
  Vec3 playerPosition() const;
  // `fireTick` has just restarted and the cooldown timers[1] stands at 0.
  bool mayDecideToFire() const;
  // A shell of the enemies' kind, appended, set up, 400 a second for 2 s,
  // still at the origin.
  Shot* newShell(const std::string& name, float damage);
  void limitSpeed();
  // Velocity loses the drag, gains the thrust along `direction`, moves the
  // position.
  void thrustAlong(const Vec3& direction, float dt);
  // Turns the nose a fraction `rate` of the way from where it points to
  // `direction`.
  void turnNoseToward(const Vec3& direction, float rate);
  // Toward waypoint 0: gone at the last one when `leavesAtEnd` (within
  // dt x 4000), speed limit, the next waypoint within `advanceRadius`, thrust.
  // Without a waypoint nothing happens and it returns false; `heading` gets
  // the unit direction flown.
  bool followPath(float dt, float advanceRadius, bool leavesAtEnd, Vec3* heading = nullptr);

 private:
  void takeShotHits(bool spendsAfterKill);
  // Score, the bonus and the sound, once the hit points are gone.
  void killIfDestroyed(const EnemySteps& steps);
  // The fragments and the explosion.
  void blowUp(const EnemySteps& steps);
  void decideToFire();
};

// Waypoints count as reached within dt x this many units.
inline constexpr float ARRIVAL_RADIUS_PER_SECOND = 4000;

// Reloaded by this frame's tick (or just set).
inline bool justRestarted(const Timer& timer) { return timer.remaining == timer.period; }
// Enemy guns sound only inside this box; beyond it they fire silently.
bool inEnemyEarshot(const Vec3& position);
