// Episode 4: shuttle lines with exits, translucent Piranias, mirrored
// formations of every kind, Claws, a Shuttle7 crossing with turrets, a mine
// field, sweeping traps, paired random paths and Boss4 with its escort.

#include "waves/episode_plans.h"
#include "waves/wave_rules.h"

namespace {

// clang-format off
// The exit waypoint's z is drawn once the position is written.
constexpr Group WAVE61[] = {
  {.count = 15, .kind = shuttle8("shuttle8.x"), .d = d(500, 3300, 200), .path = P(23), .wp0Shift = v(D, 0, D), .placements = placed(WP0, v(-1000, 0, rnd(800) - 400))},
};
// D moves the first waypoint alone, from -250 for the first Pirania to -250 - 9 * 150 = -1600 for
// the tenth, and each ship starts there; the rest of the path is common to the line.
constexpr Group WAVE62[] = {
  {.count = 10, .kind = PIRANIA, .d = d(-250, -1600, -150), .path = P(20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0), .alpha = 0.2f},
};
// Each turret starts on the far side of its waypoint.
constexpr Group WAVE63[] = {
  {.count = 25, .kind = shuttle8("shuttle8.x"), .d = d(400, 4000, 150), .path = P(9), .wp0Shift = v(D, 0, D - 300), .placements = placed(WP0)},
  {.count = 2, .kind = gunTurret("gun2post.x", "gun2.mdl", 2), .placements = {wp(v(500, 0, 260), wp0Plus(v(-1000, 0, 0))), wp(v(-500, 0, 260), wp0Plus(v(1000, 0, 0)))}, .lifetime = 30},
};
// pathShift moves the whole path, then wp0Shift adds to the first waypoint alone: the third line's
// lead ship (D = 1500) starts 1500 in x and 200 + 1500 = 1700 in z from path 25's own start. A
// lane offset put in wp0Shift would move only the start.
constexpr Group WAVE64[] = {
  {.count = 10, .kind = enemy("shuttle4.x"), .d = d(0, 1800, 200), .path = P(24), .wp0Shift = v(-D, 0, D), .placements = placed(WP0)},
  {.count = 10, .kind = enemy("shuttle4.x"), .d = d(500, 2300, 200), .path = P(25), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
  {.count = 10, .kind = enemy("shuttle4.x"), .d = d(1500, 3300, 200), .path = P(25), .pathShift = v(0, 0, 200), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
  {.count = 10, .kind = enemy("shuttle4.x"), .d = d(2500, 4300, 200), .path = P(24), .pathShift = v(0, 0, -200), .wp0Shift = v(-D, 0, D), .placements = placed(WP0)},
};
// The start offsets and lanes of wave 64 with half the ships: the first line ends at 800, well
// before the fourth begins at 2500 on the same preset.
constexpr Group WAVE65[] = {
  {.count = 5, .kind = PIRANIA, .d = d(0, 800, 200), .path = P(24), .wp0Shift = v(-D, 0, D), .placements = placed(WP0)},
  {.count = 5, .kind = PIRANIA, .d = d(500, 1300, 200), .path = P(25), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
  {.count = 5, .kind = PIRANIA, .d = d(1500, 2300, 200), .path = P(25), .pathShift = v(0, 0, 200), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
  {.count = 5, .kind = PIRANIA, .d = d(2500, 3300, 200), .path = P(24), .pathShift = v(0, 0, -200), .wp0Shift = v(-D, 0, D), .placements = placed(WP0)},
};
// With fifteen ships the lines overlap: the first on path 24 reaches out to 2800 while the fourth
// already begins at 2500. The 200 shift in z keeps the two on separate lanes.
constexpr Group WAVE66[] = {
  {.count = 15, .kind = EAGLE, .d = d(0, 2800, 200), .path = P(24), .wp0Shift = v(-D, 0, D), .placements = placed(WP0)},
  {.count = 15, .kind = EAGLE, .d = d(500, 3300, 200), .path = P(25), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
  {.count = 15, .kind = EAGLE, .d = d(1500, 4300, 200), .path = P(25), .pathShift = v(0, 0, 200), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
  {.count = 15, .kind = EAGLE, .d = d(2500, 5300, 200), .path = P(24), .pathShift = v(0, 0, -200), .wp0Shift = v(-D, 0, D), .placements = placed(WP0)},
};
// The Claw's loading gives it its one waypoint.
constexpr Group WAVE67[] = {
  {.count = 20, .kind = CLAW, .d = d(700, 7350, 350), .path = OWN_PATH, .placements = placed(at(zFirst(v(rnd(800) - 400, 0, D + rnd(350)))))},
};
// Each turret is placed, then heads across the field on its own z.
constexpr Group WAVE68[] = {
  {.count = 40, .kind = shuttle7("shuttle7.x"), .d = d(500, 6350, 150), .turn = turn(QUARTER_TURN), .path = NO_PATH, .placements = placed(at(v(D, 0, rnd(800) - 400)))},
  {.count = 3, .kind = gunTurret("gun1post.x", "gun1.mdl", 1), .d = d(600, 1200, 300), .placements = placed(at(zFirst(v(D + rnd(150), 0, rnd(600)))), v(-1000, 0, ITS_Z)), .lifetime = 40},
};
// wp1Shift pulls the second waypoints of the outer lines back together. Line two's lead ship is
// shifted by (-750, 250) in x and z, and (500, -500) more makes (-250, -250), the same as line
// one's lead; lines three and four arrive at the mirror image, (250, -250). A new start offset
// needs an opposite change in wp1Shift.
constexpr Group WAVE69[] = {
  {.count = 5, .kind = PIRANIA, .d = d(-250, 150, 100), .path = P(24), .pathShift = v(D, 0, D), .placements = placed(WP0)},
  {.count = 5, .kind = PIRANIA, .d = d(-750, -350, 100), .path = P(24), .pathShift = v(D, 0, D + 1000), .placements = placed(WP0), .wp1Shift = v(500, 0, -500)},
  {.count = 5, .kind = PIRANIA, .d = d(1250, 850, -100), .path = P(25), .pathShift = v(D, 0, 2000 - D), .placements = placed(WP0), .wp1Shift = v(-1000, 0, -1000)},
  {.count = 5, .kind = PIRANIA, .d = d(1750, 1350, -100), .path = P(25), .pathShift = v(D, 0, 3000 - D), .placements = placed(WP0), .wp1Shift = v(-1500, 0, -1500)},
};
// The field goes into `asteroidFields`, not `enemies`, so the group has no path or placement and
// its plan row needs untilObstacleFieldGone.
constexpr Group WAVE70[] = {
  {.count = 1, .kind = field("mine1.x"), .rockSpeed = 450},
};
// The traps share one unshifted path; D moves only their starting positions, 0 to 1250 in x from
// the first waypoint. The Shuttle2s draw z before x, and swapping the draws would change where
// they appear.
constexpr Group WAVE71[] = {
  {.count = 6, .kind = SWEEPING_LASER_TRAP, .d = d(0, 1250, 250), .turn = NO_TURN, .path = P(8), .placements = placed(wp0Plus(v(D, 0, 0)))},
  {.count = 2, .kind = SHUTTLE2, .path = NO_PATH, .placements = placed(at(zFirst(v(rnd(700) - 1000, 0, rnd(1000) - 500))))},
};
// Each group draws its one path before its first ship.
constexpr Group WAVE72[] = {
  {.count = 8, .kind = shuttle8("shuttle8.x"), .d = d(0, -1400, -200), .path = randomShared(xz(-500, 0, 300), xz(0, 0, -700), xz(-400, 0, 400), xz(400, 0, 0), 15), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 8, .kind = shuttle8("shuttle8.x"), .d = d(0, 1400, 200), .path = randomShared(xz(500, 0, 300), xz(0, 0, 700), xz(-400, 0, 400), xz(400, 0, -400), 15), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// The lines trail off opposite sides: D runs negative for the route from x = -500 and positive for
// the one from x = 500.
constexpr Group WAVE73[] = {
  {.count = 6, .kind = PIRANIA, .d = d(0, -1250, -250), .path = randomShared(xz(-500, 0, 300), xz(0, 0, -700), xz(-400, 0, 400), xz(400, 0, 0), 10), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 6, .kind = PIRANIA, .d = d(0, 1250, 250), .path = randomShared(xz(500, 0, 300), xz(0, 0, 700), xz(-400, 0, 400), xz(400, 0, -400), 10), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// Both lines keep wave 73's limits, but each group makes its own draw, so neither route follows
// from the other.
constexpr Group WAVE74[] = {
  {.count = 7, .kind = EAGLE, .d = d(0, -1500, -250), .path = randomShared(xz(-500, 0, 300), xz(0, 0, -700), xz(-400, 0, 400), xz(400, 0, 0), 10), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 7, .kind = EAGLE, .d = d(0, 1500, 250), .path = randomShared(xz(500, 0, 300), xz(0, 0, 700), xz(-400, 0, 400), xz(400, 0, -400), 10), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// Each Claw has its own z band: D steps by 350 and rnd(350) adds less than that, giving 700 to
// 1049 for the first and 1050 to 1399 for the second. Keep step and draw equal, or the bands
// overlap or leave gaps.
constexpr Group WAVE75[] = {
  {.count = 20, .kind = CLAW, .d = d(700, 7350, 350), .path = OWN_PATH, .placements = placed(at(zFirst(v(rnd(800) - 400, 0, D + rnd(350)))))},
};
// D shifts the whole path in z, giving parallel lanes 35 apart. Each ship starts a random 1000 to
// 1950 in x from its first waypoint, in steps of 50, which makes the front ragged.
constexpr Group WAVE76[] = {
  {.count = 15, .kind = shuttle8("shuttle8.x"), .d = d(100, -390, -35), .path = P(14), .pathShift = v(0, 0, D), .placements = placed(wp0Plus(v(1000 + 50 * rnd(20), 0, 0)))},
};
// The lanes of wave 76 with a regular slant: K counts from 0, so the starts run from 1000 to 1000
// + 50 * 14 = 1700 in x from the first waypoint.
constexpr Group WAVE77[] = {
  {.count = 15, .kind = enemy("shuttle4.x"), .d = d(100, -390, -35), .path = P(14), .pathShift = v(0, 0, D), .placements = placed(wp0Plus(v(1000 + 50 * K, 0, 0))), .alpha = 0.2f},
};
// As in wave 69, wp1Shift cancels the gap between the lines: the fourth line's lead is shifted by
// (3500, 2500), and (-3000, -3000) more leaves (500, -500), the mirror of line one's (-500, -500).
// The turrets start at x = 500 and -500, outside their waypoints.
constexpr Group WAVE78[] = {
  {.count = 10, .kind = enemy("shuttle4.x"), .d = d(-500, 400, 100), .path = P(24), .pathShift = v(D, 0, D), .placements = placed(WP0)},
  {.count = 10, .kind = enemy("shuttle4.x"), .d = d(-1500, -600, 100), .path = P(24), .pathShift = v(D, 0, D + 2000), .placements = placed(WP0), .wp1Shift = v(1000, 0, -1000)},
  {.count = 10, .kind = enemy("shuttle4.x"), .d = d(2500, 1600, -100), .path = P(25), .pathShift = v(D, 0, 4000 - D), .placements = placed(WP0), .wp1Shift = v(-2000, 0, -2000)},
  {.count = 10, .kind = enemy("shuttle4.x"), .d = d(3500, 2600, -100), .path = P(25), .pathShift = v(D, 0, 6000 - D), .placements = placed(WP0), .wp1Shift = v(-3000, 0, -3000)},
  {.count = 2, .kind = gunTurret("gun1post.x", "gun1.mdl", 1), .placements = {wp(v(200, 0, 350), wp0Plus(v(300, 0, 0))), wp(v(-200, 0, 350), wp0Plus(v(-300, 0, 0)))}},
};
// The starts lie on a diagonal, from (300, 200) to (4500, 4400) in x and z off the path's first
// waypoint.
constexpr Group WAVE79[] = {
  {.count = 15, .kind = EAGLE, .d = d(300, 4500, 300), .path = P(8), .wp0Shift = v(D, 0, D - 100), .placements = placed(WP0)},
};
// The escort first, so that the boss is the last of `enemies`.
constexpr Group WAVE80[] = {
  {.count = 2, .kind = gunTurret("gun2post.x", "gun2.mdl", 2), .placements = {wp(v(200, 0, -260), wp0Plus(v(0, 0, -150))), wp(v(-300, 0, -260), wp0Plus(v(0, 0, -150)))}},
  {.count = 1, .kind = BOSS4, .path = OWN_PATH, .placements = placed(wp0Plus(v(0, 0, 500)))},
};

// A row holds the wave number, the time limit, the update rule, whether the ready caption shows,
// and the groups in building order. Only the episode's first wave shows the caption. A group's
// count and its D range have to change together, or the static_assert below fails.
constexpr WavePlan EPISODE4[] = {
  {61, 45, untilAllEnemiesGone, true, WAVE61},
  {62, 45, untilAllEnemiesGone, false, WAVE62},
  {63, 30, untilAllEnemiesGone, false, WAVE63},
  {64, 30, untilAllEnemiesGone, false, WAVE64},
  {65, 45, untilAllEnemiesGone, false, WAVE65},
  {66, 45, untilAllEnemiesGone, false, WAVE66},
  {67, 40, untilAllEnemiesGone, false, WAVE67},
  {68, 40, untilAllEnemiesGone, false, WAVE68},
  {69, 45, untilAllEnemiesGone, false, WAVE69},
  {70, 30, untilObstacleFieldGone, false, WAVE70},
  {71, 145, untilAllEnemiesGone, false, WAVE71},
  {72, 45, untilAllEnemiesGone, false, WAVE72},
  {73, 45, untilAllEnemiesGone, false, WAVE73},
  {74, 45, untilAllEnemiesGone, false, WAVE74},
  {75, 40, untilAllEnemiesGone, false, WAVE75},
  {76, 30, untilAllEnemiesGone, false, WAVE76},
  {77, 30, untilAllEnemiesGone, false, WAVE77},
  {78, 45, untilAllEnemiesGone, false, WAVE78},
  {79, 35, untilAllEnemiesGone, false, WAVE79},
  {80, 5000, untilEpisodeCleared<4>, false, WAVE80},
};
// clang-format on

static_assert(countsAgree(EPISODE4));

}  // namespace

// The span views an array with static storage, so it stays valid for the whole run.
std::span<const WavePlan> episode4Plans() { return EPISODE4; }
