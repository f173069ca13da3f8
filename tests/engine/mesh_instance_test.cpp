/*
 * Loads small X files through the mesh cache and checks what a MeshInstance makes of them: shared
 * meshes and textures, bounds, segment hits, and the states and matrix of its draws. The fixture
 * writes the files to a temporary game folder and sets up the cache on a recording device. Loading
 * turns the vertices about x, so a quad written in the x-y plane lies flat in the tests. Failures
 * to load end the process and are watched in a child.
 */
#include "engine/mesh_instance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/game_folder.h"
#include "engine/texture_cache.h"
#include "shell/application.h"
#include "tests/platform/image_files.h"
#include "tests/platform/xfile_fixtures.h"
#include "tests/support/recording_device_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using namespace platform;

// Says on standard error that the game's shutdown ran, for tests of the
// error path that watch a child process.
class GameStandIn : public Application {
 public:
  // The line is matched by the death test, which thereby proves that shutdown runs on the way out.
  Result shutdown() override {
    std::fprintf(stderr, "[shutdown ran]\n");
    return 0;
  }
};

// A flat quad of side 10 in the file's x-y plane, at x offset `x`.
std::string quadFile(float x) {
  // Both triangles start at corner 0 and together fill the square. Once loaded and turned, the
  // quad covers x to x + 10 and z from 0 down to -10, at a height near 0.
  char body[512];
  std::snprintf(body, sizeof body,
                "Mesh { 4; %f;0.0;0.0;, %f;10.0;0.0;, %f;10.0;0.0;, %f;0.0;0.0;; 2; 3;0,1,2;, 3;0,2,3;; }", x, x,
                x + 10, x + 10);
  return xfile_fixtures::textFile(body);
}

// A box with corners at +-12.7 on every axis.
std::string boxFile() {
  std::string body = "Mesh { 8;";
  // The bits of i pick the signs: i = 5 is binary 101 and gives (12.7, -12.7, 12.7). The last
  // corner ends in ";;" to close the list, the others in ";,". Two faces are enough, as the bounds
  // test needs the corners and not a closed surface.
  for (int i = 0; i < 8; ++i) {
    char corner[64];
    std::snprintf(corner, sizeof corner, "%s;%s;%s;%s", (i & 1) ? "12.7" : "-12.7", (i & 2) ? "12.7" : "-12.7",
                  (i & 4) ? "12.7" : "-12.7", i == 7 ? ";" : ",");
    body += corner;
  }
  body += " 2; 3;0,1,2;, 3;5,6,7;; }";
  return xfile_fixtures::textFile(body);
}

class MeshInstanceTest : public testing_support::RecordingDeviceTest {
 public:
  void SetUp() override {
    // The base goes first, because it provides the device that app and the mesh cache use.
    RecordingDeviceTest::SetUp();
    app.device = device;
    // The files lie under the game folder, which is not the working folder.
    gameFolder = dir.path().string();
    dir.write("xfiles/ship.x", xfile_fixtures::textFile(xfile_fixtures::TWO_FRAME_BODY));
    // PNG data under a .jpg name: the ending does not tell the real format of this picture.
    dir.write("xfiles/tex/Red.jpg", image_files::encode(image_files::quadrants(3), "png"));
    dir.write("xfiles/up.x", xfile_fixtures::textFile(
                                 "Mesh { 3; 0.0;0.0;1.0;, 1.0;0.0;1.0;, 0.0;1.0;1.0;; 1; 3;0,1,2;; }"));
    dir.write("xfiles/box.x", boxFile());
    dir.write("xfiles/flat.x", quadFile(0));
    dir.write("xfiles/two.x", xfile_fixtures::textFile(
                                  "Frame { Mesh { 4; 0.0;0.0;0.0;, 0.0;10.0;0.0;, 10.0;10.0;0.0;, 10.0;0.0;0.0;; "
                                  "2; 3;0,1,2;, 3;0,2,3;; } }"
                                  "Frame { FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, "
                                  "0.0,0.0,1.0,0.0, 20.0,0.0,0.0,1.0;; } "
                                  "Mesh { 4; 0.0;0.0;0.0;, 0.0;10.0;0.0;, 10.0;10.0;0.0;, 10.0;0.0;0.0;; "
                                  "2; 3;0,1,2;, 3;0,2,3;; } }"));
    createMeshCache();
    currentTexture = nullptr;
  }
  void TearDown() override {
    // World vertices belong to the instance that computed them, so destroying the cache would not
    // free them.
    for (MeshInstance* instance : {&first, &second}) instance->releaseWorldVertices();
    destroyMeshCache();
    gameFolder.clear();
    // app ends with the fixture, and the global pointer must not go on referring to it.
    activeApplication = nullptr;
    RecordingDeviceTest::TearDown();
  }

