// Episode 3: a stream, shared random paths, turret columns creeping down the
// field, laser traps, an asteroid field, an empty wave, a stream beside
// turrets, mirrored formations and Boss3.

#include "waves/episode_plans.h"
#include "waves/stream_rules.h"
#include "waves/wave_rules.h"

namespace {

// clang-format off
// Each group draws its one path before its first ship, the second only once
// the first group is complete.
constexpr Group WAVE42[] = {
  {.count = 8, .kind = shuttle8("shuttle8.x"), .d = d(0, -2100, -300), .path = randomShared(xz(500, 0, 300), xz(0, 0, -700), xz(-400, 0, 400), xz(400, 0, 350), 20), .wp0Shift = v(D, 0, 0), .placements = placed(wp0Plus(v(0, 0, 200)))},
  {.count = 6, .kind = PIRANIA, .d = d(0, -1000, -200), .path = randomShared(xz(-500, 0, 300), xz(0, 0, -700), xz(-400, 0, 250), xz(400, 0, 200), 15), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// Two columns of turrets, not turned, outliving the wave's own time.
constexpr Group WAVE44[] = {
  {.count = 4, .kind = rocketTurret("turel1post.x", "turel1.x", 1), .d = d(450, 1500, 350), .turn = NO_TURN, .placements = placed(at(v(230, 0, D)), v(200, 0, -10000)), .lifetime = 70},
  {.count = 4, .kind = gunTurret("gun1post.x", "gun1.mdl", 1), .d = d(450, 1500, 350), .turn = NO_TURN, .placements = placed(at(v(-260, 0, D)), v(-200, 0, -10000)), .lifetime = 70},
};
// The traps keep their own lifetime.
constexpr Group WAVE45[] = {
  {.count = 6, .kind = LASER_TRAP, .d = d(100, 1100, 200), .turn = NO_TURN, .path = P(8), .placements = placed(wp0Plus(v(0, 0, D)))},
  {.count = 15, .kind = enemy("shuttle4.x"), .d = d(-200, -2300, -150), .path = P(13), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// The second group's turrets share x -330 as their target but arrive from two sides. One starts at
// (-330, 0, 450) and comes down in z, the other at (-580, 0, 150) and comes in along x.
constexpr Group WAVE46[] = {
  {.count = 15, .kind = enemy("shuttle4.x"), .d = d(-250, -2350, -150), .path = P(20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 2, .kind = gunTurret("gun2post.x", "gun2.mdl", 2), .placements = {wp(v(-330, 0, 300), wp0Plus(v(0, 0, 150))), wp(v(-330, 0, 150), wp0Plus(v(-250, 0, 0)))}},
};
// The exit waypoint's z is drawn once the position is written.
constexpr Group WAVE47[] = {
  {.count = 10, .kind = PIRANIA, .d = d(0, 1800, 200), .path = P(23), .wp0Shift = v(D, 0, D), .placements = placed(WP0, v(-1000, 0, rnd(800) - 400)), .lifetime = 65},
};
// placed takes the start first and the waypoint second, the reverse of wp. The turret's waypoint
// is (0, 0, 200), and its start, 350 beyond, is (0, 0, 550).
constexpr Group WAVE48[] = {
  {.count = 10, .kind = EAGLE, .d = d(200, 3800, 400), .path = P(11), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
  {.count = 1, .kind = gunTurret("gun1post.x", "gun1.mdl", 1), .placements = placed(wp0Plus(v(0, 0, 350)), v(0, 0, 200))},
};
// The two traps name the same path and leave their own waypoint empty, so only the start tells
// them apart: z 550 for one, -450 for the other. Unlike the traps of WAVE45, they are given a
// lifetime, 50. The Eagles fill 200 to 3800 by 400, nine steps for ten ships.
constexpr Group WAVE49[] = {
  {.count = 2, .kind = LASER_TRAP, .turn = NO_TURN, .path = P(9), .placements = {wp({}, at(v(0, 0, 550))), wp({}, at(v(0, 0, -450)))}, .lifetime = 50},
  {.count = 10, .kind = EAGLE, .d = d(200, 3800, 400), .path = P(8), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
};
// One entry for the whole field, with rockSpeed between the 400 of episode 1's asteroids and the
// 500 of episode 2's mines.
constexpr Group WAVE50[] = {
  {.count = 1, .kind = field("asteroid.x"), .rockSpeed = 450},
};
// The trap pair of WAVE49, followed by Shuttle2s on both sides. The sides are uneven, two on
// negative x and three on positive x, with the same 400-wide bands mirrored: a draw of 100 gives
// -900 or 900.
constexpr Group WAVE51[] = {
  {.count = 2, .kind = LASER_TRAP, .turn = NO_TURN, .path = P(9), .placements = {wp({}, at(v(0, 0, 550))), wp({}, at(v(0, 0, -450)))}, .lifetime = 50},
  {.count = 2, .kind = SHUTTLE2, .path = NO_PATH, .placements = placed(at(zFirst(v(rnd(400) - 1000, 0, rnd(1000) - 500))))},
  {.count = 3, .kind = SHUTTLE2, .path = NO_PATH, .placements = placed(at(zFirst(v(1000 - rnd(400), 0, rnd(1000) - 500))))},
};
// All 15 ships follow one random path, drawn for the group, and are set apart only by the x shift.
// The turret's waypoint is the origin, so its start at wp0 plus 450 is simply z 450.
constexpr Group WAVE52[] = {
  {.count = 15, .kind = shuttle8("shuttle8.x"), .d = d(0, -2800, -200), .path = randomShared(xz(-500, 0, 300), xz(0, 0, -700), xz(-400, 0, 400), xz(400, 0, 0), 20), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 1, .kind = rocketTurret("turel1post.x", "turel1.x", 1), .placements = placed(wp0Plus(v(0, 0, 450)), v(0, 0, 0))},
};
// The Piranias share one random path. The turrets close in from opposite sides at z 200: one moves
// from x 500 to 200, the other from x -500 to -200.
constexpr Group WAVE53[] = {
  {.count = 10, .kind = PIRANIA, .d = d(0, -1800, -200), .path = randomShared(xz(-500, 0, 300), xz(0, 0, -700), xz(-400, 0, 400), xz(400, 0, 0), 10), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
  {.count = 2, .kind = gunTurret("gun1post.x", "gun1.mdl", 1), .placements = {wp(v(200, 0, 200), wp0Plus(v(300, 0, 0))), wp(v(-200, 0, 200), wp0Plus(v(-300, 0, 0)))}},
};
// One shared path again, but with a positive range: 0 to 2200 by 200 is 11 steps, so 12 ships,
// spaced along x only.
constexpr Group WAVE55[] = {
  {.count = 12, .kind = EAGLE, .d = d(0, 2200, 200), .path = randomShared(xz(500, 0, 300), xz(0, 0, -700), xz(-400, 0, 400), xz(400, 0, -400), 40), .wp0Shift = v(D, 0, 0), .placements = placed(WP0)},
};
// Beside the Eagle stream: each turret draws z, then x, and heads straight
// down the field from where it stands.
constexpr Group WAVE56[] = {
  {.count = 3, .kind = gunTurret("gun2post.x", "gun2.mdl", 2), .d = d(0, 600, 300), .placements = placed(at(zFirst(v(rnd(700) - 350, 0, rnd(150) + D + 400))), v(ITS_X, 0, -1000)), .lifetime = 70},
};
// Both groups use path 18, moved 200 to either side, so the two formations fly 400 apart in x.
// Their ranges and waypoint shifts are the same, which keeps the ships paired; change them
// together.
constexpr Group WAVE57[] = {
  {.count = 10, .kind = enemy("shuttle4.x"), .d = d(0, 1350, 150), .path = P(18), .pathShift = v(200, 0, 100), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
  {.count = 10, .kind = shuttle8("shuttle8.x"), .d = d(0, 1350, 150), .path = P(18), .pathShift = v(-200, 0, 100), .wp0Shift = v(D, 0, D), .placements = placed(WP0)},
};
// One path number, each kind's own path of it.
constexpr Group WAVE58[] = {
  {.count = 10, .kind = enemy("shuttle4.x"), .d = d(200, 2900, 300), .path = P(21), .wp0Shift = v(0, 0, D), .placements = placed(WP0)},
  {.count = 5, .kind = PIRANIA, .d = d(0, -2000, -500), .path = P(21), .wp0Shift = v(0, 0, D), .placements = placed(WP0)},
};
// The longest column of the episode: 19 steps of -300 reach -5700, so 20 ships, spaced in z only.
// The turrets enter from x 500 and -500 and stop being offset at 200 and -200, all at z 300.
constexpr Group WAVE59[] = {
  {.count = 20, .kind = enemy("shuttle4.x"), .d = d(0, -5700, -300), .path = P(22), .wp0Shift = v(0, 0, D), .placements = placed(WP0)},
  {.count = 2, .kind = gunTurret("gun1post.x", "gun1.mdl", 1), .placements = {wp(v(200, 0, 300), wp0Plus(v(300, 0, 0))), wp(v(-200, 0, 300), wp0Plus(v(-300, 0, 0)))}},
};
// Placed like the other bosses, on its own path and 500 beyond its first waypoint in z.
constexpr Group WAVE60[] = {
  {.count = 1, .kind = BOSS3, .path = OWN_PATH, .placements = placed(wp0Plus(v(0, 0, 500)))},
};

// Rows run from 41 to 60, with the true flag on the first only. Rows 41 and 43 have a stream rule
// and no groups, while row 56 combines a stream rule with turrets from WAVE56. Row 54 is empty yet
// keeps the ordinary enemy rule, so it places no ships of its own. Row 50 needs the obstacle rule
// for its field, and row 60 the end rule of episode 3.
constexpr WavePlan EPISODE3[] = {
  {41, 35, streamWave41, true, {}},
  {42, 45, untilAllEnemiesGone, false, WAVE42},
  {43, 35, streamWave43, false, {}},
  {44, 55, untilAllEnemiesGone, false, WAVE44},
  {45, 40, untilAllEnemiesGone, false, WAVE45},
  {46, 10000, untilAllEnemiesGone, false, WAVE46},
  {47, 65, untilAllEnemiesGone, false, WAVE47},
  {48, 5000, untilAllEnemiesGone, false, WAVE48},
  {49, 25, untilAllEnemiesGone, false, WAVE49},
  {50, 30, untilObstacleFieldGone, false, WAVE50},
  {51, 25, untilAllEnemiesGone, false, WAVE51},
  {52, 45, untilAllEnemiesGone, false, WAVE52},
  {53, 45, untilAllEnemiesGone, false, WAVE53},
  {54, 40, untilAllEnemiesGone, false, {}},
  {55, 45, untilAllEnemiesGone, false, WAVE55},
  {56, 35, streamWave56, false, WAVE56},
  {57, 50, untilAllEnemiesGone, false, WAVE57},
  {58, 40, untilAllEnemiesGone, false, WAVE58},
  {59, 40, untilAllEnemiesGone, false, WAVE59},
  {60, 5000, untilEpisodeCleared<3>, false, WAVE60},
};
// clang-format on

static_assert(countsAgree(EPISODE3));

}  // namespace

// The span only points at the static table; it stays valid for the whole run and copying it copies
// no plans.
std::span<const WavePlan> episode3Plans() { return EPISODE3; }
