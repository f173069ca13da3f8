// A loaded ".x" mesh drawn by MeshInstance on the OpenGL device: lit from the
// front it shows the shared 0.95 grey material; below full alpha it blends.

#include <filesystem>

#include "engine/mesh_instance.h"
#include "engine/texture_cache.h"
#include "shell/application.h"
#include "tests/platform/xfile_fixtures.h"
#include "tests/sdl/gl_device_fixture.h"

namespace {

using namespace gltest;

class MeshDrawTest : public GlDeviceTest {
 protected:
  void SetUp() override {
    GlDeviceTest::SetUp();
    app.device = device_;
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // A square in the file's x-z plane: the load's quarter turn stands it up
    // facing -z, toward a camera at the origin.
    dir.write("xfiles/square.x", xfile_fixtures::textFile(
                                     "Mesh { 4; -1.0;0.0;-1.0;, -1.0;0.0;1.0;, 1.0;0.0;1.0;, 1.0;0.0;-1.0;; "
                                     "1; 4;0,1,2,3;; }"));
    createMeshCache();
    currentTexture = nullptr;
    for (MeshInstance* m : {&opaque, &faded}) {
      m->init();
      m->setMesh("square.x");
    }
    std::filesystem::current_path(previous);
  }
  void TearDown() override {
    destroyMeshCache();
    activeApplication = nullptr;
    GlDeviceTest::TearDown();
  }

  Application app;
  testing_support::TempDir dir;
  std::filesystem::path previous;
  MeshInstance opaque, faded;
};

TEST_F(MeshDrawTest, LitSquareAndAHalfTransparentOne) {
  perspectiveCamera();
  lightAlongTheView({1, 1, 1, 1});
  device_->setRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  device_->setRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);

  opaque.frame.position = Vec3(-1.2f, 0, 6);
  faded.frame.position = Vec3(1.2f, 0, 6);
  faded.alpha = 0.5f;

  device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, makeArgb(255, 0, 0, 255), 1, 0);
  device_->beginScene();
  opaque.draw();
  faded.draw();
  device_->endScene();
  EXPECT_EQ(meshCacheCount, 1);

  auto pixels = backBuffer("mesh_draw_lit_and_faded");
  EXPECT_TRUE(near(at(pixels, 16, 32), makeArgb(255, 242, 242, 242), 4));
  EXPECT_TRUE(near(at(pixels, 48, 32), makeArgb(255, 121, 121, 249), 4));
  EXPECT_TRUE(near(at(pixels, 32, 2), makeArgb(255, 0, 0, 255)));  // background above both
}

}  // namespace