  // init() has to come first: it clears the mesh and sets scale, alpha and visibility, and
  // setMesh() then fills in what the cache entry holds.
  MeshInstance placed(const std::string& name) {
    MeshInstance instance;
    instance.init();
    instance.setMesh(name);
    return instance;
  }

  GameStandIn app;
  testing_support::TempDir dir;
  // Members and not locals, so that TearDown can release their world vertices even when an ASSERT
  // leaves a test early.
  MeshInstance first, second;
};

TEST_F(MeshInstanceTest, SameFileSharesOneCacheEntry) {
  first.init();
  second.init();
  first.setMesh("ship.x");
  second.setMesh("ship.x");
  EXPECT_EQ(meshCacheCount, 1);
  EXPECT_EQ(first.mesh, second.mesh);
  // The instance borrows the entry's own texture array, so it must not be used after the entry is
  // released.
  EXPECT_EQ(first.textures, meshCache[0].textures);
  EXPECT_EQ(second.name, "ship.x");
  ASSERT_EQ(first.subsetCount, 2u);
  // The material texture, named with "\" and another letter case than on disk.
  EXPECT_NE(first.textures[0], nullptr);
  EXPECT_EQ(first.textures[1], nullptr);
  // Ambient follows diffuse.
  EXPECT_FLOAT_EQ(first.materials[1].ambient.b, 1);
  // Changing the mesh adds an entry and keeps the old one, which first still uses.
  second.setMesh("up.x");
  EXPECT_EQ(meshCacheCount, 2);
  // A name in another letter case than the file on disk still loads, as an
  // entry of its own.
  second.setMesh("UP.x");
  EXPECT_EQ(meshCacheCount, 3);
  EXPECT_EQ(meshCache[2].name, "UP.x");
}

TEST_F(MeshInstanceTest, LoadTurnsEveryVertexAQuarterAboutX) {
  first = placed("up.x");
  // The file's (0, 0, 1) ends up at about (0, 1, 0). The turn is slightly short of 90 degrees:
  // 1.57 radians has sine 0.9999997 and cosine 0.0008, which is why z is not quite 0.
  const MeshVertex& v = first.mesh->vertices()[0];
  EXPECT_FLOAT_EQ(v.position.x, 0);
  EXPECT_NEAR(v.position.y, 0.9999997f, 1e-6f);
  EXPECT_NEAR(v.position.z, 0.0008f, 1e-5f);
  // Normals are made again from the turned face: its +z normal turned with it.
  EXPECT_NEAR(v.normal.y, 0.9999997f, 1e-6f);
  EXPECT_NEAR(v.normal.z, 0.0008f, 1e-5f);
}

TEST_F(MeshInstanceTest, BoundsTruncateEachAxis) {
  first = placed("box.x");
  first.frame.position = Vec3(100, 0, 50);
  first.computeBounds();
  // The box is measured from the instance's own position: moved to x = 100, it still reaches 12.7.
  EXPECT_NEAR(first.boxMax.x, 12.7f, 1e-4f);
  EXPECT_NEAR(first.boxMin.z, -12.71f, 0.01f);
  // 12.7 is cut to 12 on each axis before the diagonal is taken, giving 20.78 where the full value
  // would give 22.0.
  EXPECT_NEAR(first.radius, 12 * std::sqrt(3.0f), 1e-4f);
  ASSERT_NE(first.worldVertices, nullptr);  // left in place for the owner
  first.scale = Vec3(2, 2, 2);
  first.computeBounds();
  // The cut comes after the scale: 25.4 becomes 25. Doubling the earlier 12 would give 24.
  EXPECT_NEAR(first.radius, 25 * std::sqrt(3.0f), 1e-4f);
}

