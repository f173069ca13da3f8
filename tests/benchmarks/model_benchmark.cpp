// Cost of posing and drawing one animated model a frame: a 40-bone chain
// with rotation and position streams, 2,000 vertices in strips and fans,
// drawn through the recording device.

#include <benchmark/benchmark.h>

#include "engine/animated_model.h"
#include "engine/game_folder.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_platform.h"
#include "shell/application.h"
#include "tests/support/model_writer.h"
#include "tests/support/test_paths.h"

namespace {

using namespace testing_support;

constexpr int kBones = 40;
constexpr int kVertices = 2000;
constexpr int kFrames = 30;
constexpr int kRunLength = 50;

MdlDescription benchmarkModel() {
  MdlDescription d;
  MdlSequence idle;
  idle.name = "idle";
  idle.frames = kFrames;
  idle.fps = 15;
  for (int b = 0; b < kBones; ++b) {
    MdlBone bone;
    bone.parent = b - 1;
    bone.value = {0, 0, 5, 0, 0, 0};
    bone.scale = {0.1f, 0.1f, 0.1f, 0.001f, 0.001f, 0.001f};
    d.bones.push_back(bone);
    MdlBoneAnimation anim;
    std::vector<int16_t> wave;
    for (int f = 0; f < kFrames; ++f) wave.push_back(int16_t((f * 37 + b * 11) % 300 - 150));
    anim[0] = {MdlRun{wave, kFrames}};
    anim[4] = {MdlRun{wave, kFrames}};
    anim[5] = {MdlRun{{wave.begin(), wave.begin() + 10}, 15}, MdlRun{{wave.begin() + 15, wave.end()}, 15}};
    idle.animation.push_back(anim);
  }
  d.sequences.push_back(idle);
  d.textures = {{"hull.bmp", 0, 256, 256}, {"glass.tga", 0, 64, 64}};
  MdlModel model;
  for (int v = 0; v < kVertices; ++v) {
    model.vertices.push_back({float(v % 17), float(v % 23), float(v / 50)});
    model.vertexBones.push_back(uint8_t(v * kBones / kVertices));
  }
  for (int m = 0; m < 4; ++m) {
    MdlMesh mesh;
    mesh.skinReference = m % 2;
    for (int start = m * (kVertices / 4); start + kRunLength <= (m + 1) * (kVertices / 4); start += kRunLength) {
      MdlTriangleRun run;
      run.fan = (start / kRunLength) % 3 == 0;
      for (int i = 0; i < kRunLength; ++i) run.vertices.push_back({start + i, i * 5, i * 3});
      mesh.runs.push_back(run);
    }
    model.meshes.push_back(mesh);
  }
  d.bodyParts.push_back({1, {model}});
  return d;
}

class ModelScene {
 public:
  ModelScene() {
    gameFolder = dir_.path().string();
    writeMdlFiles((dir_.path() / "model").string(), "bench.mdl", writeMdl(benchmarkModel()));
    modelCache = new AnimatedModel[MODEL_CACHE_SIZE];
    modelCacheCount = 0;
    system_ = platform::services().graphics->createGraphicsSystem(120);
    platform::PresentParameters params;
    params.windowed = 1;
    params.backBufferWidth = 640;
    params.backBufferHeight = 480;
    params.backBufferFormat = platform::FORMAT_X8R8G8B8;
    platform::Device* made = nullptr;
    system_->createDevice(0, platform::DEVICE_HAL, nullptr, platform::CREATE_HARDWARE_VERTEXPROCESSING, &params,
                          &made);
    device = static_cast<platform::headless::HeadlessDevice*>(made);
    application_.device = device;
    activeApplication = &application_;
    model = new AnimatedModel("bench.mdl", 0, 0, 0);
    device->beginScene();
  }
  ~ModelScene() {
    device->endScene();
    delete model;
    activeApplication = nullptr;
    device->release();
    system_->release();
    delete[] modelCache;
    modelCache = nullptr;
    modelCacheCount = 0;
    gameFolder.clear();
  }
  // The recording device keeps every draw and log line; forget them.
  void forget() {
    device->draws.clear();
    platform_.log.clear();
  }

  platform::headless::HeadlessDevice* device = nullptr;
  AnimatedModel* model = nullptr;

 private:
  platform::headless::HeadlessPlatform platform_;
  TempDir dir_;
  Application application_;
  platform::GraphicsSystem* system_ = nullptr;
};

void BM_ModelSetUpBones(benchmark::State& state) {
  ModelScene scene;
  for (auto _ : state) {
    scene.model->advanceFrame(0.016f);
    scene.model->setUpBones();
  }
  state.counters["bones"] = kBones;
}
BENCHMARK(BM_ModelSetUpBones);

void BM_ModelSetUpBonesAndDrawBodyPart(benchmark::State& state) {
  ModelScene scene;
  scene.model->setUpBodyPart(0);
  for (auto _ : state) {
    scene.model->advanceFrame(0.016f);
    scene.model->setUpBones();
    scene.model->drawBodyPart(scene.device);
    scene.forget();
  }
  state.counters["triangles"] = double(scene.model->currentModel->drawnTriangleBound());
}
BENCHMARK(BM_ModelSetUpBonesAndDrawBodyPart);

}  // namespace
