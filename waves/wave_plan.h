#pragma once
// A wave as data: its time, its rule and its groups, each group a counted
// loop that builds objects of one kind, placed by formulas of the loop
// counter d, the index k within the group and fresh random draws. One
// interpreter (wave_interpreter.h) builds every wave from these.

#include <array>
#include <span>

#include "waves/ship_spawn.h"
#include "waves/wave_sequencer.h"

// One coordinate: c + a·d + b·k + m·rnd(n) (no draw when n is 0), or the x
// or z of the position the object was just given.
struct Coord {
  enum class Source { FORMULA, ITS_X, ITS_Z };
  float c = 0, a = 0, b = 0, m = 0;
  int n = 0;
  Source source = Source::FORMULA;

  constexpr Coord() = default;
  constexpr Coord(int value) : c(static_cast<float>(value)) {}
  constexpr Coord(float value) : c(value) {}
  constexpr Coord(float c_, float a_, float b_, float m_, int n_, Source s = Source::FORMULA)
      : c(c_), a(a_), b(b_), m(m_), n(n_), source(s) {}

  constexpr bool draws() const { return n != 0; }
  constexpr bool namesThePosition() const { return source != Source::FORMULA; }
};

// The counter, the index and a draw, to write cells as they read:
// -50 - 50 * rnd(20), 1000 - rnd(500), D + 400.
inline constexpr Coord D{0, 1, 0, 0, 0};
inline constexpr Coord K{0, 0, 1, 0, 0};
inline constexpr Coord ITS_X{0, 0, 0, 0, 0, Coord::Source::ITS_X};
inline constexpr Coord ITS_Z{0, 0, 0, 0, 0, Coord::Source::ITS_Z};
constexpr Coord rnd(int n) { return {0, 0, 0, 1, n}; }

// Terms add up; a coordinate holds at most one draw (a table that writes two
// fails to compile).
constexpr Coord operator+(Coord p, Coord q) {
  if (p.draws() && q.draws()) throw "a coordinate draws at most once";
  return {p.c + q.c, p.a + q.a, p.b + q.b, p.draws() ? p.m : q.m, p.draws() ? p.n : q.n};
}
constexpr Coord operator*(float s, Coord p) { return {s * p.c, s * p.a, s * p.b, s * p.m, p.n}; }
constexpr Coord operator*(int s, Coord p) { return static_cast<float>(s) * p; }
constexpr Coord operator-(Coord p) { return -1.0f * p; }
constexpr Coord operator-(Coord p, Coord q) { return p + -q; }

// A vector in the play plane (y is always 0). Its draws come x first unless
// `zFirst`.
struct Spot {
  Coord x{}, z{};
  bool zFirst = false;
  bool given = false;

  constexpr bool draws() const { return x.draws() || z.draws(); }
  constexpr bool namesThePosition() const { return x.namesThePosition() || z.namesThePosition(); }
};
constexpr Spot v(Coord x, int /*y*/, Coord z) { return {x, z, false, true}; }
constexpr Spot zFirst(Spot s) {
  s.zFirst = true;
  return s;
}

// Where an object starts: nowhere written, at a vector, or at its first
// waypoint plus a vector; then, where `sideways`, moved by `alongRight`
// along its turned right axis (drawn once the position is written).
struct Position {
  enum class Base { NONE, ABSOLUTE, FIRST_WAYPOINT };
  Base base = Base::NONE;
  Spot offset{};
  Coord alongRight{};
  bool sideways = false;
};
inline constexpr Position WP0{Position::Base::FIRST_WAYPOINT, {}};
constexpr Position at(Spot s) { return {Position::Base::ABSOLUTE, s}; }
constexpr Position wp0Plus(Spot s) { return {Position::Base::FIRST_WAYPOINT, s}; }
// (x, 0, z) + R × s.
constexpr Position plusRight(Position p, Coord s) {
  p.alongRight = s;
  p.sideways = true;
  return p;
}

// A point of a random path, in the play plane.
struct FieldXZ {
  float x = 0, z = 0;
};
constexpr FieldXZ xz(float x, int /*y*/, float z) { return {x, z}; }

// Where the waypoints come from.
struct Path {
  enum class Form {
    NONE,  // no waypoint, or the kind's own loading gives them
    PRESET,
    RANDOM_PER_SHIP,  // drawn in the path step, after the kind's loading
    RANDOM_PER_SHIP_BEFORE_CREATION,
    RANDOM_SHARED,  // drawn once, before the group's first object
  };
  Form form = Form::NONE;
  int preset = 0;
  FieldXZ start{}, end{}, cornerA{}, cornerB{};
  int count = 0;

  constexpr bool isRandom() const { return form >= Form::RANDOM_PER_SHIP; }
};
inline constexpr Path NO_PATH{};
inline constexpr Path OWN_PATH{};
// Slots 8..27; any other number fails to compile.
constexpr Path P(int n) {
  if (n < 8 || n > 27) throw "no preset path of that number";
  return {Path::Form::PRESET, n, {}, {}, {}, {}, 0};
}
constexpr Path randomPerShip(FieldXZ s, FieldXZ e, FieldXZ a, FieldXZ b, int n) {
  return {Path::Form::RANDOM_PER_SHIP, 0, s, e, a, b, n};
}
constexpr Path randomBeforeCreation(FieldXZ s, FieldXZ e, FieldXZ a, FieldXZ b, int n) {
  return {Path::Form::RANDOM_PER_SHIP_BEFORE_CREATION, 0, s, e, a, b, n};
}
constexpr Path randomShared(FieldXZ s, FieldXZ e, FieldXZ a, FieldXZ b, int n) {
  return {Path::Form::RANDOM_SHARED, 0, s, e, a, b, n};
}