TEST_F(MeshInstanceTest, SegmentAboveAFlatMeshStillHits) {
  first = placed("flat.x");
  Vec3 out(-1, -1, -1);
  // The segment runs level, 50 above the quad, and still hits: what counts here is that it crosses
  // the quad's outline seen from above.
  EXPECT_TRUE(intersectSegmentMesh(0, 50, 0, &first, Vec3(5, 50, 10), Vec3(5, 50, -20), out));
  EXPECT_NEAR(out.x, 5, 1e-3f);
  Vec3 untouched(-1, -1, -1);
  out = untouched;
  // x = 50 lies outside the quad's 0 to 10. A miss must leave the caller's point as it was.
  EXPECT_FALSE(intersectSegmentMesh(0, 50, 0, &first, Vec3(50, 50, 10), Vec3(50, 50, -20), out));
  EXPECT_FLOAT_EQ(out.x, untouched.x);
}

TEST_F(MeshInstanceTest, HitNearestTheReferencePointWins) {
  first = placed("two.x");
  Vec3 out;
  // The quads cover x 0 to 10 and 20 to 30, and the segment crosses both. It is the same in both
  // calls, so only the reference point, at x = 40 and then at x = -10, can decide which hit is
  // returned.
  ASSERT_TRUE(intersectSegmentMesh(40, 0, -5, &first, Vec3(-10, 0, -5), Vec3(40, 0, -5), out));
  EXPECT_GE(out.x, 20);
  ASSERT_TRUE(intersectSegmentMesh(-10, 0, -5, &first, Vec3(-10, 0, -5), Vec3(40, 0, -5), out));
  EXPECT_LE(out.x, 10);
}

// The placed vertices are kept between hit tests; every change they were made
// from must place them again.
TEST_F(MeshInstanceTest, HitTestFollowsEveryChangeOfPlacement) {
  struct Case {
    const char* change;
    std::function<void(MeshInstance&)> apply;
    float hitX;  // crossed by the quad only after the change
  };
  // The quad starts at x 0 to 10. Moved it covers 100 to 110, scaled 0 to 30, turned half round
  // -10 to 0, so each hitX lies inside the new place and outside the old one.
  const Case cases[] = {
      {"position", [](MeshInstance& m) { m.frame.position = Vec3(100, 0, 0); }, 105},
      {"scale", [](MeshInstance& m) { m.scale = Vec3(3, 1, 1); }, 25},
      {"turn", [](MeshInstance& m) { m.frame.rotate(0, 1, 0, 3.14159265); }, -5},
      {"mesh data",
       [](MeshInstance& m) {
         // This edit touches no field of the instance, so comparing position, scale and axes alone
         // would miss it.
         uint8_t* bytes = nullptr;
         ASSERT_TRUE(succeeded(m.mesh->lockVertexBuffer(0, &bytes)));
         auto* vertices = reinterpret_cast<MeshVertex*>(bytes);
         for (uint32_t i = 0; i < m.mesh->vertexCount(); ++i) vertices[i].position.x += 100;
         m.mesh->unlockVertexBuffer();
       },
       105},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // The mesh data case alters vertices that the cache shares, so each round loads the file
    // afresh.
    destroyMeshCache();
    createMeshCache();
    // Has to precede the assignment, which overwrites the pointer to the old array.
    first.releaseWorldVertices();
    first = placed("flat.x");
    Vec3 out;
    // Besides proving the miss, this call places the vertices once, so that the next one has old
    // data it could wrongly reuse.
    ASSERT_FALSE(intersectSegmentMesh(0, 0, 0, &first, Vec3(c.hitX, 0, 10), Vec3(c.hitX, 0, -20), out));
    c.apply(first);
    ASSERT_TRUE(intersectSegmentMesh(0, 0, 0, &first, Vec3(c.hitX, 0, 10), Vec3(c.hitX, 0, -20), out));
    EXPECT_NEAR(out.x, c.hitX, 1e-3f);
  }
  // A segment of no length crosses nothing, even inside the outline.
  Vec3 out;
  // The last case left the quad at x 100 to 110, so this point is within its outline.
  EXPECT_FALSE(intersectSegmentMesh(0, 0, 0, &first, Vec3(105, 0, -5), Vec3(105, 0, -5), out));
}

