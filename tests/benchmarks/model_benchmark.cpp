// Cost of posing and drawing one animated model a frame: a 40-bone chain
// with rotation and position streams, 2,000 vertices in strips and fans,
// drawn through the recording device and through the OpenGL device (run with
// SDL_VIDEODRIVER=offscreen where there is no display).

#include <benchmark/benchmark.h>

#include "engine/animated_model.h"
#include "engine/game_folder.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/window.h"
#include "shell/application.h"
#include "tests/support/model_writer.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"

namespace {

using namespace testing_support;

constexpr int kBones = 40;
constexpr int kVertices = 2000;
constexpr int kFrames = 30;
constexpr int kRunLength = 50;

// Builds the model in memory. The constants depend on each other: 2,000 vertices make 40 runs of
// 50, one run for each of the 40 bones.
MdlDescription benchmarkModel() {
  MdlDescription d;
  MdlSequence idle;
  idle.name = "idle";
  idle.frames = kFrames;
  idle.fps = 15;
  for (int b = 0; b < kBones; ++b) {
    MdlBone bone;
    // Bone 0 gets parent -1 and so is the root; each later bone hangs from the one before it,
    // which makes the chain as deep as it can be.
    bone.parent = b - 1;
    bone.value = {0, 0, 5, 0, 0, 0};
    bone.scale = {0.1f, 0.1f, 0.1f, 0.001f, 0.001f, 0.001f};
    d.bones.push_back(bone);
    MdlBoneAnimation anim;
    std::vector<int16_t> wave;
    // Values stay within -150 to 149. Bone 0 starts -150, -113, -76, and b * 11 shifts the pattern
    // so that neighbouring bones differ. With the scales above this is about 15 units of movement
    // or 0.15 radians of turn.
    for (int f = 0; f < kFrames; ++f) wave.push_back(int16_t((f * 37 + b * 11) % 300 - 150));
    anim[0] = {MdlRun{wave, kFrames}};
    anim[4] = {MdlRun{wave, kFrames}};
    // The same 30 frames are split into two runs of 15. The first stores only 10 values, so its
    // last five frames hold the tenth value; the second stores all 15. This exercises both the
    // held tail and the step from run to run.
    anim[5] = {MdlRun{{wave.begin(), wave.begin() + 10}, 15}, MdlRun{{wave.begin() + 15, wave.end()}, 15}};
    idle.animation.push_back(anim);
  }
  d.sequences.push_back(idle);
  d.textures = {{"hull.bmp", 0, 256, 256}, {"glass.tga", 0, 64, 64}};
  MdlModel model;
  for (int v = 0; v < kVertices; ++v) {
    model.vertices.push_back({float(v % 17), float(v % 23), float(v / 50)});
    // This equals v / 50, so vertices 0 to 49 follow bone 0 and 1950 to 1999 follow bone 39. The
    // index always stays below kBones.
    model.vertexBones.push_back(uint8_t(v * kBones / kVertices));
  }
  for (int m = 0; m < 4; ++m) {
    MdlMesh mesh;
    mesh.skinReference = m % 2;
    // Each mesh takes its own quarter of the vertices: mesh 1 starts at 500 and its last run at
    // 950. The bound keeps a run from reaching into the next quarter.
    for (int start = m * (kVertices / 4); start + kRunLength <= (m + 1) * (kVertices / 4); start += kRunLength) {
      MdlTriangleRun run;
      // Every third run is a fan, which gives 14 fans and 26 strips. Either kind makes 48
      // triangles from 50 vertices, 1,920 in all.
      run.fan = (start / kRunLength) % 3 == 0;
      for (int i = 0; i < kRunLength; ++i) run.vertices.push_back({start + i, i * 5, i * 3});
      mesh.runs.push_back(run);
    }
    model.meshes.push_back(mesh);
  }
  d.bodyParts.push_back({1, {model}});
  return d;
}

platform::Device* createDevice(platform::GraphicsSystem* system, platform::WindowHandle window) {
  platform::PresentParameters params;
  params.windowed = 1;
  params.backBufferWidth = 640;
  params.backBufferHeight = 480;
  params.backBufferFormat = platform::FORMAT_X8R8G8B8;
  params.enableAutoDepthStencil = 1;
  params.presentationInterval = 0x80000000u;  // immediate: the drawing is measured, not the display
  params.autoDepthStencilFormat = platform::FORMAT_D24S8;
  platform::Device* made = nullptr;
  // Null comes back both for a missing system and for a failed creation; the caller then skips the
  // benchmark.
  if (!system || platform::failed(system->createDevice(0, platform::DEVICE_HAL, window,
                                                       platform::CREATE_HARDWARE_VERTEXPROCESSING, &params, &made)))
    return nullptr;
  return made;
}

// The model files, the cache and one instance on `device`.
class ModelScene {
 public:
  // The folder, the files, the cache and the active application are all in place before the model
  // is constructed, because its constructor is handed only a file name and numbers. The device may
  // be null when nothing will be drawn.
  explicit ModelScene(platform::Device* device) {
    gameFolder = dir_.path().string();
    writeMdlFiles((dir_.path() / "model").string(), "bench.mdl", writeMdl(benchmarkModel()));
    modelCache = new AnimatedModel[MODEL_CACHE_SIZE];
    modelCacheCount = 0;
    application_.device = device;
    activeApplication = &application_;
    model = new AnimatedModel("bench.mdl", 0, 0, 0);
    // drawBodyPart takes no part number, so the part has to be chosen beforehand.
    model->setUpBodyPart(0);
  }
  ~ModelScene() {
    // The model is deleted before the cache array. The scratch folder and the application are
    // members, so they outlast this whole body.
    delete model;
    activeApplication = nullptr;
    delete[] modelCache;
    modelCache = nullptr;
    modelCacheCount = 0;
    gameFolder.clear();
  }
  void poseAndDraw(platform::Device* device) {
    // Time moves first, then the bones are posed for the new time, then the mesh is drawn with
    // them. At 15 frames a second a step of 0.016 s is 0.24 of an animation frame, so most poses
    // fall between two stored frames.
    model->advanceFrame(0.016f);
    model->setUpBones();
    model->drawBodyPart(device);
  }

