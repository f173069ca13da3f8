// A posed two-bone model with a ".tga" skin drawn by the OpenGL device.

#include <filesystem>

#include "engine/animated_model.h"
#include "engine/game_folder.h"
#include "engine/texture_tables.h"
#include "shell/application.h"
#include "tests/sdl/gl_device_fixture.h"
#include "tests/support/model_writer.h"
#include "tests/support/tga_writer.h"

namespace {

using namespace gltest;
using namespace testing_support;

// A root block 10 wide and 20 tall, and a child arm 6 wide and 15 long on
// top of it, turned about the model's y axis (the viewing axis here) by a
// -90..90 degree controller.
MdlDescription armModel() {
  MdlDescription d;
  MdlBone root, arm;
  arm.parent = 0;
  arm.value = {0, 0, 20, 0, 0, 0};
  arm.controller[4] = 0;
  d.bones = {root, arm};
  d.controllers.push_back({MODEL_CONTROL_YR, -90, 90, 0});
  MdlSequence idle;
  idle.name = "idle";
  idle.animation.resize(2);
  d.sequences.push_back(idle);
  d.textures.push_back({"barrel.tga", 0, 8, 8});
  MdlModel model;
  model.vertices = {{-5, 0, 0}, {5, 0, 0}, {-5, 0, 20}, {5, 0, 20}, {-3, 0, 0}, {3, 0, 0}, {-3, 0, 15}, {3, 0, 15}};
  model.vertexBones = {0, 0, 0, 0, 1, 1, 1, 1};
  MdlMesh mesh;
  for (int first : {0, 4})
    mesh.runs.push_back(
        {false, {{first, 0, 8}, {first + 1, 8, 8}, {first + 2, 0, 0}, {first + 3, 8, 0}}});
  model.meshes.push_back(mesh);
  d.bodyParts.push_back({1, {model}});
  return d;
}

bool textured(Color32 c) { return green(c) > 150 && blue(c) < 60; }  // the green and yellow checks
bool background(Color32 c) { return red(c) < 10 && green(c) < 10 && blue(c) < 10; }

class ModelPixels : public GlDeviceTest {
 protected:
  void SetUp() override {
    GlDeviceTest::SetUp();
    previousFolder_ = std::filesystem::current_path();
    // The texture tables open their files from the working folder, the
    // models from the game folder: both are the scratch folder here.
    std::filesystem::current_path(dir_.path());
    gameFolder = dir_.path().string();
    writeMdlFiles((dir_.path() / "model").string(), "arm.mdl", writeMdl(armModel()));
    std::vector<Color32> texels;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) texels.push_back(((x / 2 + y / 2) % 2) ? 0xFF20D020 : 0xFFE0E020);
    writeTga(dir_.path() / "model/barrel.tga", 8, 8, texels);
    application_.device = device_;
    activeApplication = &application_;
    modelCache = new AnimatedModel[MODEL_CACHE_SIZE];
    modelCacheCount = 0;
  }
  void TearDown() override {
    delete[] modelCache;
    modelCache = nullptr;
    modelCacheCount = 0;
    emptyTextureTables();
    activeApplication = nullptr;
    gameFolder.clear();
    std::filesystem::current_path(previousFolder_);
    GlDeviceTest::TearDown();
  }

  std::vector<Color32> drawArm(float degrees, const std::string& picture) {
    AnimatedModel model("arm.mdl", 0, -10, 60);
    model.setController(0, degrees);
    device_->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1, 0);
    device_->beginScene();
    perspectiveCamera();
    device_->setRenderState(RS_CULLMODE, CULL_NONE);
    model.draw(device_, modelTextures, modelTextureCount);
    device_->endScene();
    model.releaseVertexBuffer();
    return backBuffer(picture);
  }

  testing_support::TempDir dir_;
  Application application_;
  std::filesystem::path previousFolder_;
};

TEST_F(ModelPixels, APosedArmLeansAndItsSkinShows) {
  ASSERT_EQ(modelTextureCount, 0);
  const auto upright = drawArm(0, "model_arm_upright");
  ASSERT_EQ(modelTextureCount, 1);
  ASSERT_NE(modelTextures[0], nullptr) << "barrel.tga did not load";
  // The root block stands at the centre, the arm straight above it.
  EXPECT_TRUE(textured(at(upright, 32, 32)));
  EXPECT_TRUE(textured(at(upright, 32, 12)));
  EXPECT_TRUE(background(at(upright, 20, 12)));
  EXPECT_TRUE(background(at(upright, 44, 12)));

  const auto leaning = drawArm(45, "model_arm_posed");
  EXPECT_TRUE(textured(at(leaning, 32, 32)));
  // The arm has left the upright place and leans to the right only.
  EXPECT_TRUE(background(at(leaning, 32, 10)));
  EXPECT_TRUE(textured(at(leaning, 37, 17)));
  EXPECT_TRUE(background(at(leaning, 27, 17)));
}

}  // namespace
