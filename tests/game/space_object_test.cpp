// The base behaviour every game object shares, on the recording device:
// drawing only while visible and alive, the effect walk, the restore after a
// device reset, and the release pair.

#include <cstring>
#include <vector>

#include "engine/texture_tables.h"
#include "engine/vertex_layouts.h"
#include "game/game_state.h"
#include "game/object_lists.h"
#include "tests/game/world_fixture.h"

namespace {

using namespace platform;
using world_test::WorldTest;

// An effect of the preloaded flare, coloured so its draw can be told apart.
SpriteEffect* flare(float red, int loops = 9999, float alphaRate = 0) {
  return new SpriteEffect(0, 0, 0, 10, 10, "carflr10", "jpg", BLEND_SRCALPHA, BLEND_ONE, TOP_MODULATE,
                          TOP_SELECTARG1, red, 0, 0, 255, 0, 0, 0, alphaRate, 1, 0.01f, loops, 0, 0, 0, 0, 0, 0);
}

// The red channel of a recorded effect quad's first vertex.
int redOf(const headless::DrawRecord& draw) {
  ColouredVertex v;
  std::memcpy(&v, draw.vertices.data(), sizeof v);
  return static_cast<int>((v.colour >> 16) & 0xFF);
}

// An object with a mesh, a model with its own vertex buffer and one effect in
// each list.
SpaceObject* furnishedObject(headless::HeadlessDevice* device) {
  auto* object = new SpaceObject;
  object->activate();
  MeshInstance& mesh = object->meshes.emplace_back();
  mesh.init();
  mesh.setMesh("rocket_h_1.x");
  mesh.computeWorldVertices();
  auto* model = new AnimatedModel;
  device->createVertexBuffer(72, 0, 0, POOL_MANAGED, &model->vertexBuffer);
  model->vertexData.assign(72, 1);
  object->models.push_back(model);
  object->effects.push_back(flare(10));
  object->secondaryEffects.push_back(flare(20));
  object->tertiaryEffects.push_back(flare(30));
  return object;
}

class SpaceObjectTest : public WorldTest {};

TEST_F(SpaceObjectTest, NewObjectsNeitherShowNorLiveUntilActivated) {
  SpaceObject object;
  EXPECT_EQ(object.visible, 0);
  EXPECT_EQ(object.alive, 0);
  object.activate();
  EXPECT_EQ(object.visible, 1);
  EXPECT_EQ(object.alive, 1);
}

TEST_F(SpaceObjectTest, DrawsOnlyWhileVisibleAndAliveButUpdatesEitherWay) {
  const struct {
    uint8_t visible, alive;
    bool draws;
  } cases[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}, {0, 0, false}};
  for (const auto& c : cases) {
    SpaceObject* object = furnishedObject(device);
    object->timers.resize(1);
    object->timers[0].set(1, 0);
    object->visible = c.visible;
    object->alive = c.alive;
    device->draws.clear();
    device->beginScene();
    object->render(device);
    device->setVertexShader(FVF_POSITION_COLOR_UV);
    object->renderEffects(camera, device);
    device->endScene();
    EXPECT_EQ(device->draws.empty(), !c.draws) << int(c.visible) << int(c.alive);
    object->update(0.25f);
    EXPECT_FLOAT_EQ(object->timers[0].remaining, 0.75f);
    delete object;
  }
}

TEST_F(SpaceObjectTest, EffectsThatEndAreDeletedInTheSameUpdateAndTheNextStillRuns) {
  SpaceObject object;
  object.activate();
  // In each list: two effects whose single loop ends in this update, then one that runs on.
  for (auto* list : {&object.effects, &object.secondaryEffects, &object.tertiaryEffects}) {
    list->push_back(flare(1, 1));
    list->push_back(flare(2, 1));
    list->push_back(flare(3, 9999, -100));
  }
  object.update(world_test::STEP);
  for (auto* list : {&object.effects, &object.secondaryEffects, &object.tertiaryEffects}) {
    ASSERT_EQ(list->size(), 1u);
    EXPECT_FLOAT_EQ(list->front()->colour.a, 253);  // updated exactly once
  }
}

