// Costs of the mesh path: 200 mesh instances drawn in one frame through the
// recording device and through the OpenGL device (offscreen), and loading a
// 5,000-triangle text ".x" file.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/mesh_instance.h"
#include "engine/texture_cache.h"
#include "platform/d3dx_math.h"
#include "platform/d3dx_mesh.h"
#include "platform/graphics.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/window.h"
#include "shell/application.h"
#include "tests/support/recording_device.h"
#include "tests/support/test_paths.h"

namespace {

using namespace platform;

constexpr int INSTANCES_PER_FRAME = 200;

// A wavy n x n grid of quads with normals and texture coordinates: 2 n^2 triangles.
std::string gridMeshFile(int n) {
  // There is one more vertex than quads along each side: n = 12 gives 13 x 13 = 169 vertices. The
  // count has to match the lines written by the loop below.
  std::string text = "xof 0303txt 0032\nMesh Grid {\n" + std::to_string((n + 1) * (n + 1)) + ";\n";
  char line[128];
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x) {
      // Entries are parted by a comma and the last one ends in a second semicolon, which closes
      // the list in the text format. Subtracting n / 2.0 centres the grid on the origin, and the
      // wave runs along x with a height of 2.
      std::snprintf(line, sizeof line, "%f;%f;%f;%s\n", x - n / 2.0, y - n / 2.0, std::sin(x * 0.3) * 2,
                    (x == n && y == n) ? ";" : ",");
      text += line;
    }
  text += std::to_string(n * n) + ";\n";
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // The vertices were written row by row, so (x, y) has index y * (n + 1) + x. For n = 12 the
      // first quad is 0, 13, 14, 1: down one row, across, and back up.
      int a = y * (n + 1) + x;
      std::snprintf(line, sizeof line, "4;%d,%d,%d,%d;%s\n", a, a + n + 1, a + n + 2, a + 1,
                    (x == n - 1 && y == n - 1) ? ";" : ",");
      text += line;
    }
  // This block sits inside the Mesh block and needs one pair per vertex in the same order as the
  // positions. Dividing by n stretches the texture once over the whole grid.
  text += "MeshTextureCoords {\n" + std::to_string((n + 1) * (n + 1)) + ";\n";
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x) {
      std::snprintf(line, sizeof line, "%f;%f;%s\n", x / double(n), y / double(n), (x == n && y == n) ? ";" : ",");
      text += line;
    }
  // The first brace closes the texture coordinates and the last one the mesh. The single material
  // names no texture file, so none has to be supplied beside the mesh.
  text += "}\nMeshMaterialList { 1; 1; 0;; Material { 0.8;0.8;0.8;1.0;; 8.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; } }\n}\n";
  return text;
}

class BenchApplication : public Application {};

// A folder holding "xfiles/grid.x" and made the working folder while it lives.
struct MeshFolder {
  MeshFolder() : previous(std::filesystem::current_path()) {
    dir.write("xfiles/grid.x", gridMeshFile(12));  // 288 triangles, about a game ship
    std::filesystem::current_path(dir.path());
  }
  // The destructor body runs before the members are destroyed, so the process has already left the
  // scratch folder when dir goes.
  ~MeshFolder() { std::filesystem::current_path(previous); }
  testing_support::TempDir dir;
  std::filesystem::path previous;
};

// The frame of play's share of mesh work: the view and light set once, then
// every instance placed and drawn.
void drawFrames(benchmark::State& state, Device* device, const std::function<void()>& afterFrame) {
  // The set-up order matters: the application gets its device and the working folder holds the
  // grid before the cache is made and the instances ask for their mesh by name.
  BenchApplication app;
  app.device = device;
  MeshFolder folder;
  createMeshCache();
  // This global may still hold a pointer from an earlier benchmark with another device.
  currentTexture = nullptr;
  std::vector<MeshInstance> instances(INSTANCES_PER_FRAME);
  for (int i = 0; i < INSTANCES_PER_FRAME; ++i) {
    instances[i].init();
    instances[i].setMesh("grid.x");
    // Twenty instances to a row and ten rows: x runs from -300 to 270 and z from 100 to 370, well
    // short of the far plane at 2000.
    instances[i].frame.position = Vec3((i % 20) * 30.0f - 300, 0, (i / 20) * 30.0f + 100);
  }
  Matrix projection;
  matrixPerspectiveFovLH(&projection, 0.8f, 1, 1, 2000);
  device->setTransform(TRANSFORM_PROJECTION, projection);
  Light light;
  light.type = LIGHT_DIRECTIONAL;
  light.diffuse = {1, 1, 1, 1};
  light.direction = {0, -1, 1};
  device->setLight(0, light);
  device->lightEnable(0, true);

  for (auto _ : state) {
    device->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
    device->beginScene();
    for (MeshInstance& instance : instances) instance.draw();
    device->endScene();
    // The hook runs inside the timed loop, so clearing the recording or presenting the picture
    // counts towards the frame.
    afterFrame();
  }
  // One item is one instance, so the reported rate is instances per second and not frames.
  state.SetItemsProcessed(state.iterations() * INSTANCES_PER_FRAME);
  // The cache goes while the device is still alive, since the callers release it only after this
  // function returns. The global application pointer is cleared because app is a local.
  destroyMeshCache();
  activeApplication = nullptr;
}