TEST_F(MeshInstanceTest, DrawSetsItsStatesAndBlendsOnlyBelowFullAlpha) {
  first = placed("ship.x");
  first.frame.position = Vec3(1, 2, 3);
  device->beginScene();
  first.draw();
  first.alpha = 0.999f;
  first.draw();
  first.visible = 0;
  first.draw();
  device->endScene();
  // ship.x has two subsets, so each visible draw makes two records: 0 and 1 are opaque, 2 and 3
  // have alpha 0.999. The invisible draw adds none.
  ASSERT_EQ(device->draws.size(), 4u);
  const auto& opaque = device->draws[0].state;
  EXPECT_EQ(opaque.renderStates[RS_ALPHABLENDENABLE], 0u);
  EXPECT_EQ(device->draws[2].state.renderStates[RS_ALPHABLENDENABLE], 1u);
  EXPECT_FLOAT_EQ(device->draws[2].state.material.diffuse.a, 0.999f);
  EXPECT_FLOAT_EQ(opaque.material.diffuse.r, 0.95f);
  EXPECT_FLOAT_EQ(opaque.material.ambient.g, 0.95f);
  EXPECT_EQ(opaque.stageStates[0][TSS_COLOROP], TOP_MODULATE);
  EXPECT_EQ(opaque.stageStates[0][TSS_ALPHAARG1], TA_DIFFUSE);
  EXPECT_EQ(opaque.stageStates[0][TSS_MIPFILTER], TEXF_LINEAR);
  EXPECT_EQ(opaque.stageStates[0][TSS_ADDRESSU], TADDRESS_MIRROR);
  EXPECT_EQ(opaque.renderStates[RS_SHADEMODE], SHADE_GOURAUD);
  // Row 3 of the matrix holds the translation, here the position (1, 2, 3).
  EXPECT_FLOAT_EQ(opaque.world.m[3][0], 1);
  EXPECT_FLOAT_EQ(opaque.world.m[3][2], 3);
  EXPECT_EQ(opaque.textures[0], first.textures[0]);
  EXPECT_EQ(device->draws[1].state.textures[0], nullptr);
  // Agrees with the last subset drawn, which has no texture.
  EXPECT_EQ(currentTexture, nullptr);
  // The world matrix is put back to the identity.
  EXPECT_FLOAT_EQ(device->state.world.m[3][0], 0);
  EXPECT_FLOAT_EQ(device->state.world.m[0][0], 1);
}

TEST_F(MeshInstanceTest, WorldVerticesAgreeWithTheDrawnWorldMatrix) {
  first = placed("ship.x");
  first.frame.rotate(0.3f, 1, -0.2f, 0.9);
  first.frame.rotate(1, 0, 0, -0.4);
  first.frame.position = Vec3(5, -2, 30);
  // The uneven scale together with two turns makes the order of steps matter: scaling after
  // turning would give other points and fail the comparison.
  first.scale = Vec3(2, 0.5f, 3);
  first.computeWorldVertices();
  device->beginScene();
  first.draw();
  device->endScene();
  const Matrix& w = device->draws.at(0).state.world;
  const auto& vertices = first.mesh->vertices();
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Float3& p = vertices[i].position;
    const Float3& q = first.worldVertices[i].position;
    // A row vector times the matrix: each result takes one column, and row 3 adds the translation.
    EXPECT_NEAR(q.x, p.x * w.m[0][0] + p.y * w.m[1][0] + p.z * w.m[2][0] + w.m[3][0], 1e-3f) << i;
    EXPECT_NEAR(q.y, p.x * w.m[0][1] + p.y * w.m[1][1] + p.z * w.m[2][1] + w.m[3][1], 1e-3f) << i;
    EXPECT_NEAR(q.z, p.x * w.m[0][2] + p.y * w.m[1][2] + p.z * w.m[2][2] + w.m[3][2], 1e-3f) << i;
  }
}