  AnimatedModel* model = nullptr;

 private:
  TempDir dir_;
  Application application_;
};

void BM_ModelSetUpBones(benchmark::State& state) {
  platform::headless::HeadlessPlatform headless;
  // No device is needed, as this loop only poses and never draws.
  ModelScene scene(nullptr);
  for (auto _ : state) {
    scene.model->advanceFrame(0.016f);
    scene.model->setUpBones();
  }
  state.counters["bones"] = kBones;
}
BENCHMARK(BM_ModelSetUpBones);

void BM_ModelSetUpBonesAndDrawBodyPartRecordingDevice(benchmark::State& state) {
  platform::headless::HeadlessPlatform headless;
  testing_support::RecordingDevice recording;
  platform::headless::HeadlessDevice* device = recording.get();
  {
    ModelScene scene(device);
    // One scene spans all the iterations, which keeps its begin and end out of the measured work.
    device->beginScene();
    for (auto _ : state) {
      scene.poseAndDraw(device);
      // The recording device keeps every draw and log line; forget them.
      device->draws.clear();
      headless.log.clear();
    }
    device->endScene();
    state.counters["triangles"] = double(scene.model->currentModel->drawnTriangleBound());
  }
}
BENCHMARK(BM_ModelSetUpBonesAndDrawBodyPartRecordingDevice);

intptr_t benchWindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return platform::services().windows->defaultWindowProc(window, message, wParam, lParam);
}

void BM_ModelSetUpBonesAndDrawBodyPartOpenGL(benchmark::State& state) {
  platform::sdl::SdlPlatform sdl;
  platform::WindowSystem* windows = platform::services().windows;
  windows->registerClass({"model benchmark", benchWindowProc, 0});
  platform::WindowHandle window =
      windows->createWindow("model benchmark", "model benchmark", platform::STYLE_POPUP, 0, 0, 640, 480);
  platform::GraphicsSystem* system = platform::services().graphics->createGraphicsSystem(120);
  platform::Device* device = window ? createDevice(system, window) : nullptr;
  if (!device) {
    state.SkipWithError("no OpenGL device (run with SDL_VIDEODRIVER=offscreen)");
    if (system) system->release();
    return;
  }
  {
    // The inner block ends the scene's life before the device is released, so the model and cache
    // are torn down while the device still exists.
    ModelScene scene(device);
    for (auto _ : state) {
      device->clear(platform::CLEAR_TARGET | platform::CLEAR_ZBUFFER, 0, 1, 0);
      device->beginScene();
      scene.poseAndDraw(device);
      device->endScene();
      // Presenting is part of the timed frame, as are the clear and the scene calls, unlike in the
      // recording benchmark.
      device->present();
    }
  }
  device->release();
  system->release();
  windows->destroyWindow(window);
}
BENCHMARK(BM_ModelSetUpBonesAndDrawBodyPartOpenGL);

}  // namespace