// The classes the waves build; each has one factory (kind_factories.h).
enum class KindId {
  ENEMY,
  PIRANIA,
  EAGLE,
  CLAW,
  SHUTTLE2,
  SHUTTLE3,
  SHUTTLE7,
  SHUTTLE8,
  TRANSPORT,
  GUN_TURRET,
  ROCKET_TURRET,
  LASER_TRAP,
  SWEEPING_LASER_TRAP,
  ASTEROID_FIELD,
  BOSS6,
  BOSS2,
  BOSS3,
  BOSS4,
  CRUISER,
  COUNT
};

// The class and what its loading is given: the mesh for `Enemy::loadModel`
// (kinds with a hull of their own ignore it), the post, model and barrels of
// a turret's `loadTurret`, or the rock mesh of a field.
struct Kind {
  KindId id = KindId::ENEMY;
  const char* name = "shuttle4.x";
  const char* model = nullptr;
  int barrels = 0;
};
constexpr Kind enemy(const char* mesh) { return {KindId::ENEMY, mesh}; }
constexpr Kind shuttle7(const char* mesh) { return {KindId::SHUTTLE7, mesh}; }
constexpr Kind shuttle8(const char* mesh) { return {KindId::SHUTTLE8, mesh}; }
constexpr Kind gunTurret(const char* post, const char* gun, int barrels) {
  return {KindId::GUN_TURRET, post, gun, barrels};
}
constexpr Kind rocketTurret(const char* post, const char* barrel, int n) {
  return {KindId::ROCKET_TURRET, post, barrel, n};
}
constexpr Kind field(const char* rocks) { return {KindId::ASTEROID_FIELD, rocks}; }
inline constexpr Kind PIRANIA{KindId::PIRANIA};
inline constexpr Kind EAGLE{KindId::EAGLE};
inline constexpr Kind CLAW{KindId::CLAW};
inline constexpr Kind SHUTTLE2{KindId::SHUTTLE2};
inline constexpr Kind SHUTTLE3{KindId::SHUTTLE3};
inline constexpr Kind BOSS6{KindId::BOSS6};
inline constexpr Kind BOSS2{KindId::BOSS2};
inline constexpr Kind BOSS3{KindId::BOSS3};
inline constexpr Kind BOSS4{KindId::BOSS4};
inline constexpr Kind CRUISER{KindId::CRUISER};
inline constexpr Kind LASER_TRAP{KindId::LASER_TRAP};
inline constexpr Kind SWEEPING_LASER_TRAP{KindId::SWEEPING_LASER_TRAP};

// The loop counter: first, last and step. A group without one keeps d = 0
// and gives its count.
struct Counter {
  int first = 0, last = 0, step = 0;
  constexpr int count() const { return step == 0 ? 0 : (last - first) / step + 1; }
};
constexpr Counter d(int first, int last, int step) { return {first, last, step}; }

struct Turn {
  bool turned = true;
  double angle = HALF_TURN;
};
inline constexpr Turn NO_TURN{false, 0};
constexpr Turn turn(double angle) { return {true, angle}; }

// One object's waypoint appended by the script, and its position. A group
// with more than one is built in two passes: every object first, then the
// placements from the back of `enemies` (the last created takes the first).
struct Placement {
  Spot waypoint{};  // + wp W
  Position position{};
  constexpr bool given() const { return waypoint.given || position.base != Position::Base::NONE; }
};
inline constexpr int MOST_PLACEMENTS = 4;
constexpr Placement wp(Spot waypoint, Position position) { return {waypoint, position}; }

struct Group {
  int count = 0;  // 0: the counter's
  Kind kind{};
  Counter d{};
  Turn turn{};
  Path path{};
  Spot pathShift{};  // path += V
  Spot wp0Shift{};   // wp0 += V
  std::array<Placement, MOST_PLACEMENTS> placements{};
  Spot wp1Shift{};     // wp1 += V, after the position
  float lifetime = 0;  // 0: the kind's own
  float alpha = -1;    // below 0: the mesh's own
  float rockSpeed = 0;

  constexpr int objects() const { return count != 0 ? count : d.count(); }
  constexpr int placementCount() const {
    int n = 0;
    while (n < MOST_PLACEMENTS && placements[static_cast<size_t>(n)].given()) ++n;
    return n;
  }
};
// The single placement of a group whose objects all start alike.
constexpr std::array<Placement, MOST_PLACEMENTS> placed(Position position, Spot waypoint = {}) {
  return {Placement{waypoint, position}};
}

struct WavePlan {
  int wave = 0;
  float time = 0;
  WaveRule rule = nullptr;
  // The first wave of an episode starts the ready caption after its groups.
  bool ready = false;
  std::span<const Group> groups;
};

// The plan of wave 1..LAST_WAVE, or null while the wave has none yet.
const WavePlan* wavePlan(int wave);