TEST_F(MeshInstanceTest, FindCachedMesh) {
  // A name that is found gives its index. One that is not gives a number no lower than the count:
  // 1 for an empty cache, 2 for a cache of two. Callers must compare the result with the count; 1
  // alone does not mean a hit.
  EXPECT_EQ(findCachedMesh("ship.x", meshCache, 0), 1);
  first = placed("ship.x");
  second = placed("up.x");
  EXPECT_EQ(findCachedMesh("up.x", meshCache, meshCacheCount), 1);
  EXPECT_EQ(findCachedMesh("UP.x", meshCache, meshCacheCount), 2);
}

TEST_F(MeshInstanceTest, ReleaseFreesTheEntry) {
  first = placed("ship.x");
  // Gives the entry world vertices of its own, so that release() has all four arrays to free.
  meshCache[0].computeWorldVertices();
  meshCache[0].release();
  EXPECT_EQ(meshCache[0].mesh, nullptr);
  EXPECT_EQ(meshCache[0].textures, nullptr);
  EXPECT_EQ(meshCache[0].materials, nullptr);
  EXPECT_EQ(meshCache[0].worldVertices, nullptr);
  // The one entry is already released, so the count is cleared before TearDown destroys the cache.
  meshCacheCount = 0;
}

TEST(MeshInstance, InitGivesTheStartingValues) {
  MeshInstance instance;
  instance.init();
  EXPECT_EQ(instance.mesh, nullptr);
  EXPECT_EQ(instance.subsetCount, 0u);
  // The draw test sees this starting mode on the device as TADDRESS_MIRROR.
  EXPECT_EQ(instance.textureAddressMode, 2);
  EXPECT_FLOAT_EQ(instance.scale.y, 1);
  EXPECT_EQ(instance.visible, 1);
  EXPECT_EQ(instance.hitPoints, 100);
  EXPECT_FLOAT_EQ(instance.alpha, 1.0f);
  EXPECT_FLOAT_EQ(instance.frame.forward.z, 1);
}

using MeshInstanceDeathTest = MeshInstanceTest;

TEST_F(MeshInstanceDeathTest, FileThatCannotBeLoadedEndsTheProgram) {
  // In this style the child starts the test program anew and runs SetUp again, instead of going on
  // from a fork of the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  headless.system.onMessageBox = [](const platform::headless::RecordedMessageBox& box) {
    std::fprintf(stderr, "[%s] %s|\n", box.caption.c_str(), box.text.c_str());
  };
  dir.write("xfiles/broken.x", "xof 0303txt 0032 Mesh { 3; 0.0;");
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* box;
  } cases[] = {
      {"missing", [&] { first.setMesh("missing.x"); }, "\\[Error\\] Error read X file   missing.x\\|"},
      {"damaged", [&] { first.setMesh("broken.x"); }, "Error read X file   broken.x\\|"},
      {"cache full",
       [&] {
         // No entry is called ship.x and no slot is free, so the load has nowhere to go. This runs
         // in the child alone; the parent's cache stays as it was for TearDown.
         meshCacheCount = MESH_CACHE_SIZE;
         for (int i = 0; i < MESH_CACHE_SIZE; ++i) meshCache[i].name = "m" + std::to_string(i);
         first.setMesh("ship.x");
       },
       "Error read X file   ship.x\\|"},
      {"name too long", [&] { first.setMesh(std::string(52, 'n')); }, "Error read X file   n+\\|"},
  };
  for (const Case& c : cases) {
    // The pattern spans both lines, so the box must be shown before shutdown runs, and the process
    // must then end with code 1.
    EXPECT_EXIT(c.run(), ::testing::ExitedWithCode(1), std::string(c.box) + "\n\\[shutdown ran\\]") << c.what;
  }
}

}  // namespace
