// Episode 1: plain ships on preset paths, Piranias shifted sideways, a rock
// field, Eagle formations, Claws over a long entry, Shuttle2s at the sides, a
// stream, the first turrets, random paths and Boss6.

#include "waves/episode_plans.h"
#include "waves/wave_rules.h"
#include "waves/stream_rules.h"

namespace {

// clang-format off
constexpr Group WAVE1[] = {
  {.count = 15, .kind = enemy("shuttle4.x"), .d = d(600, 2700, 150), .path = P(11), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
};
// Count and range have to fit: -300 to -750 by -50 is nine steps, so ten ships. When changing one
// number, change the other with it.
constexpr Group WAVE2[] = {
  {.count = 10, .kind = enemy("shuttle4.x"), .d = d(-300, -750, -50), .path = P(14), .pathShift = v(0, 0, D + 400), .placements = placed(wp0Plus(v(D, 0, 0)))},
};
// The sideways shifts are drawn after the path shift, one per ship.
constexpr Group WAVE3[] = {
  {.count = 7, .kind = PIRANIA, .d = d(0, -300, -50), .path = P(14), .pathShift = v(0, 0, D), .placements = placed(wp0Plus(v(-50 - 50 * rnd(20), 0, 0)))},
};
// The ranges overlap slightly, 0 to 1050 and 1000 to 2050, so the second squad follows closely on
// the first. Its x shift has the opposite sign.
constexpr Group WAVE4[] = {
  {.count = 8, .kind = enemy("shuttle4.x"), .d = d(0, 1050, 150), .path = P(11), .wp0Shift = v(D + 200, 0, D), .placements = placed(WP0)},
  {.count = 8, .kind = enemy("shuttle4.x"), .d = d(1000, 2050, 150), .path = P(12), .wp0Shift = v(-D, 0, D), .placements = placed(WP0)},
};
// Sideways offsets fall on steps of 50 beyond a base of -100: a draw of 3 gives -100 - 150 = -250.
constexpr Group WAVE5[] = {
  {.count = 10, .kind = enemy("shuttle4.x"), .d = d(100, -350, -50), .path = P(14), .pathShift = v(0, 0, D), .placements = placed(wp0Plus(v(-100 - 50 * rnd(20), 0, 0)))},
};
// The same scheme as WAVE5 with a base of -200, so a draw of 3 gives -350.
constexpr Group WAVE6[] = {
  {.count = 8, .kind = PIRANIA, .d = d(0, -350, -50), .path = P(13), .pathShift = v(0, 0, D), .placements = placed(wp0Plus(v(-200 - 50 * rnd(20), 0, 0)))},
};
// One entry stands for the field as a whole, hence a count of 1, and its plan row waits on the
// obstacle rule instead of the enemy rule.
constexpr Group WAVE7[] = {
  {.count = 1, .kind = field("asteroid.x"), .rockSpeed = 400},
};
// The extra 300 goes on x alone: with D at 150 the shift is (450, 0, 150).
constexpr Group WAVE8[] = {
  {.count = 15, .kind = enemy("shuttle4.x"), .d = d(0, 2100, 150), .path = P(10), .wp0Shift = v(D + 300, 0, D), .placements = placed(WP0)},
};
// A negative range: -200 to -2300 by -150 is 14 steps, so 15 ships.
constexpr Group WAVE9[] = {
  {.count = 15, .kind = EAGLE, .d = d(-200, -2300, -150), .path = P(9), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
};
// The Claw's loading gives it its one waypoint.
constexpr Group WAVE10[] = {
  {.count = 20, .kind = CLAW, .d = d(700, 7350, 350), .path = OWN_PATH, .placements = placed(at(zFirst(v(rnd(800) - 400, 0, D + rnd(350)))))},
};
// With D at 400, the first value, the shift is (400, 0, 100).
constexpr Group WAVE11[] = {
  {.count = 15, .kind = enemy("shuttle4.x"), .d = d(400, 2500, 150), .path = P(9), .wp0Shift = v(D, 0, D - 300), .placements = placed(WP0)},
};
// Two mirrored bands: a draw of 200 for x gives -800 in the first group and 800 in the second.
// zFirst makes z the earlier of the two draws.
constexpr Group WAVE12[] = {
  {.count = 3, .kind = SHUTTLE2, .path = NO_PATH, .placements = placed(at(zFirst(v(rnd(500) - 1000, 0, rnd(1000) - 500))))},
  {.count = 3, .kind = SHUTTLE2, .path = NO_PATH, .placements = placed(at(zFirst(v(1000 - rnd(500), 0, rnd(1000) - 500))))},
};
// Four squads alternate between paths 24 and 25, with the sign of the x shift following the path.
// The last two also move their path by 200 and -200 in z.
constexpr Group WAVE13[] = {
  {.count = 5, .kind = PIRANIA, .d = d(0, 800, 200), .path = P(24), .wp0Shift = v(-D, 0, D), .placements = placed(WP0)},
  {.count = 5, .kind = PIRANIA, .d = d(500, 1300, 200), .path = P(25), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
  {.count = 5, .kind = PIRANIA, .d = d(1500, 2300, 200), .path = P(25), .pathShift = v(0, 0, 200), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
  {.count = 5, .kind = PIRANIA, .d = d(2500, 3300, 200), .path = P(24), .pathShift = v(0, 0, -200), .wp0Shift = v(-D, 0, D), .placements = placed(WP0)},
};
// Turrets list one placement each, so the list length has to equal count. Each starts 150 beyond
// its waypoint, at z 450 for a waypoint at z 300.
constexpr Group WAVE15[] = {
  {.count = 15, .kind = enemy("shuttle4.x"), .d = d(0, 2100, 150), .path = P(8), .wp0Shift = v(D + 350, 0, D), .placements = placed(WP0)},
  {.count = 2, .kind = gunTurret("gun1post.x", "gun1.mdl", 1), .placements = {wp(v(200, 0, 300), wp0Plus(v(0, 0, 150))), wp(v(-200, 0, 300), wp0Plus(v(0, 0, 150)))}},
};
// Repeats WAVE9's range and shift on path 10.
constexpr Group WAVE16[] = {
  {.count = 15, .kind = EAGLE, .d = d(-200, -2300, -150), .path = P(10), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
};
// Ten ships from 0 to 1350 by 150, with x 350 ahead of z in the shift.
constexpr Group WAVE17[] = {
  {.count = 10, .kind = PIRANIA, .d = d(0, 1350, 150), .path = P(8), .wp0Shift = v(D + 350, 0, D), .placements = placed(WP0)},
};
// Every ship draws a path of its own. The shift is on x only, so the spacing never alters z.
constexpr Group WAVE18[] = {
  {.count = 10, .kind = enemy("shuttle4.x"), .d = d(0, -1800, -200), .path = randomPerShip(xz(-500, 0, 300), xz(0, 0, -700), xz(-400, 0, 400), xz(400, 0, -400), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// The first ship, with D at 300, is shifted by (300, 0, 200).
constexpr Group WAVE19[] = {
  {.count = 10, .kind = EAGLE, .d = d(300, 3000, 300), .path = P(8), .wp0Shift = v(D, 0, D - 100), .placements = placed(WP0)},
};
// The boss's loading gives its patrol points; it starts beyond the first.
constexpr Group WAVE20[] = {
  {.count = 1, .kind = BOSS6, .path = OWN_PATH, .placements = placed(wp0Plus(v(0, 0, 500)))},
};

// Rows run from 1 to 20, and only the first carries the true flag. Row 14 has no groups and relies
// on its stream rule; the last row uses the episode's own end rule, whose template argument must
// name this episode.
constexpr WavePlan EPISODE1[] = {
  {1, 30, untilAllEnemiesGone, true, WAVE1},
  {2, 30, untilAllEnemiesGone, false, WAVE2},
  {3, 40, untilAllEnemiesGone, false, WAVE3},
  {4, 20, untilAllEnemiesGone, false, WAVE4},
  {5, 30, untilAllEnemiesGone, false, WAVE5},
  {6, 40, untilAllEnemiesGone, false, WAVE6},
  {7, 30, untilObstacleFieldGone, false, WAVE7},
  {8, 30, untilAllEnemiesGone, false, WAVE8},
  {9, 30, untilAllEnemiesGone, false, WAVE9},
  {10, 40, untilAllEnemiesGone, false, WAVE10},
  {11, 30, untilAllEnemiesGone, false, WAVE11},
  {12, 130, untilAllEnemiesGone, false, WAVE12},
  {13, 45, untilAllEnemiesGone, false, WAVE13},
  {14, 35, streamWave14, false, {}},
  {15, 10000, untilAllEnemiesGone, false, WAVE15},
  {16, 30, untilAllEnemiesGone, false, WAVE16},
  {17, 30, untilAllEnemiesGone, false, WAVE17},
  {18, 45, untilAllEnemiesGone, false, WAVE18},
  {19, 25, untilAllEnemiesGone, false, WAVE19},
  {20, 5000, untilEpisodeCleared<1>, false, WAVE20},
};
// clang-format on

static_assert(countsAgree(EPISODE1));

}  // namespace

// The table has static storage, so the returned view stays valid for the whole run and the caller
// frees nothing.
std::span<const WavePlan> episode1Plans() { return EPISODE1; }
