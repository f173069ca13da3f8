/*
 * Exercises a mesh loaded from the two-frame fixture: drawing by material, locking its buffers,
 * recomputing normals, bounds, segment hits and optimizing. Draws go to a recording device, and
 * the tests read the recorded draws back to see which vertices were sent. Vertices 0 to 3 and
 * faces 0 and 1 are the quad with material 0; vertices 4 to 6 and face 2 are the triangle with
 * material 1. Two further tests build a mesh directly, without a device, to check the refusal to
 * draw and the grouping of faces.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/d3dx_mesh.h"
#include "tests/support/recording_device_fixture.h"
#include "tests/platform/xfile_fixtures.h"

namespace {

using namespace platform;
using platform::headless::DrawKind;

class MeshObjectTest : public testing_support::RecordingDeviceTest {
 public:
  void SetUp() override {
    RecordingDeviceTest::SetUp();
    std::string file = xfile_fixtures::textFile(xfile_fixtures::TWO_FRAME_BODY);
    ASSERT_EQ(loadMeshFromXInMemory(file.data(), file.size(), MESH_SYSTEMMEM, device, nullptr, nullptr, &mesh),
              RESULT_OK);
    device->beginScene();
  }
  // Closes the scene opened in SetUp and releases the mesh while its device still exists; the base
  // class runs its own teardown last. The mesh is null when loading failed.
  void TearDown() override {
    device->endScene();
    if (mesh) mesh->release();
    RecordingDeviceTest::TearDown();
  }

  // Copies one vertex out of the recorded bytes of a draw. The index counts vertices in drawing
  // order, not in the mesh's vertex buffer, and must lie inside that draw.
  MeshVertex drawnVertex(size_t draw, size_t vertex) const {
    MeshVertex v;
    std::memcpy(&v, device->draws.at(draw).vertices.data() + vertex * sizeof v, sizeof v);
    return v;
  }

  Mesh* mesh = nullptr;
};

TEST_F(MeshObjectTest, DrawsOneMaterialGroupAsATriangleList) {
  ASSERT_EQ(mesh->drawSubset(1), RESULT_OK);
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& draw = device->draws[0];
  EXPECT_EQ(draw.kind, DrawKind::UserPointer);
  EXPECT_EQ(draw.type, PRIMITIVE_TRIANGLE_LIST);
  EXPECT_EQ(draw.primitiveCount, 1u);
  // Three floats of position, three of normal and two of texture coordinates make 32 bytes.
  EXPECT_EQ(draw.stride, 32u);
  EXPECT_EQ(draw.state.vertexShader, FVF_POSITION_NORMAL_UV);
  // The corner (0, 1, 0) is scaled by 2 and moved up by 5, which gives y = 7.
  EXPECT_FLOAT_EQ(drawnVertex(0, 1).position.y, 7);  // the triangle's top corner

  ASSERT_EQ(mesh->drawSubset(0), RESULT_OK);
  EXPECT_EQ(device->draws.back().primitiveCount, 2u);
  // A material without faces draws nothing.
  EXPECT_EQ(mesh->drawSubset(5), RESULT_OK);
  EXPECT_EQ(device->draws.size(), 2u);
}

TEST_F(MeshObjectTest, WrittenVerticesShowInTheNextDraw) {
  mesh->drawSubset(1);
  uint8_t* bytes = nullptr;
  ASSERT_EQ(mesh->lockVertexBuffer(0, &bytes), RESULT_OK);
  EXPECT_EQ(mesh->lockVertexBuffer(0, &bytes), RESULT_INVALID_CALL);
  EXPECT_EQ(mesh->drawSubset(1), RESULT_INVALID_CALL);  // not while locked
  // Vertex 5 is the triangle's second corner, so it comes back as vertex 1 of the draw.
  reinterpret_cast<MeshVertex*>(bytes)[5].position.y = 42;
  ASSERT_EQ(mesh->unlockVertexBuffer(), RESULT_OK);
  EXPECT_EQ(mesh->unlockVertexBuffer(), RESULT_INVALID_CALL);
  mesh->drawSubset(1);
  // This is draw 1, not 2: the draw refused during the lock was not recorded.
  EXPECT_FLOAT_EQ(drawnVertex(1, 1).position.y, 42);
}

TEST_F(MeshObjectTest, IndicesWrittenOutOfRangeStopDrawsUntilMended) {
  uint8_t* bytes = nullptr;
  ASSERT_EQ(mesh->lockIndexBuffer(0, &bytes), RESULT_OK);
  auto* indices = reinterpret_cast<uint16_t*>(bytes);
  // The mesh has 7 vertices, so 900 points past them. Drawing, normals and hit tests all have to
  // refuse instead of reading there.
  indices[0] = 900;
  mesh->unlockIndexBuffer();
  EXPECT_EQ(mesh->drawSubset(0), RESULT_INVALID_CALL);
  EXPECT_EQ(computeNormals(mesh), RESULT_INVALID_CALL);
  EXPECT_FALSE(mesh->intersectSegment({10.5f, 0.5f, -1}, {10.5f, 0.5f, 1}, nullptr));

  mesh->lockIndexBuffer(0, &bytes);
  reinterpret_cast<uint16_t*>(bytes)[0] = 0;
  mesh->unlockIndexBuffer();
  EXPECT_EQ(mesh->drawSubset(0), RESULT_OK);
  // No bad index reached the device while the mesh was broken.
  EXPECT_TRUE(device->faults.empty());
}

TEST_F(MeshObjectTest, NormalsFollowTheFaces) {
  // Turn the quad to face +z by swapping its corners' order.
  uint8_t* bytes = nullptr;
  mesh->lockIndexBuffer(0, &bytes);
  auto* indices = reinterpret_cast<uint16_t*>(bytes);
  // The fan 0,1,2, 0,2,3 becomes 0,2,1, 0,3,2. The triangle is left alone, so its normal still
  // faces -z.
  std::swap(indices[1], indices[2]);
  std::swap(indices[4], indices[5]);
  mesh->unlockIndexBuffer();
  ASSERT_EQ(computeNormals(mesh), RESULT_OK);
  EXPECT_FLOAT_EQ(mesh->vertices()[0].normal.z, 1);
  EXPECT_FLOAT_EQ(mesh->vertices()[4].normal.z, -1);
}

TEST_F(MeshObjectTest, BoundsAndSegmentHits) {
  Float3 low, high;
  ASSERT_TRUE(mesh->boundingBox(&low, &high));
  EXPECT_FLOAT_EQ(low.x, 10);
  EXPECT_FLOAT_EQ(high.x, 12);
  EXPECT_FLOAT_EQ(high.y, 7);

  // The quad and the triangle both lie in z = 0; from either side the first
  // face crossed is the one reported.
  SegmentHit hit;
  // The segment runs from z = 4 to z = -4 and meets the plane after 4 of 8 units. The point lies
  // on the quad's diagonal, so either of its two faces may be reported.
  ASSERT_TRUE(mesh->intersectSegment({10.5f, 0.5f, 4}, {10.5f, 0.5f, -4}, &hit));
  EXPECT_FLOAT_EQ(hit.fraction, 0.5f);
  EXPECT_FLOAT_EQ(hit.point.z, 0);
  EXPECT_LT(hit.face, 2u);
  ASSERT_TRUE(mesh->intersectSegment({10.5f, 5.5f, -1}, {10.5f, 5.5f, 3}, &hit));
  EXPECT_EQ(hit.face, 2u);
  // From z = -1 to 3 the plane is 1 of 4 units along.
  EXPECT_FLOAT_EQ(hit.fraction, 0.25f);
  EXPECT_FALSE(mesh->intersectSegment({10.5f, 0.5f, 1}, {10.5f, 0.5f, 4}, &hit));  // stops short
  EXPECT_FALSE(mesh->intersectSegment({20, 0.5f, -1}, {20, 0.5f, 1}, &hit));
}

TEST_F(MeshObjectTest, OptimizeKeepsTheVertexOrder) {
  std::vector<uint32_t> remap;
  ASSERT_EQ(mesh->optimizeInplace(MESHOPT_ATTRSORT, &remap), RESULT_OK);
  EXPECT_EQ(remap, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(MeshObject, WithoutADeviceDrawsAreRefused) {
  Mesh* mesh = new Mesh(nullptr, 0, std::vector<MeshVertex>(3), {0, 1, 2}, {0});
  EXPECT_EQ(mesh->drawSubset(0), RESULT_INVALID_CALL);
  mesh->release();
}

TEST(MeshObject, FacesAreGroupedByMaterial) {
  // The face with material 0 moves to the front, and the two with material 1 keep their order
  // behind it. Together those two use vertices 0 to 3, hence a vertex count of 4.
  Mesh* mesh = new Mesh(nullptr, 0, std::vector<MeshVertex>(4), {0, 1, 2, 1, 2, 3, 0, 2, 3}, {1, 0, 1});
  EXPECT_EQ(mesh->attributes(), (std::vector<uint32_t>{0, 1, 1}));
  EXPECT_EQ(mesh->indices(), (std::vector<uint16_t>{1, 2, 3, 0, 1, 2, 0, 2, 3}));
  ASSERT_EQ(mesh->attributeTable().size(), 2u);
  EXPECT_EQ(mesh->attributeTable()[1].faceStart, 1u);
  EXPECT_EQ(mesh->attributeTable()[1].faceCount, 2u);
  EXPECT_EQ(mesh->attributeTable()[1].vertexCount, 4u);
  mesh->release();
}

}  // namespace
