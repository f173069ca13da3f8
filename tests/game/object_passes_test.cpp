// The pass shapes over the object lists: removal in place without skipping,
// and updates that append to a list being walked.

#include <functional>
#include <string>
#include <vector>

#include "game/object_lists.h"
#include "game/object_passes.h"
#include "game/world_passes.h"
#include "tests/game/world_fixture.h"

namespace {

using world_test::WorldTest;

// What the probes did, in order: "u<id>" for an update, "d<id>" for a delete.
std::vector<std::string> events;

template <typename Base>
class Probe : public Base {
 public:
  explicit Probe(int id_, std::function<void()> onUpdate_ = {}) : id(id_), onUpdate(std::move(onUpdate_)) {
    this->activate();
  }
  ~Probe() override { events.push_back("d" + std::to_string(id)); }
  void update(float) override {
    events.push_back("u" + std::to_string(id));
    if (onUpdate) onUpdate();
  }
  int id;
  std::function<void()> onUpdate;
};

template <typename T>
std::vector<int> idsOf(const std::vector<T*>& list) {
  std::vector<int> ids;
  for (T* object : list) ids.push_back(static_cast<Probe<T>*>(object)->id);
  return ids;
}

class ObjectPasses : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    events.clear();
  }
};

TEST_F(ObjectPasses, RemovalKeepsTheOrderAndSkipsNoObject) {
  const struct {
    std::vector<bool> dead;
    std::vector<int> kept;
  } cases[] = {
      {{true, false, false}, {1, 2}},
      {{false, false, true}, {0, 1}},
      {{false, true, true, false}, {0, 3}},
      {{true, true, true}, {}},
      {{false, false}, {0, 1}},
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < c.dead.size(); ++i) {
      auto* probe = new Probe<SpaceObject>(static_cast<int>(i));
      probe->alive = !c.dead[i];
      bonuses.push_back(probe);
    }
    removeFinished(bonuses);
    EXPECT_EQ(idsOf(bonuses), c.kept);
    deleteWorldObjects();
  }
}

TEST_F(ObjectPasses, ShotsAppendedDuringThePlayerShotPassMoveFromTheNextPass) {
  // Shot 0 fires shot 10 in its update, then dies; shot 1 lives on.
  playerShots.push_back(new Probe<Shot>(0, [] {
    playerShots.push_back(new Probe<Shot>(10));
    playerShots[0]->alive = 0;
  }));
  playerShots.push_back(new Probe<Shot>(1));
  removeDeadObjects(world_test::STEP);
  EXPECT_EQ(events, (std::vector<std::string>{"u0", "d0", "u1"}));
  EXPECT_EQ(idsOf(playerShots), (std::vector<int>{1, 10}));
  events.clear();
  removeDeadObjects(world_test::STEP);
  EXPECT_EQ(events, (std::vector<std::string>{"u1", "u10"}));
}

TEST_F(ObjectPasses, AppendsDuringTheUpdatePassMoveFromTheNextPass) {
  // An enemy shot bursts into its own list and leaves debris that would
  // otherwise be updated later in the same pass.
  enemyShots.push_back(new Probe<Shot>(0, [] {
    enemyShots.push_back(new Probe<Shot>(10));
    debrisList.push_back(new Probe<Debris>(11));
  }));
  debrisList.push_back(new Probe<Debris>(1));
  players.push_back(new Probe<PlayerShip>(2));
  enemies.push_back(new Probe<Enemy>(3));
  updateWorldObjects(world_test::STEP);
  EXPECT_EQ(events, (std::vector<std::string>{"u2", "u0", "u3", "u1"}));
  events.clear();
  enemyShots[0]->alive = 0;
  updateWorldObjects(world_test::STEP);
  EXPECT_EQ(events, (std::vector<std::string>{"u2", "u0", "u10", "u3", "u1", "u11"}));
}

TEST_F(ObjectPasses, RemovalPassesRunInTheGameUpdatesOrder) {
  debrisList.push_back(new Probe<Debris>(0));
  playerShots.push_back(new Probe<Shot>(1));
  enemyShots.push_back(new Probe<Shot>(2));
  fuelStations.push_back(new Probe<SpaceObject>(3));
  bonuses.push_back(new Probe<SpaceObject>(4));
  asteroidFields.push_back(new Probe<SpaceObject>(5));
  enemies.push_back(new Probe<Enemy>(6));
  players.push_back(new Probe<PlayerShip>(7));
  forEachWorldObject([](SpaceObject& object) { object.alive = 0; });
  removeDeadObjects(world_test::STEP);
  // The player's ship is never removed here; the player's shots move first.
  EXPECT_EQ(events, (std::vector<std::string>{"d0", "u1", "d1", "d2", "d3", "d4", "d5", "d6"}));
  EXPECT_EQ(players.size(), 1u);
}

TEST_F(ObjectPasses, LooseEffectsThatEndAreDeletedAndTheNextStillUpdates) {
  auto effect = [](float alpha) {
    return new SpriteEffect(0, 0, 0, 5, 5, "carflr10", "jpg", 5, 2, 4, 4, 255, 255, 255, alpha, 0, 0, 0, -100, 1,
                            1, 9999, 0, 0, 0, 0, 0, 0);
  };
  // The first two fade out in this step; the third still runs.
  looseEffects = {effect(1), effect(1), effect(255)};
  SpriteEffect* survivor = looseEffects[2];
  updateThenRemoveFinished(looseEffects, world_test::STEP);
  ASSERT_EQ(looseEffects, std::vector<SpriteEffect*>{survivor});
  EXPECT_FLOAT_EQ(survivor->colour.a, 253);
}

}  // namespace
