/*
 * Turns a KindId from a wave plan into a built object. A constexpr table maps each id to a
 * function that constructs the class, appends it to its list, and only then activates and loads it
 * with the names from the Kind. Nothing is returned: the next step has to pick the object up from
 * the back of the list before another is added, as setLastFieldRockSpeed does.
 */
#include "waves/kind_factories.h"

#include "game/asteroid_field.h"
#include "game/boss2.h"
#include "game/boss3.h"
#include "game/boss4.h"
#include "game/boss6.h"
#include "game/claw.h"
#include "game/cruiser.h"
#include "game/eagle.h"
#include "game/gun_turret.h"
#include "game/laser_trap.h"
#include "game/object_lists.h"
#include "game/pirania.h"
#include "game/rocket_turret.h"
#include "game/shuttle2.h"
#include "game/shuttle3.h"
#include "game/shuttle7.h"
#include "game/shuttle8.h"
#include "game/sweeping_laser_trap.h"
#include "game/transport.h"

namespace {

template <typename Ship>
void makeShip(const Kind& kind) {
  spawnShip<Ship>(kind.name);
}

// Repeats spawnShip's steps because loadTurret also takes a second model name and a barrel count.
template <typename Turret>
void makeTurret(const Kind& kind) {
  auto* turret = new Turret;
  enemies.push_back(turret);
  turret->activate();
  turret->loadTurret(kind.name, kind.model, kind.barrels);
}

void makeField(const Kind& kind) {
  auto* rocks = new AsteroidField;
  asteroidFields.push_back(rocks);
  rocks->activate();
  rocks->start(kind.name);
}

// Slots start out null. A KindId without a set call here would still compile and make factoryFor
// return a null pointer.
constexpr std::array<KindFactory, static_cast<size_t>(KindId::COUNT)> factories() {
  std::array<KindFactory, static_cast<size_t>(KindId::COUNT)> table{};
  auto set = [&table](KindId id, KindFactory factory) { table[static_cast<size_t>(id)] = factory; };
  set(KindId::ENEMY, makeShip<Enemy>);
  set(KindId::PIRANIA, makeShip<Pirania>);
  set(KindId::EAGLE, makeShip<Eagle>);
  set(KindId::CLAW, makeShip<Claw>);
  set(KindId::SHUTTLE2, makeShip<Shuttle2>);
  set(KindId::SHUTTLE3, makeShip<Shuttle3>);
  set(KindId::SHUTTLE7, makeShip<Shuttle7>);
  set(KindId::SHUTTLE8, makeShip<Shuttle8>);
  set(KindId::TRANSPORT, makeShip<Transport>);
  set(KindId::GUN_TURRET, makeTurret<GunTurret>);
  set(KindId::ROCKET_TURRET, makeTurret<RocketTurret>);
  set(KindId::LASER_TRAP, makeShip<LaserTrap>);
  set(KindId::SWEEPING_LASER_TRAP, makeShip<SweepingLaserTrap>);
  set(KindId::ASTEROID_FIELD, makeField);
  set(KindId::BOSS6, makeShip<Boss6>);
  set(KindId::BOSS2, makeShip<Boss2>);
  set(KindId::BOSS3, makeShip<Boss3>);
  set(KindId::BOSS4, makeShip<Boss4>);
  set(KindId::CRUISER, makeShip<Cruiser>);
  return table;
}

constexpr auto FACTORIES = factories();

}  // namespace

KindFactory factoryFor(KindId id) { return FACTORIES[static_cast<size_t>(id)]; }

// Needs at least one field in the list, since back() on an empty one is undefined.
void setLastFieldRockSpeed(float speed) {
  static_cast<AsteroidField*>(asteroidFields.back())->rockSpeed = speed;
}