TEST_F(SpaceObjectTest, EffectsDrawInListOrderFacingTheCameraOrInTheirOwnFrame) {
  SpaceObject* object = furnishedObject(device);
  // The second list's effect lies in its own frame, turned on edge to nothing
  // the camera does: its quad spans x and y.
  object->secondaryEffects[0]->facesCamera = 0;
  device->setTextureStageState(0, TSS_COLOROP, TOP_DISABLE);
  device->draws.clear();
  device->beginScene();
  device->setVertexShader(FVF_POSITION_COLOR_UV);
  object->renderEffects(camera, device);
  device->endScene();
  ASSERT_EQ(device->draws.size(), 3u);
  EXPECT_EQ(redOf(device->draws[0]), 10);
  EXPECT_EQ(redOf(device->draws[1]), 20);
  EXPECT_EQ(redOf(device->draws[2]), 30);
  // Facing the camera sets the effect's own colour operation; its own frame leaves it.
  EXPECT_EQ(device->draws[0].state.stageStates[0][TSS_COLOROP], uint32_t(TOP_SELECTARG1));
  std::vector<ColouredVertex> own(4);
  std::memcpy(own.data(), device->draws[1].vertices.data(), sizeof(ColouredVertex) * 4);
  for (const ColouredVertex& v : own) EXPECT_FLOAT_EQ(v.z, 0) << "drawn in the effect's own frame";
  delete object;
}

TEST_F(SpaceObjectTest, TheAlphaPassDrawsLooseEffectsFirstThenTheListsInOrder) {
  looseEffects.push_back(flare(1));
  int red = 2;
  auto give = [&red](auto& list, auto* object) {
    list.push_back(object);
    object->activate();
    object->effects.push_back(flare(static_cast<float>(red++)));
  };
  give(asteroidFields, new SpaceObject);
  give(debrisList, new Debris);
  give(enemies, new Enemy);
  give(bonuses, new SpaceObject);
  give(fuelStations, new SpaceObject);
  give(enemyShots, new Shot);
  give(playerShots, new Shot);
  give(players, new PlayerShip);
  device->draws.clear();
  world_test::drawWorld(device);
  std::vector<int> order;
  for (const auto& draw : device->draws) order.push_back(redOf(draw));
  EXPECT_EQ(order, (std::vector<int>{1, 9, 8, 7, 6, 5, 4, 3, 2}));
}

TEST_F(SpaceObjectTest, RestoreRebindsEachMeshByItsNameAndKeepsItsPlacement) {
  SpaceObject* object = furnishedObject(device);
  MeshInstance& mesh = object->meshes[0];
  mesh.frame.position = Vec3(12, 0, 34);
  mesh.scale = Vec3(2, 2, 2);
  mesh.visible = 0;
  mesh.alpha = 0.5f;
  // A device restore: the tables and the mesh cache rebuilt empty, another
  // mesh loaded first, so the rocket's entry moves.
  emptyTextureTables();
  destroyMeshCache();
  createMeshCache();
  MeshInstance other;
  other.init();
  other.setMesh("hero1.x");
  object->restoreTextures();

  ASSERT_EQ(meshCacheCount, 2);
  EXPECT_EQ(mesh.name, "rocket_h_1.x");
  EXPECT_EQ(mesh.mesh, meshCache[1].mesh);
  EXPECT_EQ(mesh.frame.position.x, 12);
  EXPECT_EQ(mesh.scale.y, 2);
  EXPECT_EQ(mesh.visible, 0);
  EXPECT_EQ(mesh.alpha, 0.5f);
  // Every effect's frame is in the effect table again, and found there.
  for (auto* list : {&object->effects, &object->secondaryEffects, &object->tertiaryEffects}) {
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front()->frameIndices()[0], effectTextureCache.find("carflr10.jpg"));
  }
  EXPECT_LT(effectTextureCache.find("carflr10.jpg"), effectTextureCount);
  delete object;
}

TEST_F(SpaceObjectTest, ReleasePairFreesEverythingOnceAndTheDestructorAfterItNothing) {
  const int buffersBefore = services.graphics.live().vertexBuffers;
  SpaceObject* object = furnishedObject(device);
  ASSERT_EQ(services.graphics.live().vertexBuffers, buffersBefore + 1);
  // The removal pass's pair, then again, then the destructor: the sanitizers
  // see any second free.
  for (int round = 0; round < 2; ++round) {
    object->releaseDeviceObjects();
    // The entries stay, null, until releaseChildren empties the list.
    if (round == 0) {
      EXPECT_EQ(object->models, ChildList<AnimatedModel*>{nullptr});
    }
    object->releaseChildren();
    EXPECT_TRUE(object->meshes.empty() && object->models.empty() && object->effects.empty() &&
                object->secondaryEffects.empty() && object->tertiaryEffects.empty());
  }
  EXPECT_EQ(services.graphics.live().vertexBuffers, buffersBefore);
  delete object;
  // The mesh data belongs to the cache and stays.
  EXPECT_NE(meshCache[0].mesh, nullptr);
}

TEST_F(SpaceObjectTest, ReleaseOnAnEmptyObjectLeavesItEmpty) {
  SpaceObject object;
  object.releaseDeviceObjects();
  object.releaseChildren();
  EXPECT_TRUE(object.meshes.empty() && object.models.empty() && object.effects.empty());
}

}  // namespace
