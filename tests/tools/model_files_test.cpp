// The generated ".mdl" files through the game's own model loader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/animated_model.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_platform.h"
#include "shell/application.h"
#include "tests/support/recording_device.h"
#include "tests/engine/model_test_support.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own copy of the generated models inside the folder that ModelFolder manages,
// copied before the test body runs. The tests then name a model by its bare file name, take the
// next slot of modelCache by raising modelCacheCount, and load into that slot with tryLoad.
class GeneratedModels : public ::testing::Test {
 protected:
  GeneratedModels() {
    fs::copy(testing_support::dataDir() / "model", folder.path() / "model", fs::copy_options::recursive);
  }
  model_testing::ModelFolder folder;
};

TEST_F(GeneratedModels, TheGunsLoadWithIdleAndARecoilThatWraps) {
  for (const char* name : {"gun1.mdl", "gun2.mdl", "testgun.mdl"}) {
    SCOPED_TRACE(name);
    AnimatedModel& entry = modelCache[modelCacheCount++];
    ASSERT_EQ(entry.tryLoad(name), "");
    ASSERT_NE(entry.textureHeader, nullptr);
    // Texture names are taken from textureHeader, not header, because a model may keep its
    // textures in a companion file.
    for (const auto& texture : entry.textureHeader->textures)
      EXPECT_TRUE(fs::is_regular_file(folder.path() / "model" / texture.name)) << texture.name;
    // An index below the number of sequences counts as found; anything from that number up fails
    // here before the sequence is used.
    ASSERT_LT(entry.findSequence("idle"), static_cast<int>(entry.header->sequences.size()));
    ASSERT_LT(entry.findSequence("shoot1"), static_cast<int>(entry.header->sequences.size()));

    // "shoot1" plays through and wraps in one update, as the turret expects.
    entry.setSequence("shoot1");
    // The cap of 100 updates of 0.02 s ends the loop after 2 s, so a sequence that never wraps
    // fails the check on wraps instead of hanging. The bounds further down put the wrap between 6
    // and 29 updates, which is 0.12 to 0.58 s.
    int wraps = 0, updates = 0;
    while (wraps == 0 && updates < 100) {
      entry.advanceFrame(0.02f);
      wraps += entry.looped;
      ++updates;
    }
    EXPECT_EQ(wraps, 1);
    EXPECT_GT(updates, 5);
    EXPECT_LT(updates, 30);
  }
}

TEST_F(GeneratedModels, TheTestModelKeepsItsTexturesAndRecoilInItsCompanions) {
  AnimatedModel& entry = modelCache[modelCacheCount++];
  ASSERT_EQ(entry.tryLoad("testgun.mdl"), "");
  EXPECT_EQ(entry.header->textureCount, 0);
  // With no textures in the main header, textureHeader has to point at the header of another file.
  EXPECT_NE(entry.textureHeader, entry.header);
  // Group 0 lies in the main file and group 1 in its own, so groupImages[1] must be loaded for
  // "shoot1", whose group is 1.
  EXPECT_EQ(entry.header->sequenceGroupCount, 2);
  ASSERT_NE(entry.groupImages[1], nullptr);
  const ModelSequence& shoot = entry.header->sequences[static_cast<size_t>(entry.findSequence("shoot1"))];
  EXPECT_EQ(shoot.group, 1);
}

TEST_F(GeneratedModels, TheGunTwoModelHasTwoBarrelsWorthOfTriangles) {
  AnimatedModel& one = modelCache[modelCacheCount++];
  AnimatedModel& two = modelCache[modelCacheCount++];
  ASSERT_EQ(one.tryLoad("gun1.mdl"), "");
  ASSERT_EQ(two.tryLoad("gun2.mdl"), "");
  const auto& barrels1 = one.header->bodyParts[0].models[0].meshes[1];
  const auto& barrels2 = two.header->bodyParts[0].models[0].meshes[1];
  EXPECT_EQ(barrels2.commandTriangles, 2 * barrels1.commandTriangles);
  // The triangle count stored in the mesh must agree with the triangles its draw commands produce.
  EXPECT_EQ(static_cast<uint32_t>(barrels1.triangleCount), barrels1.commandTriangles);
}

// Drawn through the game's renderer at the origin with the frame unturned:
// the barrel reaches out along the frame's right axis (+x), the axis the
// turret aims and fires along, the gun stands upright (+y), and "shoot1"
// pulls the barrel back.
TEST(GeneratedModelDrawing, TheBarrelPointsAlongTheFiringAxisAndRecoils) {
  platform::headless::HeadlessPlatform services;
  testing_support::RecordingDevice recording;
  Application application;
  application.device = recording.get();
  // The global points at a local object and is set back to null at the end. All checks in this
  // test are EXPECT, so a failed one still lets control reach that reset.
  activeApplication = &application;
  model_testing::ModelFolder folder;
  fs::copy(testing_support::dataDir() / "model", folder.path() / "model", fs::copy_options::recursive);

  struct Reach {
    // The limits start inverted so that the first vertex replaces all four. With no vertices they
    // stay at 1e9 and the range checks fail.
    float right = -1e9f, left = 1e9f, top = -1e9f, bottom = 1e9f;
  };
  auto reachOf = [](const platform::headless::DrawRecord& draw) {
    // This mirrors the layout of a recorded vertex, 24 bytes with position, colour and texture
    // coordinates. A different stride in the recorded bytes would turn every later position into
    // nonsense.
    struct Vertex {
      float x, y, z;
      uint32_t colour;
      float u, v;
    };
    std::vector<Vertex> v(draw.vertices.size() / sizeof(Vertex));
    std::memcpy(v.data(), draw.vertices.data(), v.size() * sizeof(Vertex));
    Reach r;
    for (const Vertex& p : v) {
      r.right = std::max(r.right, p.x);
      r.left = std::min(r.left, p.x);
      r.top = std::max(r.top, p.y);
      r.bottom = std::min(r.bottom, p.y);
    }
    return r;
  };
  auto drawn = [&](AnimatedModel& gun) {
    // Old records go first, so that index 1 below means the barrels of this draw and not of an
    // earlier one.
    recording->draws.clear();
    recording->beginScene();
    gun.draw(recording.get(), nullptr, 0);
    recording->endScene();
    EXPECT_EQ(recording->draws.size(), 2u);  // the body, then the barrels
    // A wrong number of draws gives back the inverted limits, which avoids reading past the end of
    // the list.
    return recording->draws.size() == 2 ? reachOf(recording->draws[1]) : Reach{};
  };

  AnimatedModel gun("gun1.mdl", 0, 0, 0);
  Reach rest = drawn(gun);
  EXPECT_NEAR(rest.right, 32, 0.5);
  EXPECT_GT(rest.left, 0);
  EXPECT_GT(rest.bottom, 0);
  EXPECT_LT(rest.top, 15);

  gun.setSequence("shoot1");
  gun.advanceFrame(0.05f);  // frame 1 of 6 at 20 frames a second: the barrel fully back
  Reach kicked = drawn(gun);
  // The barrel tip moves from 32 to 26, a recoil of 6 units.
  EXPECT_NEAR(kicked.right, 26, 0.5);
  activeApplication = nullptr;
}

}  // namespace
