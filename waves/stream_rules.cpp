/*
 * Feeds ships into a running wave, with one rule per stream wave. A rule tests the wave's time
 * where its stream has a limit, then the tick and the chance, and builds at most one ship per
 * call. The helpers place that ship and give it a single waypoint on the far side of the field.
 * Ships are spawned before their position is drawn, so changing that order changes the random
 * sequence.
 */
#include "waves/stream_rules.h"

#include "engine/utilities.h"
#include "game/eagle.h"
#include "game/game_timers.h"
#include "game/shuttle8.h"
#include "waves/ship_spawn.h"

namespace {

// Draws only when the tick timer was just reloaded.
bool shipDue(const Timer& tick, int oneIn) { return justRestarted(tick) && randomInt(0, oneIn) == 1; }

bool streamOpen(const WaveSequencer& sequencer) { return sequencer.timeLeft > STREAM_CLOSES_AT; }

float toFloat(int value) { return static_cast<float>(value); }

// From one of `columns` columns 20 apart across the top, straight down.
void flyDownTheField(Enemy& ship, int columns) {
  // With 35 columns x runs from -350 to 20 * 34 - 350 = 330, since randomInt leaves out its upper
  // bound.
  ship.frame.position = Vec3(toFloat(20 * randomInt(0, columns) - 10 * columns), 0, 700);
  ship.waypoints.push_back(ship.frame.position + Vec3(0, 0, -10000));
}

// From the right or the left edge, across and far out the other side.
template <typename Kind>
void crossTheField(const std::string& mesh) {
  // Spawned unturned, because the side that decides the turn is drawn only after loading.
  Kind* ship = spawnShip<Kind>(mesh);
  const bool fromRight = randomInt(0, 2) == 1;
  turnAboutUp(*ship, fromRight ? QUARTER_TURN : -QUARTER_TURN);
  const float z = toFloat(20 * randomInt(0, 25) - 250);
  ship->frame.position = Vec3(fromRight ? 450.0f : -450.0f, 0, z);
  ship->waypoints.push_back(ship->frame.position + Vec3(fromRight ? -100000.0f : 100000.0f, 0, 0));
}

// From the right, left, top or bottom edge at a random place along it,
// straight across to 1200 beyond where it started.
void enterFromAnEdge(Enemy& ship) {
  // Indexes the four entries below, so the bound must match their number.
  const int edge = randomInt(0, 4);
  const float along = toFloat(randomInt(0, 800) - 400);
  struct Entry {
    Vec3 position, travel;
  };
  // With along = 100, edge 0 starts at (600, 0, 100) and heads for (-600, 0, 100).
  const Entry entries[] = {{Vec3(600, 0, along), Vec3(-1200, 0, 0)},
                           {Vec3(-600, 0, along), Vec3(1200, 0, 0)},
                           {Vec3(along, 0, 600), Vec3(0, 0, -1200)},
                           {Vec3(along, 0, -600), Vec3(0, 0, 1200)}};
  ship.frame.position = entries[edge].position;
  ship.waypoints.push_back(entries[edge].position + entries[edge].travel);
}

}  // namespace

void streamWave14(WaveSequencer& sequencer, float) {
  // The time test comes first, so a closed stream draws no random numbers.
  if (streamOpen(sequencer) && shipDue(tenthSecondTick, 7))
    flyDownTheField(*spawnShip<Enemy>("shuttle5.x", HALF_TURN), 35);
}

void streamWave23(WaveSequencer& sequencer, float) {
  if (streamOpen(sequencer) && shipDue(fireTick, 15)) crossTheField<Eagle>("shuttle4.x");
}

void streamWave41(WaveSequencer& sequencer, float) {
  if (streamOpen(sequencer) && sequencer.timeLeft < WAVE41_STREAM_OPENS_AT && shipDue(fireTick, 12))
    flyDownTheField(*spawnShip<Enemy>("shuttle5.x", HALF_TURN), 25);
}

void streamWave43(WaveSequencer& sequencer, float) {
  if (streamOpen(sequencer) && shipDue(fireTick, 15)) crossTheField<Enemy>("shuttle4.x");
}

void streamWave56(WaveSequencer& sequencer, float) {
  if (streamOpen(sequencer) && shipDue(fireTick, 14))
    flyDownTheField(*spawnShip<Eagle>("shuttle4.x", HALF_TURN), 25);
}

void streamWave94(WaveSequencer&, float) {
  if (shipDue(fireTick, 7)) enterFromAnEdge(*spawnShip<Shuttle8>("shuttle8.x", HALF_TURN));
}

void streamWave96(WaveSequencer&, float) {
  if (!shipDue(fireTick, 8)) return;
  Eagle* ship = spawnShip<Eagle>("shuttle4.x", HALF_TURN);
  enterFromAnEdge(*ship);
  // Must follow enterFromAnEdge, which sets the position and adds the waypoint at which the nose
  // is aimed.
  ship->frame.turnToward(ship->frame.forward, ship->waypoints[0]);
}