Device* createDevice(GraphicsSystem* system, WindowHandle window) {
  PresentParameters params;
  params.windowed = 1;
  params.backBufferWidth = 640;
  params.backBufferHeight = 480;
  params.backBufferFormat = FORMAT_X8R8G8B8;
  params.swapEffect = SWAP_DISCARD;
  params.enableAutoDepthStencil = 1;
  params.presentationInterval = 0x80000000u;  // immediate: the drawing is measured, not the display
  params.autoDepthStencilFormat = FORMAT_D24S8;
  Device* device = nullptr;
  // A null system is caught before it is used, and a failed creation also gives null, so the
  // caller has a single case to test.
  if (!system || failed(system->createDevice(0, DEVICE_HAL, window, CREATE_HARDWARE_VERTEXPROCESSING, &params,
                                             &device)))
    return nullptr;
  return device;
}

void BM_DrawMeshInstancesRecordingDevice(benchmark::State& state) {
  headless::HeadlessPlatform headless;
  testing_support::RecordingDevice recording;
  drawFrames(state, recording.get(), [&] {
    // Without this the recorded lists would grow with each iteration, and memory growth would
    // creep into the timing.
    recording->draws.clear();
    recording->clears.clear();
  });
}
BENCHMARK(BM_DrawMeshInstancesRecordingDevice)->Unit(benchmark::kMillisecond);

intptr_t benchWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return services().windows->defaultWindowProc(window, message, wParam, lParam);
}

void BM_DrawMeshInstancesOpenGL(benchmark::State& state) {
  // The platform object has to exist before services() is asked for windows and graphics, and it
  // must outlive all that is made from them.
  sdl::SdlPlatform sdl;
  WindowSystem* windows = services().windows;
  windows->registerClass({"mesh benchmark", benchWindowProc, 0});
  WindowHandle window = windows->createWindow("mesh benchmark", "mesh benchmark", STYLE_POPUP, 0, 0, 640, 480);
  GraphicsSystem* system = services().graphics->createGraphicsSystem(120);
  Device* device = window ? createDevice(system, window) : nullptr;
  if (!device) {
    state.SkipWithError("no OpenGL device (run with SDL_VIDEODRIVER=offscreen)");
    if (system) system->release();
    return;
  }
  drawFrames(state, device, [&] { device->present(); });
  // Released in the reverse order of creation: the device, then the system that made it, then the
  // window it drew into.
  device->release();
  system->release();
  windows->destroyWindow(window);
}
BENCHMARK(BM_DrawMeshInstancesOpenGL)->Unit(benchmark::kMillisecond);

void BM_LoadTextMesh5000Triangles(benchmark::State& state) {
  testing_support::TempDir dir;
  dir.write("grid.x", gridMeshFile(50));  // 50 x 50 quads: 5,000 triangles
  const std::string path = (dir / "grid.x").string();
  for (auto _ : state) {
    Mesh* mesh = nullptr;
    std::vector<MeshMaterial> materials;
    uint32_t count = 0;
    // The device argument is null and the mesh is kept in system memory, so the time covers
    // reading and parsing without any graphics device.
    if (failed(loadMeshFromX(path, MESH_SYSTEMMEM, nullptr, &materials, &count, &mesh))) {
      state.SkipWithError("grid did not load");
      return;
    }
    benchmark::DoNotOptimize(mesh->faceCount());
    // Each pass owns the mesh it loaded and gives it back, so the release is part of the measured
    // time.
    mesh->release();
  }
  // Bytes are the file size times the passes, which reports parsing speed as throughput. The file
  // is still there because dir lives to the end of the function.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadTextMesh5000Triangles)->Unit(benchmark::kMillisecond);

}  // namespace
