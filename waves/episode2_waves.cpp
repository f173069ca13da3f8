// Episode 2: Shuttle8 formations, Shuttle3s circling the player, an Eagle
// stream across the field, forty Shuttle7 with gun turrets, rocket turrets,
// two-barrelled turrets, a mine field, mirrored formations and Boss2.

#include "waves/episode_plans.h"
#include "waves/stream_rules.h"
#include "waves/wave_rules.h"

namespace {

// clang-format off
constexpr Group WAVE21[] = {
  {.count = 20, .kind = shuttle8("shuttle8.x"), .d = d(-800, -3650, -150), .path = P(13), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// 100 to -300 by -40 is ten steps, so eleven ships. A draw of 4 moves a ship to -100 - 200 = -300
// sideways.
constexpr Group WAVE22[] = {
  {.count = 11, .kind = PIRANIA, .d = d(100, -300, -40), .path = P(14), .pathShift = v(0, 0, D), .placements = placed(wp0Plus(v(-100 - 50 * rnd(20), 0, 0)))},
};
// The mirrored bands of WAVE12 with four ships a side: x comes from rnd(500) - 1000 on one and
// 1000 - rnd(500) on the other.
constexpr Group WAVE24[] = {
  {.count = 4, .kind = SHUTTLE2, .path = NO_PATH, .placements = placed(at(zFirst(v(rnd(500) - 1000, 0, rnd(1000) - 500))))},
  {.count = 4, .kind = SHUTTLE2, .path = NO_PATH, .placements = placed(at(zFirst(v(1000 - rnd(500), 0, rnd(1000) - 500))))},
};
// With no path and no range, the ships differ only by their draws. All take x from the same band
// on the negative side.
constexpr Group WAVE25[] = {
  {.count = 5, .kind = SHUTTLE3, .path = NO_PATH, .placements = placed(at(zFirst(v(rnd(500) - 1000, 0, rnd(1000) - 500))))},
};
// The Shuttle7s first; then each turret draws z, then x, and heads straight
// down the field from where it stands.
constexpr Group WAVE26[] = {
  {.count = 40, .kind = shuttle7("shuttle7.x"), .d = d(700, 8500, 200), .path = NO_PATH, .placements = placed(at(v(rnd(800) - 400, 0, D)))},
  {.count = 3, .kind = gunTurret("gun1post.x", "gun1.mdl", 1), .d = d(0, 1000, 500), .placements = placed(at(zFirst(v(rnd(700) - 350, 0, rnd(300) + D + 400))), v(ITS_X, 0, -1000)), .lifetime = 70},
};
// Twelve steps of 140 make 1680, hence 13 ships; the extra 200 is on x alone.
constexpr Group WAVE27[] = {
  {.count = 13, .kind = PIRANIA, .d = d(0, 1680, 140), .path = P(11), .wp0Shift = v(D + 200, 0, D), .placements = placed(WP0)},
};
// With D at 100, the first ship's shift is (100, 0, 200). The Shuttle3s have no range and are
// spread by their random places alone.
constexpr Group WAVE28[] = {
  {.count = 15, .kind = enemy("shuttle4.x"), .d = d(100, 2200, 150), .path = P(10), .wp0Shift = v(D, 0, D + 100), .placements = placed(WP0)},
  {.count = 3, .kind = SHUTTLE3, .path = NO_PATH, .placements = placed(at(zFirst(v(rnd(500) - 1000, 0, rnd(1000) - 500))))},
};
// The four placements match count, one per turret. Their waypoints share z 250 and each starts 250
// beyond, at z 500, so the row arrives level with x at -300, -100, 50 and 200.
constexpr Group WAVE29[] = {
  {.count = 4, .kind = rocketTurret("turel1post.x", "turel1.x", 1), .placements = {wp(v(-300, 0, 250), wp0Plus(v(0, 0, 250))), wp(v(-100, 0, 250), wp0Plus(v(0, 0, 250))), wp(v(50, 0, 250), wp0Plus(v(0, 0, 250))), wp(v(200, 0, 250), wp0Plus(v(0, 0, 250)))}},
};
// Here the Shuttle2 bands are 400 wide instead of 500. The Piranias have no base offset, so a draw
// of 0 leaves a ship exactly on its path's first waypoint.
constexpr Group WAVE30[] = {
  {.count = 2, .kind = SHUTTLE2, .path = NO_PATH, .placements = placed(at(zFirst(v(rnd(400) - 1000, 0, rnd(1000) - 500))))},
  {.count = 2, .kind = SHUTTLE2, .path = NO_PATH, .placements = placed(at(zFirst(v(1000 - rnd(400), 0, rnd(1000) - 500))))},
  {.count = 8, .kind = PIRANIA, .d = d(100, -250, -50), .path = P(13), .pathShift = v(0, 0, D), .placements = placed(wp0Plus(v(-50 * rnd(20), 0, 0)))},
};
// The two turrets arrive from different directions: one starts at (200, 0, 550) and comes down in
// z, the other starts at (500, 0, 50) and comes in along x.
constexpr Group WAVE31[] = {
  {.count = 2, .kind = gunTurret("gun2post.x", "gun2.mdl", 2), .placements = {wp(v(200, 0, 200), wp0Plus(v(0, 0, 350))), wp(v(200, 0, 50), wp0Plus(v(300, 0, 0)))}},
  {.count = 4, .kind = SHUTTLE3, .path = NO_PATH, .placements = placed(at(zFirst(v(rnd(700) - 1000, 0, rnd(1000) - 500))))},
};
// Wide gaps for a small squad: nine steps of 400 make 3600, so ten ships.
constexpr Group WAVE32[] = {
  {.count = 10, .kind = shuttle8("shuttle8.x"), .d = d(0, 3600, 400), .path = P(19), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
};
// Twin squads that differ only in path, 16 and 17. Keep their ranges equal, or the pairs no longer
// match.
constexpr Group WAVE33[] = {
  {.count = 5, .kind = PIRANIA, .d = d(100, 900, 200), .path = P(16), .wp0Shift = v(0, 0, D), .placements = placed(WP0)},
  {.count = 5, .kind = PIRANIA, .d = d(100, 900, 200), .path = P(17), .wp0Shift = v(0, 0, D), .placements = placed(WP0)},
};
// The Claws take no preset path and have x centred on 0 by rnd(800) - 400. The Shuttle3s use the
// positive side, unlike those of WAVE25.
constexpr Group WAVE34[] = {
  {.count = 15, .kind = CLAW, .d = d(700, 5600, 350), .path = OWN_PATH, .placements = placed(at(zFirst(v(rnd(800) - 400, 0, D + rnd(350)))))},
  {.count = 2, .kind = SHUTTLE3, .path = NO_PATH, .placements = placed(at(zFirst(v(1000 - rnd(400), 0, rnd(1000) - 500))))},
};
// A single entry for the whole mine field, which is built like the asteroid fields but with a
// higher rockSpeed of 500.
constexpr Group WAVE35[] = {
  {.count = 1, .kind = field("mine1.x"), .rockSpeed = 500},
};
// The exit waypoint's z is drawn once the position is written.
constexpr Group WAVE36[] = {
  {.count = 20, .kind = EAGLE, .d = d(0, 5700, 300), .path = P(23), .wp0Shift = v(D, 0, D), .placements = placed(WP0, v(-1000, 0, rnd(800) - 400)), .lifetime = 60},
};
// Another pair of twin squads, on paths 26 and 27: five steps of 350 make 1750, so six ships in
// each.
constexpr Group WAVE37[] = {
  {.count = 6, .kind = PIRANIA, .d = d(0, 1750, 350), .path = P(26), .wp0Shift = v(0, 0, D), .placements = placed(WP0)},
  {.count = 6, .kind = PIRANIA, .d = d(0, 1750, 350), .path = P(27), .wp0Shift = v(0, 0, D), .placements = placed(WP0)},
};
// x and z shift in opposite directions: the first ship, with D at 300, gets (-300, 0, 0), the
// last, with D at 2200, gets (-2200, 0, 1900).
constexpr Group WAVE38[] = {
  {.count = 20, .kind = enemy("shuttle4.x"), .d = d(300, 2200, 100), .path = P(15), .wp0Shift = v(-D, 0, D - 300), .placements = placed(WP0)},
};
// The twin paths of WAVE33 again, this time with a different kind of ship on each. Equal ranges
// keep the two sides in step.
constexpr Group WAVE39[] = {
  {.count = 12, .kind = shuttle8("shuttle8.x"), .d = d(100, 1200, 100), .path = P(16), .wp0Shift = v(0, 0, D), .placements = placed(WP0)},
  {.count = 12, .kind = enemy("shuttle4.x"), .d = d(100, 1200, 100), .path = P(17), .wp0Shift = v(0, 0, D), .placements = placed(WP0)},
};
// The boss brings its own path, and its start is 500 beyond that path's first waypoint in z.
constexpr Group WAVE40[] = {
  {.count = 1, .kind = BOSS2, .path = OWN_PATH, .placements = placed(wp0Plus(v(0, 0, 500)))},
};

// Rows continue the numbering of episode 1, from 21 to 40, and only the first has the true flag.
// Row 23 has no groups and names a stream rule instead. Row 35 must keep the obstacle rule because
// its one group is a field, and row 40 ends on the rule for episode 2.
constexpr WavePlan EPISODE2[] = {
  {21, 50, untilAllEnemiesGone, true, WAVE21},
  {22, 40, untilAllEnemiesGone, false, WAVE22},
  {23, 35, streamWave23, false, {}},
  {24, 100, untilAllEnemiesGone, false, WAVE24},
  {25, 30, untilAllEnemiesGone, false, WAVE25},
  {26, 60, untilAllEnemiesGone, false, WAVE26},
  {27, 25, untilAllEnemiesGone, false, WAVE27},
  {28, 30, untilAllEnemiesGone, false, WAVE28},
  {29, 5000, untilAllEnemiesGone, false, WAVE29},
  {30, 600, untilAllEnemiesGone, false, WAVE30},
  {31, 5000, untilAllEnemiesGone, false, WAVE31},
  {32, 30, untilAllEnemiesGone, false, WAVE32},
  {33, 30, untilAllEnemiesGone, false, WAVE33},
  {34, 40, untilAllEnemiesGone, false, WAVE34},
  {35, 30, untilObstacleFieldGone, false, WAVE35},
  {36, 60, untilAllEnemiesGone, false, WAVE36},
  {37, 60, untilAllEnemiesGone, false, WAVE37},
  {38, 40, untilAllEnemiesGone, false, WAVE38},
  {39, 50, untilAllEnemiesGone, false, WAVE39},
  {40, 5000, untilEpisodeCleared<2>, false, WAVE40},
};
// clang-format on

static_assert(countsAgree(EPISODE2));

}  // namespace

// A view of a table with static storage: valid throughout the run, with nothing for the caller to
// free.
std::span<const WavePlan> episode2Plans() { return EPISODE2; }
