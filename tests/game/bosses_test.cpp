// The bosses and the cruiser: their numbers and flares after the script's
// half turn, the patrol, the weapons with the draws forced, hits, death and
// the lifetime's end, and Boss4 with its escorts from wave 80.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/random.h"
#include "engine/utilities.h"
#include "game/enemy_cluster_rocket.h"
#include "game/enemy_homing_rocket.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/rocket.h"
#include "shell/options.h"
#include "tests/game/bosses_fixture.h"
#include "tests/game/scripted_draws_fixture.h"
#include "waves/wave_sequencer.h"

namespace world_test {
namespace {

// waypointIndex is read from the concrete class through an unchecked static_cast, so a row must
// pair this with the builder of the same Boss.
template <typename Boss>
int patrolIndexOf(const Enemy* boss) {
  return static_cast<const Boss*>(boss)->waypointIndex;
}

// What the tests expect of one boss, with function pointers so that a single loop can handle
// unrelated classes through Enemy*. meshes[0] is the hull and the only one that takes `scale`.
// cruiseSpeed matches thrust over the drag of 0.02 that the first test checks: 6 / 0.02 = 300, and
// 4 / 0.02 = 200 for Boss4.
struct BossRow {
  const char* name;
  Enemy* (*build)();
  int (*patrolIndex)(const Enemy*);
  std::vector<const char*> meshes;
  float scale;
  float thrust;
  Vec3 first, second;
  std::vector<Vec3> flares;  // (forward, right, up)
  int killScore;
  const char* explosion;
  float cruiseSpeed;
};

// Gives buildBoss a return type of Enemy*. A pointer to a function returning Boss* does not
// convert to BossRow::build, even though Boss* converts to Enemy*.
template <typename Boss>
Enemy* build() {
  return buildBoss<Boss>();
}

// OnlyTheirOwnEnemiesShotsHurtThem picks rows by index and expects Boss4 at 3, so a new row
// belongs at the end.
const BossRow kBosses[] = {
    {"Boss6", build<Boss6>, patrolIndexOf<Boss6>, {"boss6.x"}, 1, 6, Vec3(200, 0, 260), Vec3(-200, 0, 260),
     {Vec3(-100, 60, 30), Vec3(-100, -60, 30)}, 100, "explosion1_", 300},
    {"Boss2", build<Boss2>, patrolIndexOf<Boss2>, {"boss2.x"}, 1, 6, Vec3(200, 0, 170), Vec3(-200, 0, 170),
     {Vec3(-210, 0, 0), Vec3(-210, 35, 0), Vec3(-210, -35, 0)}, 150, "explosion1_", 300},
    {"Boss3", build<Boss3>, patrolIndexOf<Boss3>, {"boss3.x"}, 1, 6, Vec3(200, 0, 220), Vec3(-200, 0, 220),
     {Vec3(-180, 0, 0), Vec3(-180, 65, 0), Vec3(-180, -65, 0)}, 150, "explosion2_", 300},
    {"Boss4", build<Boss4>, patrolIndexOf<Boss4>, {"boss4.x"}, 1.5f, 4, Vec3(250, 0, 250), Vec3(-250, 0, 250),
     {Vec3(-130, 30, 0), Vec3(-130, -30, 0)}, 100, "explosion1_", 200},
    {"Cruiser", build<Cruiser>, patrolIndexOf<Cruiser>, {"cruiser.x", "cruiser_gun1.x", "cruiser_gun1.x",
     "cruiser_gun2.x"}, 1, 6, Vec3(200, 0, 220), Vec3(-200, 0, 220), {Vec3(-160, 45, 0), Vec3(-160, -45, 0)}, 100,
     "explosion2_", 300},
};

// Compares each axis by itself. A tolerance of 0 asks for exact equality, which suits values that
// are copied rather than computed.
void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// A seed under which the next draws give these values, in order.
void seedForDraws(const std::vector<std::array<int, 3>>& draws) {
  // Tries seeds upward from 1 until one gives the whole sequence. There is no upper limit, so a
  // value that randomInt cannot return for its range would keep the search running for good.
  for (unsigned seed = 1;; ++seed) {
    seedRandom(seed);
    bool all = true;
    for (const auto& [lo, hi, value] : draws) all = all && randomInt(lo, hi) == value;
    if (all) {
      // The check itself used up the draws, so the seed is set again and the code under test gets
      // them from the first one on.
      seedRandom(seed);
      return;
    }
  }
}

// The cooldown was set in this very update: an attack left.
bool attackedThisStep(const Enemy* boss) {
  // A timer just set has its full period remaining, and exact comparison is enough because nothing
  // has counted it down yet. The test for one repeat keeps out cooldowns set by hand with 0
  // repeats, such as the 10000 of holdStill.
  const Timer& cooldown = boss->timers[ENEMY_FIRE_TIMER];
  return cooldown.remaining == cooldown.period && cooldown.repeats == 1;
}

// Adds a way to empty the world in the middle of a test, so that one test can go through several
// bosses without one case leaking into the next.
class BossesTest : public EnemyKindsTest {
 protected:
  // Everything gone, the ship back at `shipAt`.
  void startOver(const Vec3& shipAt = Vec3(0, 0, -200)) {
    deleteWorldObjects();
    // `ship` has to be taken again here, since the tests move and heal the player through it after
    // the old world is gone.
    ship = placePlayer(shipAt);
  }
};

TEST_F(BossesTest, NumbersAndFlaresAfterLoadingAndOneUpdate) {
  for (const BossRow& row : kBosses) {
    SCOPED_TRACE(row.name);
    Enemy* boss = nullptr;
    // Building a boss must use no random draws at all.
    EXPECT_EQ(drawsMadeBy(3, [&] { boss = row.build(); }), 0);
    const Vec3 at = boss->frame.position;  // the children are placed before the move
    boss->update(STEP);
    ASSERT_EQ(boss->meshes.size(), row.meshes.size());
    for (size_t i = 0; i < row.meshes.size(); ++i) {
      EXPECT_EQ(boss->meshes[i].name, row.meshes[i]);
      EXPECT_EQ(boss->meshes[i].scale.x, i == 0 ? row.scale : 1);
    }
    ASSERT_EQ(boss->timers.size(), 2u);
    // The lifetime starts at 400 and the single update has already taken one step off it.
    EXPECT_FLOAT_EQ(boss->timers[ENEMY_LIFE_TIMER].remaining, 400 - STEP);
    EXPECT_EQ(boss->timers[ENEMY_LIFE_TIMER].repeats, 0);
    EXPECT_EQ(boss->hitPoints, 5000);
    // The shared bossHitPoints follows the boss's own hit points once it has updated.
    EXPECT_EQ(bossHitPoints, 5000);
    EXPECT_EQ(boss->frame.speed, row.thrust);
    EXPECT_EQ(boss->maxSpeed, 1000);
    EXPECT_EQ(boss->mass, 1000);
    EXPECT_EQ(boss->drag, 0.02f);
    ASSERT_EQ(boss->waypoints.size(), 2u);
    expectNear(boss->waypoints[0], row.first, 0);
    expectNear(boss->waypoints[1], row.second, 0);
    // No switch yet: the boss starts 500 from its first point, and even at a dt of 0.05 the
    // switching radius is only 250.
    EXPECT_EQ(row.patrolIndex(boss), 0);

    const BodyFrame& f = boss->frame;
    ASSERT_EQ(boss->effects.size(), row.flares.size());
    for (size_t i = 0; i < row.flares.size(); ++i) {
      const SpriteEffect& flare = *boss->effects[i];
      const Vec3& o = row.flares[i];
      EXPECT_EQ(flare.frameNames()[0], "carflr20.jpg");
      EXPECT_EQ(flare.width, 40);
      EXPECT_EQ(flare.colour.a, 55);
      // Offsets are along the boss's own axes. After the half turn its forward axis points down
      // the field, so a negative forward offset lands at a larger z.
      expectNear(flare.frame.position, at + f.forward * o.x + f.right * o.y + f.up * o.z);
      // The smallest offset back is 100, but the script turns by 3.14 and not by pi. For Boss6 the
      // 60 to the side then shifts z by about 0.1, leaving 99.9, so the bound is 99.
      EXPECT_GT(flare.frame.position.z, at.z + 99);  // behind the hull, up the field
    }
    expectNear(boss->meshes[0].frame.position, at, 0);
    boss->alive = 0;
    stepWorld();
    startOver();
  }

  // The patrol points follow whatever the path held.
  auto* boss = new Boss2;
  enemies.push_back(boss);
  boss->activate();
  boss->waypoints = {Vec3(1, 2, 3)};
  boss->loadModel("shuttle4.x");
  // The path already held one point, and loading appended two more instead of replacing it.
  ASSERT_EQ(boss->waypoints.size(), 3u);
  expectNear(boss->waypoints[0], Vec3(1, 2, 3), 0);
  expectNear(boss->waypoints[2], Vec3(-200, 0, 170), 0);
}

// Flies each boss for a simulated minute at two step lengths and compares every step with the
// switching rule, worked out here from the distance to the current point.
TEST_F(BossesTest, FliesInThenPatrolsSwitchingWithinTheRadius) {
  // At the clamped dt of 0.05 the two radii of 250 overlap between points
  // 400 apart: there only the switching rule is checked.
  for (float dt : {0.02f, 0.05f}) {
    for (const BossRow& row : kBosses) {
      SCOPED_TRACE(std::string(row.name) + " at dt " + std::to_string(dt));
      startOver(Vec3(0, 0, -3000));
      Enemy* boss = row.build();
      // The radius grows with the step: 0.02 * 5000 = 100 and 0.05 * 5000 = 250.
      const float radius = dt * 5000;
      std::vector<int> visited{0};
      float fastest = 0;
      for (int step = 0; step < int(60 / dt); ++step) {
        // Index and distance are read before the step because the boss decides from where it stood
        // before moving. Read afterwards, the distance would belong to the next decision.
        const int index = row.patrolIndex(boss);
        const float toTarget = distance(boss->waypoints[index], boss->frame.position);
        stepWorld(dt);
        const bool switched = row.patrolIndex(boss) != index;
        // Checked in both directions: a switch outside the radius fails, and so does staying on
        // the same point inside it.
        ASSERT_EQ(switched, toTarget < radius) << step;
        if (switched) visited.push_back(row.patrolIndex(boss));
        fastest = std::max(fastest, boss->velocity.length());
      }
      // The starting index counts as the first entry, so this asks for at least three switches.
      ASSERT_GE(visited.size(), 4u);
      EXPECT_LE(fastest, row.cruiseSpeed + 1e-3f);
      if (dt > 0.02f) continue;
      for (size_t i = 0; i < visited.size(); ++i) EXPECT_EQ(visited[i], int(i % 2));
      // For a cruise speed of 300 the boss must have passed 255 at some moment, which shows that
      // the limit above is really approached.
      EXPECT_GT(fastest, row.cruiseSpeed * 0.85f);  // the legs are short
    }
  }
}

// The first draw is held at 1 while the second runs through 0 to 4, so the second alone decides
// the weapon: 1 gives two rockets, the other four give two shells.
TEST_F(BossesTest, Boss6ShellsOnFourDrawsRocketsOnOne) {
  for (int draw = 0; draw < 5; ++draw) {
    SCOPED_TRACE(draw);
    Boss6* boss = buildBoss<Boss6>();
    boss->frame.position = Vec3(0, 0, 260);
    fireTick.set(0.04f, 10000);  // just restarted
    seedForDraws({{0, 5, 1}, {0, 5, draw}});  // level with the ship: dx 0
    boss->update(STEP);
    ASSERT_EQ(enemyShots.size(), 2u);
    for (Shot* shot : enemyShots) EXPECT_EQ(dynamic_cast<Rocket*>(shot) != nullptr, draw == 1);
    // Shells and rockets start the same cooldown, so this holds for every draw.
    EXPECT_EQ(boss->timers[ENEMY_FIRE_TIMER].period, 0.02f);
    EXPECT_EQ(boss->timers[ENEMY_FIRE_TIMER].repeats, 1);
    startOver();
  }
}

// Boss6's cooldown of 0.02 is shorter than the fire tick of 0.04, so it is the tick that limits
// how often it attacks.
TEST_F(BossesTest, Boss6AttacksAtMostOncePerFireTick) {
  Boss6* boss = buildBoss<Boss6>();
  std::vector<float> attacks;
  for (int step = 0; step < 1000; ++step) {
    ship->frame.position = Vec3(boss->frame.position.x, 0, -200);  // right under it
    // The ship is healed before every step so that the boss's fire cannot end the run early.
    ship->hitPoints = 100;
    stepWorld();
    if (attackedThisStep(boss)) attacks.push_back(step * STEP);
  }
  // With only a few attacks the smallest gap would say little, so a good number is required first.
  ASSERT_GT(attacks.size(), 20u);
  float closest = 1;
  for (size_t i = 1; i < attacks.size(); ++i) closest = std::min(closest, attacks[i] - attacks[i - 1]);
  // The smallest gap is the tick's 0.04. A result of 0.02 would mean that only the cooldown was
  // holding the boss back.
  EXPECT_NEAR(closest, 0.04f, 1e-4f);
}

TEST_F(BossesTest, Boss6ShellsFlyDownTheFieldBelowTheHull) {
  // Height up the field decides the sound: firing at z 260 starts one, firing at z 400 starts
  // none, and both leave two shells.
  struct Case {
    Vec3 at;
    int sounds;
  } cases[] = {{Vec3(0, 0, 260), 1}, {Vec3(0, 0, 400), 0}};
  for (const Case& c : cases) {
    Boss6* boss = buildBoss<Boss6>();
    holdStill(boss, c.at);
    boss->update(STEP);
    const int sounds = soundsStarted("enemy_fire.wav");
    // Called directly, fire() shoots even though holdStill has just set a cooldown of 10000.
    // fireRocket, in the next test, does respect its cooldown.
    boss->fire();
    ASSERT_EQ(enemyShots.size(), 2u);
    for (const Shot* shell : enemyShots) {
      EXPECT_EQ(shell->name, "shell_enemy2");
      EXPECT_EQ(shell->damage, 50);
      EXPECT_EQ(shell->frame.speed, 400);
      EXPECT_EQ(shell->timers[0].period, 1);
      EXPECT_EQ(shell->effects[0]->colour.a, 255);
      // A shell flies along its up axis, not its forward axis, so pointing down the field means
      // up.z is -1.
      EXPECT_NEAR(shell->frame.up.z, -1, 1e-3);
      EXPECT_NEAR(shell->frame.position.y, -130, 1e-2);
      EXPECT_NEAR(shell->frame.position.z, c.at.z, 1);
    }
    // The shells leave 40 to either side of the centre. The absolute value keeps the check free of
    // which one comes first in the list.
    EXPECT_NEAR(std::abs(enemyShots[0]->frame.position.x - enemyShots[1]->frame.position.x), 80, 0.1);
    EXPECT_EQ(soundsStarted("enemy_fire.wav") - sounds, c.sounds);
    startOver();
  }
}

// Calls each boss's rocket attack directly and checks the kind, the numbers and the starting
// places. Boss2 has two rows because a random draw picks its side; -1 in sideDraw means no draw is
// forced.
TEST_F(BossesTest, RocketAttacksFromTheirPlacesAlongTheNose) {
  enum Kind { STRAIGHT, HOMING, CLUSTER };
  struct Row {
    const char* name;
    Enemy* (*build)();
    void (*fire)(Enemy*);
    int sideDraw;  // Boss2's draw of its side
    Kind kind;
    const char* mesh;
    float damage, speed, cooldown;
    std::vector<std::array<float, 2>> places;  // (forward, right)
  } rows[] = {
      {"Boss6", build<Boss6>, [](Enemy* b) { static_cast<Boss6*>(b)->fireRocket(); }, -1, STRAIGHT, "rocket_h_1.x",
       200, 400, 0.02f, {{100, 50}, {100, -50}}},
      {"Boss4", build<Boss4>, [](Enemy* b) { static_cast<Boss4*>(b)->fireRocket(); }, -1, STRAIGHT, "rocket_h_1.x",
       200, 400, 0.15f, {{150, 60}, {150, -60}}},
      {"Boss2 right", build<Boss2>, [](Enemy* b) { static_cast<Boss2*>(b)->fireRocket(); }, 1, HOMING,
       "rocket_h_2.x", 100, 300, 0.15f, {{80, 50}}},
      {"Boss2 left", build<Boss2>, [](Enemy* b) { static_cast<Boss2*>(b)->fireRocket(); }, 0, HOMING,
       "rocket_h_2.x", 100, 300, 0.15f, {{80, -50}}},
      {"Boss3", build<Boss3>, [](Enemy* b) { static_cast<Boss3*>(b)->fireRocket(); }, -1, CLUSTER, "rocket_h_3.x",
       100, 400, 0.7f, {{100, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Enemy* boss = row.build();
    boss->update(STEP);
    const int sounds = soundsStarted("rocket.wav");
    // Seeded right before the attack, after the update, so that no other draw can come in between.
    if (row.sideDraw >= 0) seedForNextDraw(0, 2, row.sideDraw);
    row.fire(boss);
    const BodyFrame& f = boss->frame;
    ASSERT_EQ(enemyShots.size(), row.places.size());
    for (size_t i = 0; i < row.places.size(); ++i) {
      Shot* rocket = enemyShots[i];
      const bool homing = dynamic_cast<EnemyHomingRocket*>(rocket) != nullptr;
      const bool cluster = dynamic_cast<EnemyClusterRocket*>(rocket) != nullptr;
      EXPECT_EQ(homing, row.kind == HOMING);
      EXPECT_EQ(cluster, row.kind == CLUSTER);
      // Being a Rocket does not settle the kind by itself, so a straight rocket is one that is a
      // Rocket and not a cluster rocket.
      EXPECT_EQ(row.kind == STRAIGHT, dynamic_cast<Rocket*>(rocket) != nullptr && !cluster);
      EXPECT_EQ(rocket->name, row.mesh);
      EXPECT_EQ(rocket->damage, row.damage);
      EXPECT_EQ(rocket->frame.speed, row.speed);
      EXPECT_EQ(rocket->meshes[0].scale.x, 0.75f);
      EXPECT_GT(rocket->frame.forward.dot(f.forward), 0.9999f);
      expectNear(rocket->frame.position, f.position + f.forward * row.places[i][0] + f.right * row.places[i][1],
                 0.01f);
    }
    EXPECT_EQ(boss->timers[ENEMY_FIRE_TIMER].period, row.cooldown);
    EXPECT_EQ(boss->timers[ENEMY_FIRE_TIMER].repeats, 1);
    // One sound for the whole attack, also when two rockets leave together.
    EXPECT_EQ(soundsStarted("rocket.wav") - sounds, 1);

    // Cooling down, then dead: nothing.
    row.fire(boss);
    // The call above had to be stopped by the cooldown. Clearing it here leaves the boss's death
    // as the only thing that can stop the next call.
    boss->timers[ENEMY_FIRE_TIMER].set(0, 0);
    boss->alive = 0;
    row.fire(boss);
    EXPECT_EQ(enemyShots.size(), row.places.size());
    startOver();
  }
}

// Runs the volley once for each value 0 to 6 of its draw and sorts the results by what was fired,
// so the totals at the end give the odds without tying a value to a weapon.
TEST_F(BossesTest, CruiserVolleysFiveSalvosToOneOfEachRocket) {
  int salvos = 0, clusters = 0, homings = 0;
  for (int r = 0; r < 7; ++r) {
    SCOPED_TRACE(r);
    // The ship stands off to the side so that the barrels turn away from the nose. Straight ahead,
    // a shot along the hull would look the same as one along a barrel.
    ship->frame.position = Vec3(-300, 0, -200);
    Cruiser* cruiser = buildBoss<Cruiser>();
    holdStill(cruiser, Vec3(0, 0, 200));
    for (int i = 0; i < 10; ++i) cruiser->update(STEP);  // the guns swing aside
    // Lifts the 10000 from holdStill, which kept the weapons quiet while the guns were turning.
    cruiser->timers[ENEMY_FIRE_TIMER].set(0, 0);
    const int sounds = soundsStarted("rocket.wav");
    seedForNextDraw(0, 7, r);
    cruiser->fireVolley();
    EXPECT_EQ(soundsStarted("rocket.wav") - sounds, 1);
    EXPECT_EQ(cruiser->timers[ENEMY_FIRE_TIMER].period, 0.15f);
    const BodyFrame& f = cruiser->frame;
    // The number of shots tells the attacks apart: a salvo leaves four shells, either rocket
    // attack leaves one.
    if (enemyShots.size() == 4) {
      ++salvos;
      // The first pair from gun 2, the second from gun 1, each along its barrel.
      for (size_t pair = 0; pair < 2; ++pair) {
        const BodyFrame& gun = cruiser->meshes[pair == 0 ? 2 : 1].frame;
        const Shot& left = *enemyShots[2 * pair];
        const Shot& right = *enemyShots[2 * pair + 1];
        EXPECT_EQ(left.name, "shell_enemy2");
        EXPECT_EQ(left.frame.speed, 400);
        EXPECT_NEAR(distance(left.frame.position, right.frame.position), 16, 1e-2);
        EXPECT_GT(left.frame.up.dot(right.frame.up), 0.9999f);
        // The barrel points against the gun's forward axis, which is why the aim is compared with
        // the negated vector here and for the cluster rocket.
        EXPECT_GT(left.frame.up.dot(gun.forward.negated()), 0.9999f);
        const Vec3 middle = (left.frame.position + right.frame.position) * 0.5f;
        expectNear(middle, gun.position - gun.forward * 20, 0.01f);
        // Also fixes the order within a pair: the left shell is pushed first, with the right one
        // 16 further along the shell's own right axis.
        expectNear(right.frame.position - left.frame.position, right.frame.right * 16, 0.01f);
      }
    } else {
      ASSERT_EQ(enemyShots.size(), 1u);
      Shot* rocket = enemyShots[0];
      EXPECT_EQ(rocket->damage, 100);
      EXPECT_EQ(rocket->meshes[0].scale.x, 0.75f);
      if (dynamic_cast<EnemyClusterRocket*>(rocket)) {
        ++clusters;
        // Gun 3 sits 100 behind and 40 above the hull's centre, and the rocket starts 20 further
        // along its barrel.
        const BodyFrame& gun = cruiser->meshes[3].frame;
        EXPECT_EQ(rocket->name, "rocket_h_3.x");
        expectNear(rocket->frame.position, f.position - f.forward * 100 + f.up * 40 - gun.forward * 20, 0.01f);
        EXPECT_GT(rocket->frame.forward.dot(gun.forward.negated()), 0.9999f);
      } else if (dynamic_cast<EnemyHomingRocket*>(rocket)) {
        ++homings;
        EXPECT_EQ(rocket->name, "rocket_h_2.x");
        // The homing rocket ignores the guns: it starts at the hull's centre, already aimed at the
        // ship.
        expectNear(rocket->frame.position, f.position, 0);
        EXPECT_GT(rocket->frame.forward.dot(normalized(ship->frame.position - f.position)), 0.9999f);
      }
    }
    startOver();
  }
  EXPECT_EQ(salvos, 5);
  EXPECT_EQ(clusters, 1);
  EXPECT_EQ(homings, 1);

  // Only the volleys attack.
  Cruiser* cruiser = buildBoss<Cruiser>();
  // Through the base class fire() must do nothing, not even start the cooldown.
  static_cast<Enemy*>(cruiser)->fire();
  EXPECT_TRUE(enemyShots.empty());
  EXPECT_EQ(cruiser->timers[ENEMY_FIRE_TIMER].remaining, 0);
}

TEST_F(BossesTest, OnlyTheirOwnEnemiesShotsHurtThem) {
  // A player's shot flying up the field and an enemy's shell flying down it,
  // both straight through the hull.
  struct Row {
    // A shot of 150 costs 30 hit points and a shell of 50 costs Boss4 500. Each row expects one of
    // the two to hurt and the other to fly through.
    const BossRow& boss;
    int lossByPlayerShot, lossByEnemyShell;
  } rows[] = {{kBosses[0], 30, 0}, {kBosses[1], 30, 0}, {kBosses[2], 30, 0}, {kBosses[3], 0, 500},
              {kBosses[4], 30, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.boss.name);
    startOver(Vec3(0, 0, -3000));
    Enemy* boss = row.boss.build();
    holdStill(boss, Vec3(0, 0, 100));
    Shot* shot = fireShot<Shot>(playerShots, "shell1", 150, Vec3(0, 0, -350));
    stepWorldFor(0.6f);
    EXPECT_EQ(boss->hitPoints, 5000 - row.lossByPlayerShot);
    EXPECT_EQ(bossHitPoints, boss->hitPoints);
    if (row.lossByPlayerShot == 0) {
      ASSERT_EQ(playerShots.size(), 1u);  // it crossed the hull untouched
      EXPECT_GT(shot->frame.position.z, 230);
    } else {
      EXPECT_TRUE(playerShots.empty());
    }

    // Filled up again so that the shell's loss is measured apart from that of the player's shot.
    boss->hitPoints = 5000;
    shot = fireShot<Shot>(enemyShots, "shell_enemy2", 50, Vec3(0, 0, 440), Vec3(0, 0, -1));
    stepWorldFor(0.6f);
    EXPECT_EQ(boss->hitPoints, 5000 - row.lossByEnemyShell);
    if (row.lossByEnemyShell == 0) {
      ASSERT_EQ(enemyShots.size(), 1u);
      EXPECT_LT(shot->frame.position.z, -60);
    } else {
      EXPECT_TRUE(enemyShots.empty());
    }
  }
}

TEST_F(BossesTest, DeathScoresDropsTwoBonusesAndHidesTheBar) {
  // The score for a kill is multiplied by the difficulty: 3 * 100 = 300, or 3 * 150 = 450 for
  // Boss2 and Boss3.
  options.difficulty = 3;
  for (const BossRow& row : kBosses) {
    SCOPED_TRACE(row.name);
    startOver(Vec3(0, 0, -3000));
    score = 0;
    // The bonus cooldown is still running when the boss dies, and both bonuses must drop all the
    // same.
    bonusCooldown.set(5, 0);
    Enemy* boss = row.build();
    holdStill(boss, row.first);
    boss->hitPoints = 0;
    const int sounds = soundsStarted("explode.wav");
    stepWorld();
    EXPECT_LE(bossHitPoints, 0);
    EXPECT_EQ(score, 3.0f * row.killScore);
    EXPECT_EQ(bonuses.size(), 2u);
    EXPECT_EQ(debrisList.size(), 100u);
    EXPECT_EQ(looseEffectsNamed(row.explosion), 1);
    EXPECT_EQ(looseEffects.back()->width, 280);
    EXPECT_EQ(soundsStarted("explode.wav") - sounds, 1);
    EXPECT_TRUE(enemies.empty());
  }
}

TEST_F(BossesTest, LifetimeEndLeavesDebrisWithoutScoreBonusOrSound) {
  for (const BossRow& row : kBosses) {
    SCOPED_TRACE(row.name);
    startOver(Vec3(0, 0, -3000));
    score = 0;
    Enemy* boss = row.build();
    holdStill(boss, row.first);
    // Half a step of life is left, so the lifetime runs out within the one step below while the
    // hit points are still full. The debris and explosion match those of a kill; the score,
    // bonuses and sound do not.
    boss->timers[ENEMY_LIFE_TIMER].set(STEP / 2, 0);
    const int sounds = soundsStarted("explode.wav");
    stepWorld();
    EXPECT_TRUE(enemies.empty());
    EXPECT_EQ(debrisList.size(), 100u);
    EXPECT_EQ(looseEffectsNamed(row.explosion), 1);
    EXPECT_EQ(score, 0);
    EXPECT_TRUE(bonuses.empty());
    EXPECT_EQ(soundsStarted("explode.wav") - sounds, 0);
  }
}

TEST_F(BossesTest, CruiserGunsAreNotPartOfTheHull) {
  ship->frame.position = Vec3(0, 0, -3000);
  Cruiser* cruiser = buildBoss<Cruiser>();
  holdStill(cruiser, Vec3(0, 0, 100));
  // An update places the meshes at the hull's position, and the intersection checks below depend
  // on that.
  cruiser->update(STEP);
  // Gun 1 sits at x -100, 40 below the hull; the hull reaches x -95.
  const Vec3 from(-106, -40, -100), to(-106, -40, 300);
  Vec3 hit;
  ASSERT_TRUE(intersectSegmentMesh(from.x, from.y, from.z, &cruiser->meshes[1], from, to, hit));
  // Together the two checks prove the line: it crosses gun 1 and misses the hull. Only then does
  // the shot's survival show that guns stop nothing.
  ASSERT_FALSE(intersectSegmentMesh(from.x, from.y, from.z, &cruiser->meshes[0], from, to, hit));
  fireShot<Shot>(playerShots, "shell1", 150, from);
  stepWorldFor(0.3f);
  EXPECT_EQ(cruiser->hitPoints, 5000);
  EXPECT_EQ(playerShots.size(), 1u);
}

TEST_F(BossesTest, CruiserBarrelsSwingTowardThePlayerWithALag) {
  ship->frame.position = Vec3(2000, 0, 100);
  Cruiser* cruiser = buildBoss<Cruiser>();
  holdStill(cruiser, Vec3(0, 0, 100));
  cruiser->update(STEP);
  for (size_t gun = 1; gun <= 3; ++gun) {
    const BodyFrame& g = cruiser->meshes[gun].frame;
    expectNear(g.forward.negated(), Vec3(0, 0, -1), 0.06f);  // down the field at first
  }
  // With the update above this makes half a second of turning in all.
  stepWorldFor(0.5f - STEP);
  for (size_t gun = 1; gun <= 3; ++gun) {
    SCOPED_TRACE(gun);
    const BodyFrame& g = cruiser->meshes[gun].frame;
    const float left = angleBetween(g.forward.negated(), normalized(ship->frame.position - g.position));
    // The ship is square to the side, so about 1.57 was left to turn at first. After half a second
    // less than 0.785 may remain, but more than 0.1, or the barrels would have no lag.
    EXPECT_LT(left, 3.14f / 4);
    EXPECT_GT(left, 0.1f);  // still behind
    // The guns turn about the vertical only.
    EXPECT_NEAR(g.up.y, 1, 1e-3);
  }
  expectNear(cruiser->meshes[1].frame.position, cruiser->frame.position + cruiser->frame.right * 100 -
                                                     cruiser->frame.up * 40);
}

// Wave 80: the two escort turrets, then Boss4 last in `enemies`.
class Boss4WaveTest : public BossesTest {
 protected:
  void SetUp() override {
    BossesTest::SetUp();
    waveSequencer.wave = 80;
    seedRandom(80);
    // The escorts go in before the boss, which finds them by their places just ahead of it in
    // `enemies`.
    buildBoss4Escorts();
    boss = buildBoss<Boss4>();
    escortA = enemies[0];  // the third to last
    escortB = enemies[1];  // the second to last
  }
  // The ship stays under the boss and is never shot down.
  void fly(float seconds) {
    // Rounds to the nearest whole step. Plain truncation could lose a step when the division falls
    // just short of a whole number, and fly(STEP) has to be exactly one.
    for (int i = 0; i < int(seconds / STEP + 0.5f); ++i) {
      ship->hitPoints = 100;
      stepWorld();
    }
  }
  Boss4* boss = nullptr;
  Enemy* escortA = nullptr;
  Enemy* escortB = nullptr;
};

TEST_F(Boss4WaveTest, EscortsHoldWhileItLivesAndLeaveAtItsDeath) {
  fly(10);
  ASSERT_EQ(enemies.size(), 3u);
  // Under fire the escorts stay at 500.
  for (Enemy* escort : {escortA, escortB}) {
    for (int shot = 0; shot < 3; ++shot) {
      fireShot<Shot>(playerShots, "shell1", 150, escort->frame.position + Vec3(0, 0, -60));
      fly(0.2f);
      // A hit of 150 would leave 470, as it does after the boss's death below. While it lives, the
      // boss keeps setting them back to 500.
      EXPECT_EQ(escort->hitPoints, 500);
    }
  }
  EXPECT_EQ(boss->hitPoints, 5000);
  // The shots are gone, so they did strike the escorts and did not just miss.
  EXPECT_TRUE(playerShots.empty());

  // A player's shot crosses the boss and flies on.
  Shot* crossing = fireShot<Shot>(playerShots, "shell1", 150, boss->frame.position + Vec3(0, 0, -250));
  fly(0.4f);
  ASSERT_EQ(playerShots.size(), 1u);
  EXPECT_GT(crossing->frame.position.z, boss->frame.position.z + 100);
  EXPECT_EQ(boss->hitPoints, 5000);

  // An escort's shell takes its last 500.
  boss->hitPoints = 500;
  fireShot<Shot>(enemyShots, "shell_enemy2", 50, boss->frame.position + Vec3(0, 0, 150), Vec3(0, 0, -1));
  // Goes one step at a time and stops as soon as the boss is gone, so the escorts' new waypoints
  // are read before they can fly far.
  for (int i = 0; i < 20 && enemies.size() == 3; ++i) fly(STEP);  // removed in the frame it dies
  ASSERT_EQ(enemies.size(), 2u);
  // The waypoints move from z -260 to z 260 with x unchanged, which sends the escorts up the
  // field.
  expectNear(escortB->waypoints[0], Vec3(200, 0, 260), 0);
  expectNear(escortA->waypoints[0], Vec3(-300, 0, 260), 0);
  const float farA = distance(escortA->frame.position, Vec3(-300, 0, 260));
  fly(3);
  EXPECT_LT(distance(escortA->frame.position, Vec3(-300, 0, 260)), farA - 40);

  // Now they can be shot down.
  fireShot<Shot>(playerShots, "shell1", 150, escortA->frame.position + Vec3(0, 0, -60));
  fly(0.2f);
  EXPECT_EQ(escortA->hitPoints, 470);
  fireShot<Shot>(playerShots, "shell1", 5000, escortB->frame.position + Vec3(0, 0, -60));
  fly(0.2f);
  EXPECT_EQ(enemies.size(), 1u);
}

TEST_F(Boss4WaveTest, ItsOwnVolleysNeverHurtIt) {
  // Alone, so that no escort's shell can cross it.
  escortA->alive = escortB->alive = 0;
  int volleys = 0;
  // One step takes the two dead escorts out of the list.
  fly(STEP);
  for (int i = 0; i < 3000; ++i) {
    ship->frame.position = Vec3(boss->frame.position.x, 0, -200);
    fly(STEP);
    ASSERT_EQ(enemies.size(), 1u);
    if (attackedThisStep(boss)) ++volleys;
  }
  // Boss4 is the one boss that enemy shells hurt, so full hit points count for something only if
  // it really fired often.
  EXPECT_GT(volleys, 20);
  EXPECT_EQ(boss->hitPoints, 5000);
}

TEST_F(Boss4WaveTest, FewerEntriesBeforeItOnlyTheOnesThatExist) {
  fly(10);
  // One blow of 500 within a frame takes an escort out while the boss lives.
  fireShot<Shot>(playerShots, "shell1", 5000, escortB->frame.position + Vec3(0, 0, -60));
  fly(0.2f);
  ASSERT_EQ(enemies.size(), 2u);
  // Hit points and path are both spoiled by hand, so whatever is found in them afterwards was put
  // there by the boss.
  escortA->hitPoints = 1;
  escortA->waypoints.clear();
  fly(STEP);
  EXPECT_EQ(escortA->hitPoints, 500);  // now the second to last

  boss->hitPoints = 0;
  fly(STEP);
  ASSERT_EQ(enemies.size(), 1u);
  ASSERT_EQ(escortA->waypoints.size(), 1u);
  // In the full list this point went to escortB. Now escortA stands directly before the boss and
  // receives it, so the place in the list decides, not the turret.
  expectNear(escortA->waypoints[0], Vec3(200, 0, 260), 0);

  // Alone in the list.
  startOver();
  Boss4* alone = buildBoss<Boss4>();
  // Updated directly and not through stepWorld, so that the boss is not removed and `alive` can
  // still be read. With nothing before it in the list, neither living nor dying may reach past the
  // front.
  alone->update(STEP);
  alone->hitPoints = 0;
  alone->update(STEP);
  EXPECT_FALSE(alone->alive);
}

}  // namespace
}  // namespace world_test
