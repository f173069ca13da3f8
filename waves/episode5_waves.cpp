// Episode 5: crossing Eagle formations, an asteroid field, Shuttle7 lines
// scattered across their own heading, sweeping traps, ships on their own
// random paths through narrow bands, streams, shared random paths with
// turrets and the Cruiser.

#include "waves/episode_plans.h"
#include "waves/stream_rules.h"
#include "waves/wave_rules.h"

namespace {

// The scatter of a diagonal Shuttle7 line, across the ships' own heading.
constexpr Coord SCATTER = rnd(800) - 400;

// clang-format off
constexpr Group WAVE81[] = {
  {.count = 10, .kind = EAGLE, .d = d(-1500, -600, 100), .path = P(24), .pathShift = v(D, 0, D + 1000), .placements = placed(WP0), .wp1Shift = v(1000, 0, 0)},
  {.count = 10, .kind = EAGLE, .d = d(-2500, -1600, 100), .path = P(24), .pathShift = v(D, 0, D + 3000), .placements = placed(WP0), .wp1Shift = v(2000, 0, -1000)},
  {.count = 10, .kind = EAGLE, .d = d(3500, 2600, -100), .path = P(25), .pathShift = v(D, 0, 5000 - D), .placements = placed(WP0), .wp1Shift = v(-3000, 0, -2000)},
  {.count = 10, .kind = EAGLE, .d = d(4500, 3600, -100), .path = P(25), .pathShift = v(D, 0, 7000 - D), .placements = placed(WP0), .wp1Shift = v(-4000, 0, -3000)},
};
// Built like wave 70's field: rockSpeed is applied after the field has been started and replaces
// the speed it had until then.
constexpr Group WAVE82[] = {
  {.count = 1, .kind = field("asteroid.x"), .rockSpeed = 450},
};
// Turned first, so that the scatter runs along the turned right axis.
constexpr Group WAVE83[] = {
  {.count = 40, .kind = shuttle7("shuttle7.x"), .d = d(-400, -6250, -150), .turn = turn(3.925), .path = NO_PATH, .placements = placed(plusRight(at(v(D, 0, -D)), SCATTER)), .alpha = 0.1f},
};
// 2.355 is three quarters of the 3.14 half turn and aims the nose back down the diagonal on which
// the ships stand, (400, 400) to (6250, 6250) in x and z. SCATTER then moves each ship up to 400
// across that diagonal. The traps' lifetime of 60 equals the wave's time limit.
constexpr Group WAVE84[] = {
  {.count = 40, .kind = shuttle7("shuttle7.x"), .d = d(400, 6250, 150), .turn = turn(2.355), .path = NO_PATH, .placements = placed(plusRight(at(v(D, 0, D)), SCATTER))},
  {.count = 7, .kind = SWEEPING_LASER_TRAP, .d = d(0, -2100, -350), .turn = NO_TURN, .path = P(9), .placements = placed(wp0Plus(v(D, 0, 0))), .lifetime = 60},
};
// From here to wave 90 each ship draws its own path before it is built.
constexpr Group WAVE85[] = {
  {.count = 10, .kind = shuttle8("shuttle8.x"), .d = d(0, -1800, -200), .path = randomBeforeCreation(xz(-500, 0, 300), xz(0, 0, -700), xz(-400, 0, 400), xz(400, 0, -400), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// Seven separate routes within the same limits. The spacing at the start still comes from D, which
// shifts each ship's own first waypoint by 0 to -1200.
constexpr Group WAVE86[] = {
  {.count = 7, .kind = PIRANIA, .d = d(0, -1200, -200), .path = randomBeforeCreation(xz(-500, 0, 300), xz(0, 0, -700), xz(-400, 0, 400), xz(400, 0, -400), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// The corners split the field at x = 0: -400 to 0 for the Piranias and 0 to 400 for the Shuttle8s,
// so each group's random points keep to its own half.
constexpr Group WAVE87[] = {
  {.count = 2, .kind = PIRANIA, .d = d(0, -200, -200), .path = randomBeforeCreation(xz(-500, 0, 300), xz(0, 0, -700), xz(-400, 0, 400), xz(0, 0, -400), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 5, .kind = shuttle8("shuttle8.x"), .d = d(0, 800, 200), .path = randomBeforeCreation(xz(500, 0, 300), xz(0, 0, 700), xz(0, 0, 400), xz(400, 0, -400), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// The corners are only 10 apart in z, 370 to 380 and 170 to 180, so the random points vary almost
// entirely in x and each group sweeps along its own narrow band.
constexpr Group WAVE88[] = {
  {.count = 10, .kind = shuttle8("shuttle8.x"), .d = d(0, -1800, -200), .path = randomBeforeCreation(xz(-500, 0, 300), xz(0, 0, -700), xz(-400, 0, 370), xz(400, 0, 380), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 10, .kind = shuttle8("shuttle8.x"), .d = d(0, 1800, 200), .path = randomBeforeCreation(xz(500, 0, 300), xz(0, 0, 700), xz(-400, 0, 170), xz(400, 0, 180), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// Three bands, near z = 370, 220 and 60. The first and third groups both come from the left, but
// the first leaves toward z = -700 and the third toward 700.
constexpr Group WAVE89[] = {
  {.count = 8, .kind = enemy("shuttle4.x"), .d = d(0, -1400, -200), .path = randomBeforeCreation(xz(-500, 0, 300), xz(0, 0, -700), xz(-400, 0, 370), xz(400, 0, 380), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 8, .kind = enemy("shuttle4.x"), .d = d(0, 1400, 200), .path = randomBeforeCreation(xz(500, 0, 300), xz(0, 0, 700), xz(-400, 0, 220), xz(400, 0, 230), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 8, .kind = enemy("shuttle4.x"), .d = d(0, -1400, -200), .path = randomBeforeCreation(xz(-500, 0, 300), xz(0, 0, 700), xz(-400, 0, 60), xz(400, 0, 70), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// Four bands 120 apart, from z = 370 down to 10, alternating plain ships from the left with
// Shuttle8s from the right. The upper three are 2 deep and the lowest is 10, with a path count of
// 12 instead of 20.
constexpr Group WAVE90[] = {
  {.count = 7, .kind = enemy("shuttle4.x"), .d = d(0, -1200, -200), .path = randomBeforeCreation(xz(-500, 0, 300), xz(0, 0, -700), xz(-400, 0, 370), xz(400, 0, 372), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 7, .kind = shuttle8("shuttle8.x"), .d = d(0, 1200, 200), .path = randomBeforeCreation(xz(500, 0, 300), xz(0, 0, 700), xz(-400, 0, 250), xz(400, 0, 252), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 7, .kind = enemy("shuttle4.x"), .d = d(0, -1200, -200), .path = randomBeforeCreation(xz(-500, 0, 300), xz(0, 0, 700), xz(-400, 0, 130), xz(400, 0, 132), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 7, .kind = shuttle8("shuttle8.x"), .d = d(0, 1200, 200), .path = randomBeforeCreation(xz(500, 0, 300), xz(0, 0, 700), xz(-400, 0, 10), xz(400, 0, 20), 12), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// Both lines queue in z, 250 apart, so the last ship's start is shifted by 9 * 250 = 2250. Ships
// with the same K get the same shift on paths 26 and 27, which spaces the two lines alike.
constexpr Group WAVE91[] = {
  {.count = 10, .kind = enemy("shuttle4.x"), .d = d(0, 2250, 250), .path = P(26), .wp0Shift = v(0, 0, D), .placements = placed(WP0)},
  {.count = 10, .kind = enemy("shuttle4.x"), .d = d(0, 2250, 250), .path = P(27), .wp0Shift = v(0, 0, D), .placements = placed(WP0)},
};
// The turrets move inward and toward higher z: the first placement goes from (500, -50) to its
// waypoint at (100, 350), the other from (-500, -50) to (-100, 350).
constexpr Group WAVE92[] = {
  {.count = 30, .kind = shuttle8("shuttle8.x"), .d = d(-200, -4550, -150), .path = P(13), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 2, .kind = gunTurret("gun1post.x", "gun1.mdl", 1), .placements = {wp(v(100, 0, 350), wp0Plus(v(400, 0, -400))), wp(v(-100, 0, 350), wp0Plus(v(-400, 0, -400)))}},
};
// The layout of wave 91 with more ships and wider spacing: 14 steps of 350 put the last pair's
// shift at 4900.
constexpr Group WAVE93[] = {
  {.count = 15, .kind = EAGLE, .d = d(0, 4900, 350), .path = P(26), .wp0Shift = v(0, 0, D), .placements = placed(WP0)},
  {.count = 15, .kind = EAGLE, .d = d(0, 4900, 350), .path = P(27), .wp0Shift = v(0, 0, D), .placements = placed(WP0)},
};
// Each group draws its one path before its first ship.
constexpr Group WAVE95[] = {
  {.count = 8, .kind = enemy("shuttle4.x"), .d = d(0, -2100, -300), .path = randomShared(xz(500, 0, 300), xz(0, 0, -700), xz(-400, 0, 400), xz(400, 0, 350), 20), .wp0Shift = v(D, 0, 0), .placements = placed(wp0Plus(v(0, 0, 200)))},
  {.count = 6, .kind = PIRANIA, .d = d(0, -1000, -200), .path = randomShared(xz(-500, 0, 300), xz(0, 0, -700), xz(-400, 0, 250), xz(400, 0, 200), 15), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// One draw serves the line, so the twenty ships follow the same random route from starts 200
// apart. Drawing per ship, as in wave 85, would scatter them.
constexpr Group WAVE97[] = {
  {.count = 20, .kind = enemy("shuttle4.x"), .d = d(0, 3800, 200), .path = randomShared(xz(500, 0, 300), xz(0, 0, -700), xz(-400, 0, 600), xz(400, 0, -100), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// Both groups use the same limits but draw separately, the Piranias once the Shuttle8s are built
// and with a count of 30 against 20, so they fly a route of their own.
constexpr Group WAVE98[] = {
  {.count = 20, .kind = shuttle8("shuttle8.x"), .d = d(0, 3800, 200), .path = randomShared(xz(500, 0, 300), xz(0, 0, -700), xz(-400, 0, 600), xz(400, 0, -100), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 3, .kind = PIRANIA, .d = d(0, 400, 200), .path = randomShared(xz(500, 0, 300), xz(0, 0, -700), xz(-400, 0, 600), xz(400, 0, -100), 30), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// The two-barrelled turret's model with a single barrel.
constexpr Group WAVE99[] = {
  {.count = 25, .kind = enemy("shuttle4.x"), .d = d(0, 4800, 200), .path = randomShared(xz(500, 0, 300), xz(0, 0, -700), xz(-400, 0, 600), xz(400, 0, -100), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 2, .kind = gunTurret("gun2post.x", "gun2.mdl", 1), .placements = {wp(v(200, 0, 150), wp0Plus(v(400, 0, 300))), wp(v(-200, 0, 150), wp0Plus(v(-400, 0, 300)))}},
};
// The position builds on the waypoints that loading left: 500 in z beyond the first, or (0, 0,
// 500) if there is none.
constexpr Group WAVE100[] = {
  {.count = 1, .kind = CRUISER, .path = OWN_PATH, .placements = placed(wp0Plus(v(0, 0, 500)))},
};

// Waves 94 and 96 have no groups because their update rules create the ships while the wave runs;
// an empty list needs such a rule beside it. The static_assert below compares a count with its D
// range only where the step is not 0, so the field, the turret pairs and the Cruiser are not
// compared.
constexpr WavePlan EPISODE5[] = {
  {81, 45, untilAllEnemiesGone, true, WAVE81},
  {82, 30, untilObstacleFieldGone, false, WAVE82},
  {83, 60, untilAllEnemiesGone, false, WAVE83},
  {84, 60, untilAllEnemiesGone, false, WAVE84},
  {85, 45, untilAllEnemiesGone, false, WAVE85},
  {86, 45, untilAllEnemiesGone, false, WAVE86},
  {87, 45, untilAllEnemiesGone, false, WAVE87},
  {88, 45, untilAllEnemiesGone, false, WAVE88},
  {89, 45, untilAllEnemiesGone, false, WAVE89},
  {90, 45, untilAllEnemiesGone, false, WAVE90},
  {91, 45, untilAllEnemiesGone, false, WAVE91},
  {92, 50, untilAllEnemiesGone, false, WAVE92},
  {93, 50, untilAllEnemiesGone, false, WAVE93},
  {94, 40, streamWave94, false, {}},
  {95, 45, untilAllEnemiesGone, false, WAVE95},
  {96, 40, streamWave96, false, {}},
  {97, 45, untilAllEnemiesGone, false, WAVE97},
  {98, 45, untilAllEnemiesGone, false, WAVE98},
  {99, 45, untilAllEnemiesGone, false, WAVE99},
  {100, 5000, untilEpisodeCleared<5>, false, WAVE100},
};
// clang-format on

static_assert(countsAgree(EPISODE5));

}  // namespace

// Hands out a view of the constant table; nothing is copied, and the caller owns nothing.
std::span<const WavePlan> episode5Plans() { return EPISODE5; }
