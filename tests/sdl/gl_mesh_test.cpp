// A ".x" mesh drawn through the OpenGL device: the loader's winding and
// normals reach the screen as the game expects them.

#include "platform/d3dx_mesh.h"
#include "tests/sdl/gl_device_fixture.h"

namespace gltest {
namespace {

// A square facing the camera, two triangles clockwise on screen, normals
// toward the camera.
const char kSquare[] = R"(xof 0303txt 0032
Mesh {
 4;
 -1.0;-1.0;0.0;,
 -1.0;1.0;0.0;,
 1.0;1.0;0.0;,
 1.0;-1.0;0.0;;
 2;
 3;0,1,2;,
 3;0,2,3;;
 MeshNormals {
  1;
  0.0;0.0;-1.0;;
  2;
  3;0,0,0;,
  3;0,0,0;;
 }
}
)";

TEST_F(GlDeviceTest, AMeshFromAnXFileDrawsLitWithItsFrontToTheCamera) {
  std::vector<MeshMaterial> materials;
  uint32_t materialCount = 0;
  Mesh* mesh = nullptr;
  std::string reason;
  ASSERT_EQ(loadMeshFromXInMemory(kSquare, sizeof kSquare - 1, 0, device_, &materials, &materialCount, &mesh, &reason),
            RESULT_OK)
      << reason;
  perspectiveCamera();
  Matrix world = identity();
  world.m[3][2] = 4;
  device_->setTransform(TRANSFORM_WORLD, world);
  Light light;
  light.type = LIGHT_DIRECTIONAL;
  light.diffuse = {0.5f, 1, 0.5f, 1};
  light.direction = {0, 0, 1};
  device_->setLight(0, light);
  device_->lightEnable(0, true);
  Material material;
  material.diffuse = {1, 1, 1, 1};
  device_->setMaterial(material);
  device_->setTextureStageState(0, TSS_COLORARG1, TA_DIFFUSE);
  device_->setTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
  device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
  device_->beginScene();
  ASSERT_EQ(mesh->drawSubset(0), RESULT_OK);
  device_->endScene();
  auto px = backBuffer("mesh_square");
  EXPECT_TRUE(near(at(px, 32, 32), makeArgb(255, 128, 255, 128)));  // culling kept it: its front faces us
  EXPECT_EQ(at(px, 2, 2), 0xFF000000u);                              // and it has its size
  mesh->release();
}

}  // namespace
}  // namespace gltest
