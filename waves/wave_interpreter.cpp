/*
 * Carries out a wave plan. runWave installs the update rule and the time limit, then runs the
 * groups in order; runGroup creates the objects through their factories, and shape gives each ship
 * its path, shifts, position and extras from a Slot with its counter values. A group is built in
 * one go, so its ships are spaced by where they start and not by when. The order of creation,
 * draws and shifts is part of the result, because each draw advances the random sequence and new
 * ships are found at the back of `enemies`.
 */
#include "waves/wave_interpreter.h"

#include <vector>

#include "engine/utilities.h"
#include "game/flight_paths.h"
#include "game/game_timers.h"
#include "game/object_lists.h"
#include "waves/kind_factories.h"

namespace {

using Preset = void (Enemy::*)();
// Through the virtual slots, so that a kind flies its own path of a number.
constexpr Preset PRESETS[] = {
    &Enemy::setFlightPath8,  &Enemy::setFlightPath9,  &Enemy::setFlightPath10, &Enemy::setFlightPath11,
    &Enemy::setFlightPath12, &Enemy::setFlightPath13, &Enemy::setFlightPath14, &Enemy::setFlightPath15,
    &Enemy::setFlightPath16, &Enemy::setFlightPath17, &Enemy::setFlightPath18, &Enemy::setFlightPath19,
    &Enemy::setFlightPath20, &Enemy::setFlightPath21, &Enemy::setFlightPath22, &Enemy::setFlightPath23,
    &Enemy::setFlightPath24, &Enemy::setFlightPath25, &Enemy::setFlightPath26, &Enemy::setFlightPath27,
};

Vec3 onField(FieldXZ p) { return Vec3(p.x, 0, p.z); }

std::vector<Vec3> drawRandomPath(const Path& path) {
  std::vector<Vec3> points;
  makeRandomPath(points, onField(path.start), onField(path.end), onField(path.cornerA), onField(path.cornerB),
                 path.count);
  return points;
}

// The counter and the index of the object under construction, and the
// position it was just given.
struct Slot {
  int d = 0, k = 0;
  Vec3 position;
};

// The sum is c + a * D + b * K plus an optional draw: 1000 + 50 * K gives 1700 for K = 14. A
// coordinate without a draw leaves the random sequence untouched.
float value(const Coord& coord, const Slot& slot) {
  if (coord.source == Coord::Source::ITS_X) return slot.position.x;
  if (coord.source == Coord::Source::ITS_Z) return slot.position.z;
  float sum = coord.c + coord.a * static_cast<float>(slot.d) + coord.b * static_cast<float>(slot.k);
  if (coord.draws()) sum += coord.m * static_cast<float>(randomInt(0, coord.n));
  return sum;
}

Vec3 value(const Spot& spot, const Slot& slot) {
  Vec3 result;
  // The order shows only when x and z both draw: it decides which of them gets the earlier random
  // number.
  if (spot.zFirst) {
    result.z = value(spot.z, slot);
    result.x = value(spot.x, slot);
  } else {
    result.x = value(spot.x, slot);
    result.z = value(spot.z, slot);
  }
  return result;
}

// A fixed waypoint is part of the path; one that draws or names the
// position waits for the position.
bool waypointAfterPosition(const Spot& waypoint) { return waypoint.draws() || waypoint.namesThePosition(); }

// Construct, append, activate, load, turn.
void create(const Group& group) {
  factoryFor(group.kind.id)(group.kind);
  // A field is not in `enemies`, so going on would turn some other ship or call back() on an empty
  // list.
  if (group.kind.id == KindId::ASTEROID_FIELD || !group.turn.turned) return;
  turnAboutUp(*enemies.back(), group.turn.angle);
}

// The path, the offsets, the position and what follows it, on a ship that
// is built and turned.
void shape(Enemy& ship, const Group& group, const Placement& placement, Slot slot,
           const std::vector<Vec3>& drawnPath) {
  switch (group.path.form) {
    case Path::Form::NONE: break;
    // PRESETS covers paths 8 to 27 without gaps; a number outside that range would index beyond
    // the table.
    case Path::Form::PRESET: (ship.*PRESETS[group.path.preset - FIRST_PRESET_PATH])(); break;
    case Path::Form::RANDOM_PER_SHIP: ship.setFlightPath(drawRandomPath(group.path)); break;
    case Path::Form::RANDOM_PER_SHIP_BEFORE_CREATION:
    case Path::Form::RANDOM_SHARED: ship.setFlightPath(drawnPath); break;
  }
  // Done before the shifts and the position, so that a fixed waypoint can serve as waypoint 0 for
  // both: wave 63's first placement adds (500, 0, 260) here and then starts 1000 to the left of
  // it.
  if (placement.waypoint.given && !waypointAfterPosition(placement.waypoint))
    ship.waypoints.push_back(value(placement.waypoint, slot));
  if (group.pathShift.given) ship.offsetPath(value(group.pathShift, slot));
  if (group.wp0Shift.given) ship.offsetWaypoint(value(group.wp0Shift, slot), 0);

  const Position& position = placement.position;
  if (position.base != Position::Base::NONE) {
    Vec3 base;
    if (position.base == Position::Base::FIRST_WAYPOINT && !ship.waypoints.empty()) base = ship.waypoints[0];
    ship.frame.position = position.offset.given ? base + value(position.offset, slot) : base;
    if (position.sideways) ship.frame.position += ship.frame.right * value(position.alongRight, slot);
  }
  // From here ITS_X and ITS_Z read the position just given: in wave 68 a turret placed at z = 250
  // gets the waypoint (-1000, 0, 250).
  slot.position = ship.frame.position;
  if (placement.waypoint.given && waypointAfterPosition(placement.waypoint))
    ship.waypoints.push_back(value(placement.waypoint, slot));

  if (group.wp1Shift.given) ship.offsetWaypoint(value(group.wp1Shift, slot), 1);
  if (group.lifetime > 0 && !ship.timers.empty()) ship.timers[ENEMY_LIFE_TIMER].set(group.lifetime, 0);
  if (group.alpha >= 0 && !ship.meshes.empty()) ship.meshes[0].alpha = group.alpha;
}

void runGroup(const Group& group) {
  const int objects = group.objects();
  auto slotOf = [&group](int k) { return Slot{group.d.first + k * group.d.step, k, Vec3()}; };

  if (group.kind.id == KindId::ASTEROID_FIELD) {
    for (int k = 0; k < objects; ++k) {
      create(group);
      if (group.rockSpeed > 0) setLastFieldRockSpeed(group.rockSpeed);
    }
    return;
  }

  const int placements = group.placementCount();
  // The objects are all created before the first is shaped. shape receives an empty drawn path
  // here, so a group with several placements cannot use a path drawn once or before creation.
  if (placements > 1) {
    for (int k = 0; k < objects; ++k) create(group);
    // From the back: the last created takes the first placement.
    const size_t last = enemies.size() - 1;
    for (int i = 0; i < objects && i < placements; ++i)
      shape(*enemies[last - static_cast<size_t>(i)], group, group.placements[static_cast<size_t>(i)], slotOf(i), {});
    return;
  }

  std::vector<Vec3> drawnPath;
  if (group.path.form == Path::Form::RANDOM_SHARED) drawnPath = drawRandomPath(group.path);
  for (int k = 0; k < objects; ++k) {
    // Drawn ahead of create, so any random numbers used in construction or loading come after the
    // path's.
    if (group.path.form == Path::Form::RANDOM_PER_SHIP_BEFORE_CREATION) drawnPath = drawRandomPath(group.path);
    create(group);
    shape(*enemies.back(), group, group.placements[0], slotOf(k), drawnPath);
  }
}

}  // namespace

void runWave(const WavePlan& plan, WaveSequencer& sequencer) {
  sequencer.setUpdateRule(plan.rule);
  sequencer.timeLeft = plan.time;
  // A stream wave has no groups and leaves this loop empty; its rule does the building later.
  for (const Group& group : plan.groups) runGroup(group);
  if (plan.ready) readyCaptionTimer.set(READY_CAPTION_SECONDS, 0);
}
