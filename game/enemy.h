#pragma once
// The base of every hostile ship, turret, trap and boss, and itself the plain
// fighter of many waves: it steers along waypoints with thrust and drag,
// takes the player's shots, scores, may drop a bonus, explodes, limps
// smoking when badly hit and fires single shells.

#include <span>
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

// Whose shots an enemy's hull stops.
enum class HitBy { PLAYER_SHOTS, ENEMY_SHOTS };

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
  HitBy hitBy = HitBy::PLAYER_SHOTS;
  float damageScale = 0.2f;  // of each shot's damage
  int killScore = 10;  // times the skill level
  KillBonus bonus = KillBonus::ONE_IN_FIVE;
  int debrisCount = 10;
  float debrisPush = 60;
  const char* explosionFrames = "explosion2_";
  float explosionSize = 150;
};

// A boss's: drawn wherever it is, the hits stop with the kill, two bonuses,
// a hundred fragments and a large explosion.
constexpr EnemySteps bossSteps(int killScore, const char* explosionFrames) {
  return EnemySteps{.hidesOffField = false, .spendsShotsAfterKill = false, .killScore = killScore,
                    .bonus = KillBonus::TWO, .debrisCount = 100, .explosionFrames = explosionFrames,
                    .explosionSize = 280};
}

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

  // The bosses' own steps (boss_steps.cpp).
  // `count` engine flares of the bosses' kind, parked.
  void addBossFlares(size_t count);
  // 400 s of life (one-shot) and the idle cooldown, 5000 hit points, the
  // thrust, and the two patrol points after whatever the path held.
  void setBossValues(float thrust, const Vec3& firstPatrolPoint, const Vec3& secondPatrolPoint);
  // The hull, a copy of the frame, and then the flares in order at their
  // (forward, right, up) offsets along the own axes.
  void placeBossChildren(std::span<const Vec3> flareOffsets);
  // Hits, death, lifetime and explosion, the boss bar, the speed limit, the
  // patrol between the waypoints from `patrolIndex` on (switching within
  // dt x 5000) and the thrust. True in an update in which the hit points are
  // gone, that is in the kill.
  bool runBossSteps(float dt, const EnemySteps& steps, int& patrolIndex);
  // In a fire tick with the cooldown idle: randomInt (0, dx / divisor + base)
  // gives 1, dx the distance to the player across the field in whole units.
  bool bossDecidesToAttack(int divisor, int base) const;
  // False while dead or cooling down; otherwise the cooldown, with one
  // reload, and "rocket.wav".
  bool beginBossAttack(float cooldown);
  // A rocket's place `forward` and `right` along the axes.
  Vec3 bossRocketStart(float forward, float right) const;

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
  void takeShotHits(const EnemySteps& steps);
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
