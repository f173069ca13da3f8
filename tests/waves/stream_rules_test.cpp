// The stream rules over a whole wave with a fixed seed: when ships come,
// what they are, where they start and where they head; and the first ship of
// each stream foretold by replaying the generator in the rule's order.

#include "waves/stream_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <typeinfo>
#include <vector>

#include "engine/random.h"
#include "engine/utilities.h"
#include "game/eagle.h"
#include "game/game_timers.h"
#include "game/shuttle8.h"
#include "tests/game/world_fixture.h"
#include "waves/wave_rules.h"
#include "waves/wave_scripts.h"

namespace world_test {
namespace {

// Seeds the generator twice, once before the wave is played and once before its first ship is
// replayed. Both must start from the same state for the comparison to mean anything.
constexpr unsigned SEED = 4711;

// The three ways a ship is placed. The choice decides which draws are made and in which order, and
// which checks apply.
enum class Entry { DownTheField, AcrossFromASide, FromAnEdge };

// Describes one stream wave completely enough to check the rule from outside and to repeat its
// draws. In an open frame a ship comes when randomInt(0, oneIn) gives 1, so on average once in
// oneIn chances.
struct StreamCase {
  int wave;
  float time;  // the wave's time limit
  // A pointer, because the test has to read the running state of the game's timer in each frame.
  const Timer* tick;
  int oneIn;
  // Ships come only while the time left lies strictly between these.
  float closesAt, opensBelow;
  const std::type_info* kind;
  // This can differ from the name passed to loadModel: the eagles are loaded with "shuttle4.x" and
  // still show "eagle.x".
  const char* hull;  // the mesh the kind loads
  std::function<void()> loadLikeTheRule;
  Entry entry;
  int columns;  // of DownTheField
  bool noseAlongTheWay;
};

// GoogleTest finds this function by its name and argument type and prints the wave number instead
// of the raw bytes of the case.
void PrintTo(const StreamCase& c, std::ostream* out) { *out << "wave " << c.wave; }

// What a ship's placement draws give, in the order the rule draws them.
struct Placement {
  Vec3 position, waypoint;
  double turn;
};

// Makes the draws of a placement in the rule's order and works out the start, the waypoint and the
// turn from them. Swapping two draws would hand each number to the wrong quantity.
Placement drawPlacement(const StreamCase& c) {
  if (c.entry == Entry::DownTheField) {
    // The upper bound is not drawn, so 25 columns give x from -250 to 230 and 35 columns -350 to
    // 330, in steps of 20.
    const Vec3 p(static_cast<float>(20 * randomInt(0, c.columns) - 10 * c.columns), 0, 700);
    return {p, p + Vec3(0, 0, -10000), 3.14};
  }
  if (c.entry == Entry::AcrossFromASide) {
    // The side is drawn before the row. The rows run from z = -250 to 230.
    const bool fromRight = randomInt(0, 2) == 1;
    const Vec3 p(fromRight ? 450.0f : -450.0f, 0, static_cast<float>(20 * randomInt(0, 25) - 250));
    return {p, p + Vec3(fromRight ? -100000.0f : 100000.0f, 0, 0), fromRight ? 1.57 : -1.57};
  }
  // The edge is drawn first, then the place along it, from -400 to 399. Both tables below are
  // indexed by the edge, so their entries must stay in the same order.
  const int edge = randomInt(0, 4);
  const float r = static_cast<float>(randomInt(0, 800) - 400);
  const Vec3 starts[] = {Vec3(600, 0, r), Vec3(-600, 0, r), Vec3(r, 0, 600), Vec3(r, 0, -600)};
  const Vec3 travel[] = {Vec3(-1200, 0, 0), Vec3(1200, 0, 0), Vec3(0, 0, -1200), Vec3(0, 0, 1200)};
  return {starts[edge], starts[edge] + travel[edge], 3.14};
}

// The start of a ship read back as a placement: which side or edge.
int sideOf(const Vec3& p) {
  // The comparisons can be exact because the starts are set to 600 as constants, and the place
  // along an edge never gets that far. The numbers match the order of the tables in drawPlacement.
  if (p.x == 600) return 0;
  if (p.x == -600) return 1;
  if (p.z == 600) return 2;
  if (p.z == -600) return 3;
  return p.x > 0 ? 0 : 1;
}

// With a tolerance of 0 this demands equal coordinates, which is how positions and waypoints are
// compared.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The nose a turn about the up axis gives a ship that started along +z.
Vec3 noseAfter(double turn) { return Vec3(static_cast<float>(-std::sin(turn)), 0, static_cast<float>(std::cos(turn))); }

// The script receives nothing but the sequencer, so the time limit of the case reaches it through
// this variable. It must be set before setWave runs the script.
float streamWaveTime = 0;
// Stands in for the wave's own script and creates no ships, so every enemy found during the wave
// comes from the rule under test.
void streamWave(WaveSequencer& sequencer) {
  sequencer.setUpdateRule(ruleForWave(sequencer.wave));
  sequencer.timeLeft = streamWaveTime;
}

// Limits of 1e9 and -1e9 mean that a case has no limit on that side. Wave 41 opens only below 33
// s, so its first 2 s stay empty.
const StreamCase CASES[] = {
    {14, 35, &tenthSecondTick, 7, 3, 1e9f, &typeid(Enemy), "shuttle5.x",
     [] { Enemy().loadModel("shuttle5.x"); }, Entry::DownTheField, 35, false},
    {23, 35, &fireTick, 15, 3, 1e9f, &typeid(Eagle), "eagle.x", [] { Eagle().loadModel("shuttle4.x"); },
     Entry::AcrossFromASide, 0, false},
    {41, 35, &fireTick, 12, 3, 33, &typeid(Enemy), "shuttle5.x", [] { Enemy().loadModel("shuttle5.x"); },
     Entry::DownTheField, 25, false},
    {43, 35, &fireTick, 15, 3, 1e9f, &typeid(Enemy), "shuttle4.x", [] { Enemy().loadModel("shuttle4.x"); },
     Entry::AcrossFromASide, 0, false},
    {56, 35, &fireTick, 14, 3, 1e9f, &typeid(Eagle), "eagle.x", [] { Eagle().loadModel("shuttle4.x"); },
     Entry::DownTheField, 25, false},
    {94, 40, &fireTick, 7, -1e9f, 1e9f, &typeid(Shuttle8), "shuttle8.x", [] { Shuttle8().loadModel("shuttle8.x"); },
     Entry::FromAnEdge, 0, false},
    {96, 40, &fireTick, 8, -1e9f, 1e9f, &typeid(Eagle), "eagle.x", [] { Eagle().loadModel("shuttle4.x"); },
     Entry::FromAnEdge, 0, true},
};

class StreamRulesTest : public WorldTest, public ::testing::WithParamInterface<StreamCase> {
 protected:
  // The test replaces an entry of the shared script table, which would otherwise stay replaced for
  // the tests that follow.
  void TearDown() override {
    restoreWaveScripts();
    WorldTest::TearDown();
  }
};

TEST_P(StreamRulesTest, AWholeWaveOfShips) {
  const StreamCase& c = GetParam();
  streamWaveTime = c.time;
  waveScripts[static_cast<size_t>(c.wave - 1)] = streamWave;
  // The replay expects the rule's first chance to be the first draw after this seed, so nothing
  // that draws may be added in between.
  seedRandom(SEED);
  waveSequencer.setWave(c.wave);

  struct Arrival {
    Enemy* ship;
    int chance;  // counted from 1 over the frames in which a ship could come
    float timeLeft;
  };
  std::vector<Arrival> arrivals;
  int chances = 0;
  while (waveSequencer.wave == c.wave) {
    tickGameTimers(STEP);
    // Read after the timers have moved and before the rule runs, so the test sees the tick in the
    // same state as the rule does.
    const bool restarted = justRestarted(*c.tick);
    const size_t before = enemies.size();
    waveSequencer.tick(STEP);
    // The next wave's script builds its own ships.
    if (waveSequencer.wave != c.wave) break;
    ASSERT_LE(enemies.size(), before + 1) << "more than one ship in a frame";
    const float left = waveSequencer.timeLeft;
    const bool open = restarted && left > c.closesAt && left < c.opensBelow;
    // Counts open frames whether or not a ship comes, since each of them costs the rule one draw.
    chances += open;
    if (enemies.size() > before) {
      ASSERT_TRUE(open) << "a ship at " << left << " s left, tick restarted " << restarted;
      arrivals.push_back({enemies.back(), chances, left});
    }
  }
  ASSERT_FALSE(arrivals.empty());
  // For wave 41 this is 33 - 3 = 30 s, for wave 94 the full 40 s. Divided by the timer's period it
  // limits the number of chances, with one more allowed for a restart at the edge of the span.
  const float openSeconds = std::min(c.time, c.opensBelow) - std::max(0.0f, c.closesAt);
  EXPECT_LE(chances, openSeconds / c.tick->period + 1);

  std::set<int> sides;
  for (const Arrival& a : arrivals) {
    Enemy& ship = *a.ship;
    EXPECT_EQ(typeid(ship), *c.kind);
    EXPECT_TRUE(ship.alive && ship.visible);
    ASSERT_FALSE(ship.meshes.empty());
    EXPECT_EQ(ship.meshes[0].name, c.hull);
    ASSERT_EQ(ship.waypoints.size(), 1u);
    const Vec3 p = ship.frame.position, way = ship.waypoints[0] - p;
    EXPECT_EQ(p.y, 0);
    if (c.entry == Entry::DownTheField) {
      // Undoes the shift to the left, so valid starts become multiples of 20 from 0: with 25
      // columns, x = 230 becomes 480.
      const int column = static_cast<int>(p.x) + 10 * c.columns;
      EXPECT_TRUE(column >= 0 && column < 20 * c.columns && column % 20 == 0) << p.x;
      EXPECT_EQ(p.z, 700);
      expectNear(way, Vec3(0, 0, -10000), 0, "waypoint");
      expectNear(ship.frame.forward, noseAfter(3.14), 1e-5f, "nose");
    } else if (c.entry == Entry::AcrossFromASide) {
      const bool fromRight = p.x == 450;
      EXPECT_TRUE(fromRight || p.x == -450) << p.x;
      const int row = static_cast<int>(p.z) + 250;
      EXPECT_TRUE(row >= 0 && row < 500 && row % 20 == 0) << p.z;
      expectNear(way, Vec3(fromRight ? -100000.0f : 100000.0f, 0, 0), 0, "waypoint");
      expectNear(ship.frame.forward, noseAfter(fromRight ? 1.57 : -1.57), 1e-5f, "nose");
      sides.insert(fromRight);
    } else {
      const int side = sideOf(p);
      const float along = side < 2 ? p.z : p.x;
      EXPECT_TRUE(along >= -400 && along < 400 && along == std::floor(along)) << along;
      const Vec3 travel[] = {Vec3(-1200, 0, 0), Vec3(1200, 0, 0), Vec3(0, 0, -1200), Vec3(0, 0, 1200)};
      expectNear(way, travel[side], 0, "waypoint");
      // Ships either point along their own way or keep the fixed turn of 3.14, whichever edge they
      // come from.
      const Vec3 nose = c.noseAlongTheWay ? normalized(way) : noseAfter(3.14);
      expectNear(ship.frame.forward, nose, 1e-4f, "nose");
      sides.insert(side);
    }
  }
  // Over a whole wave both sides must turn up, so a rule stuck on one side fails even though each
  // single ship looks right. The edges are held to the same below.
  if (c.entry == Entry::AcrossFromASide) {
    EXPECT_EQ(sides.size(), 2u);
  }
  if (c.entry == Entry::FromAnEdge) {
    EXPECT_EQ(sides.size(), 4u);
  }

  // Replayed: one chance draw in each open frame, the kind's own loading,
  // then the placement.
  seedRandom(SEED);
  // Counts like the arrivals, from 1: two misses and then a hit give 3.
  int chance = 1;
  while (randomInt(0, c.oneIn) != 1) ++chance;
  // Loading a ship draws random numbers too. Leaving it out or moving it behind the placement
  // would shift all the numbers that follow.
  c.loadLikeTheRule();
  const Placement first = drawPlacement(c);
  EXPECT_EQ(arrivals[0].chance, chance);
  expectNear(arrivals[0].ship->frame.position, first.position, 0, "first position");
  expectNear(arrivals[0].ship->waypoints[0], first.waypoint, 0, "first waypoint");
  // A ship that points along its way does not use the turn; its nose has been checked in the loop
  // above.
  if (!c.noseAlongTheWay) expectNear(arrivals[0].ship->frame.forward, noseAfter(first.turn), 1e-5f, "first nose");
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamRulesTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<StreamCase>& info) {
                           // Names each case after its wave, such as Wave14, so a wave may appear
                           // only once in the table.
                           return "Wave" + std::to_string(info.param.wave);
                         });

}  // namespace
}  // namespace world_test
