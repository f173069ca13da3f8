// Frames through the OpenGL device on a hidden window (run with
// SDL_VIDEODRIVER=offscreen where there is no display): 200 lit, textured,
// fogged meshes' worth of indexed triangle lists, and 200 blended screen
// quads, each frame cleared, presented and waited for.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/d3dx_math.h"
#include "platform/device_defaults.h"
#include "platform/sdl/gl_device.h"
#include "platform/sdl/gl_graphics_system.h"
#include "platform/sdl/sdl_window.h"
#include "tests/benchmarks/benchmark_present_params.h"

namespace {

using namespace platform;

// Both frame loops place objects 20 to a row, so 200 fills ten rows. The 20 is written out in the
// loops and the 200 in the benchmark names; neither follows a change made here.
constexpr int kObjects = 200;
constexpr int kGrid = 8;  // each mesh: an 8 x 8 grid of quads, 128 triangles

// Eight packed floats, 32 bytes, in the order FVF_POSITION_NORMAL_UV declares. The size is also
// the stream stride, so a member added or moved here would make the device read the wrong values.
struct LitVertex {
  float x, y, z, nx, ny, nz, u, v;
};
// Same rule as above for FVF_SCREEN_COLOR_UV. Positions are already in pixels, and rhw stands
// where a transformed vertex carries 1/w.
struct ScreenVertex {
  float x, y, z, rhw;
  Color32 color;
  float u, v;
};

// A window, a device of 800 x 600 and a 64 x 64 texture with mip levels.
class Scene {
 public:
  // Stops at the first failure and leaves what it has made in the members, where the destructor
  // finds it. Call it once per Scene: a second call would overwrite the pointers without releasing
  // them.
  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    window_.sdl = SDL_CreateWindow("bench", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_.sdl) return false;
    system_ = new sdl::GlGraphicsSystem();
    PresentParameters p = benchmarkPresentParams();
    Device* made = nullptr;
    if (failed(system_->createDevice(0, DEVICE_HAL, &window_, CREATE_HARDWARE_VERTEXPROCESSING, &p, &made)))
      return false;
    // Kept as the OpenGL type because the frame loops call finish() through it; the drawing calls
    // go through Device.
    device = static_cast<sdl::GlDevice*>(made);
    device->createTexture(64, 64, 0, 0, FORMAT_A8R8G8B8, POOL_MANAGED, &texture);
    // The levels are filled one by one with the same pattern, not scaled down from level 0.
    for (uint32_t level = 0; level < texture->levelCount(); ++level) {
      SurfaceDesc desc;
      texture->getLevelDesc(level, &desc);
      LockedRect locked;
      texture->lockRect(level, &locked, 0);
      for (uint32_t y = 0; y < desc.height; ++y)
        for (uint32_t x = 0; x < desc.width; ++x) {
          // Bit 2 of x ^ y gives checks of 4 x 4 texels: (4, 0) takes the first colour, (4, 4) the
          // second. Levels of 4 x 4 and smaller never set that bit, so they are one plain colour.
          const Color32 c = ((x ^ y) & 4) ? 0xFFC08040u : 0xFF4080C0u;
          // Rows are stepped by the pitch, which may be larger than width x 4.
          std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * 4, &c, 4);
        }
      texture->unlockRect(level);
    }
    return true;
  }
  // Goes from the dependent to what it depends on: texture, device, system, window, video. The
  // null checks serve an open() that stopped half way.
  ~Scene() {
    if (texture) texture->release();
    if (device) device->release();
    if (system_) system_->release();
    if (window_.sdl) SDL_DestroyWindow(window_.sdl);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  sdl::GlDevice* device = nullptr;
  Texture* texture = nullptr;

 private:
  sdl::SdlWindow window_;
  sdl::GlGraphicsSystem* system_ = nullptr;
};

// Buffers, lights, fog and filters are set once, outside the timing. World matrix, material and
// texture are set again for each mesh, so the time includes those state calls as well as the
// draws.
void BM_GlDevice200LitMeshesPerFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.open()) {
    state.SkipWithError("no OpenGL device (set SDL_VIDEODRIVER=offscreen)");
    return;
  }
  Device* d = scene.device;
  // One grid mesh, bent into a dome so the light varies over it.
  std::vector<LitVertex> vertices;
  // Both ends are included: 8 quads a side need 9 x 9 = 81 vertices.
  for (int j = 0; j <= kGrid; ++j)
    for (int i = 0; i <= kGrid; ++i) {
      const float x = i - kGrid / 2.0f, y = j - kGrid / 2.0f, z = -(x * x + y * y) * 0.1f;
      // 0.04 is 0.2 squared, so this is the length of (0.2x, 0.2y, -1) and the stored normal has
      // length 1. At a corner, x = y = -4, it is sqrt(0.64 + 0.64 + 1), about 1.51.
      const float len = std::sqrt(0.04f * x * x + 0.04f * y * y + 1);
      vertices.push_back({x, y, z, 0.2f * x / len, 0.2f * y / len, -1 / len, i / float(kGrid), j / float(kGrid)});
    }
  std::vector<uint16_t> indices;
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) {
      // One row down is kGrid + 1 vertices further. The first quad has a = 0, b = 1, c = 9, e = 10
      // and gives triangles 0 9 1 and 1 9 10, both wound the same way.
      const uint16_t a = static_cast<uint16_t>(j * (kGrid + 1) + i), b = a + 1, c = a + kGrid + 1, e = c + 1;
      indices.insert(indices.end(), {a, c, b, b, c, e});
    }
  VertexBuffer* vb = nullptr;
  IndexBuffer* ib = nullptr;
  d->createVertexBuffer(static_cast<uint32_t>(vertices.size() * sizeof(LitVertex)), 0, FVF_POSITION_NORMAL_UV,
                        POOL_MANAGED, &vb);
  d->createIndexBuffer(static_cast<uint32_t>(indices.size() * 2), 0, FORMAT_INDEX16, POOL_MANAGED, &ib);
  uint8_t* bytes = nullptr;
  vb->lock(0, 0, &bytes, 0);
  std::memcpy(bytes, vertices.data(), vertices.size() * sizeof(LitVertex));
  vb->unlock();
  ib->lock(0, 0, &bytes, 0);
  std::memcpy(bytes, indices.data(), indices.size() * 2);
  ib->unlock();

  Matrix projection, world;
  matrixPerspectiveFovLH(&projection, 0.785f, 800.0f / 600.0f, 10, 8000);
  d->setTransform(TRANSFORM_PROJECTION, projection);
  d->setTransform(TRANSFORM_VIEW, identityMatrix());
  // One body fills both lights: direction matters to the directional one, position, range and
  // attenuation to the point light.
  for (uint32_t i = 0; i < 2; ++i) {
    Light light;
    light.type = i == 0 ? LIGHT_DIRECTIONAL : LIGHT_POINT;
    light.diffuse = {1, 0.9f, 0.8f, 0};
    light.direction = {0.3f, -0.5f, 1};
    light.position = {0, 100, 100};
    light.range = 1000;
    light.attenuation0 = 1;
    d->setLight(i, light);
    d->lightEnable(i, true);
  }
  Material material;
  material.diffuse = material.ambient = {1, 1, 1, 1};
  d->setRenderState(RS_AMBIENT, 0xFF202020);
  d->setRenderState(RS_FOGENABLE, 1);
  d->setRenderState(RS_FOGCOLOR, 0xFF333333);
  d->setRenderState(RS_FOGVERTEXMODE, FOG_LINEAR);
  // Render states are 32-bit integers, so a float travels as its bit pattern. Linear fog leaves
  // (400 - 150) / 300, about 0.83, of the colour at depth 150 and about half at 249.5.
  d->setRenderState(RS_FOGSTART, floatBits(100.0f));
  d->setRenderState(RS_FOGEND, floatBits(400.0f));
  d->setTextureStageState(0, TSS_MINFILTER, TEXF_LINEAR);
  d->setTextureStageState(0, TSS_MAGFILTER, TEXF_LINEAR);
  d->setTextureStageState(0, TSS_MIPFILTER, TEXF_LINEAR);
  for (auto _ : state) {
    d->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
    d->beginScene();
    d->setVertexShader(FVF_POSITION_NORMAL_UV);
    d->setStreamSource(0, vb, sizeof(LitVertex));
    d->setIndices(ib, 0);
    for (int k = 0; k < kObjects; ++k) {
      // Mesh 0 stands at (-120, -60, 150), mesh 199 at (108, 48, 249.5). Steps of 12 keep meshes 8
      // wide apart.
      matrixTranslation(&world, (k % 20 - 10) * 12.0f, (k / 20 - 5) * 12.0f, 150 + k * 0.5f);
      d->setTransform(TRANSFORM_WORLD, world);
      d->setMaterial(material);
      d->setTexture(0, scene.texture);
      d->drawIndexedPrimitive(PRIMITIVE_TRIANGLE_LIST, 0, static_cast<uint32_t>(vertices.size()), 0,
                              static_cast<uint32_t>(indices.size() / 3));
    }
    d->endScene();
    d->present();
    // Waits for the drawing itself; without it an iteration might time little more than queuing
    // the commands.
    scene.device->finish();
  }
  // 384 indices a mesh make 128 triangles, 25600 a frame.
  state.counters["triangles/frame"] = static_cast<double>(kObjects * indices.size() / 3);
  // Unbound first, so the device no longer refers to the buffers when they are released; the
  // device itself goes later, with scene.
  d->setStreamSource(0, nullptr, 0);
  d->setIndices(nullptr, 0);
  d->setTexture(0, nullptr);
  vb->release();
  ib->release();
}
BENCHMARK(BM_GlDevice200LitMeshesPerFrame)->Unit(benchmark::kMillisecond);

void BM_GlDevice200BlendedScreenQuadsPerFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.open()) {
    state.SkipWithError("no OpenGL device (set SDL_VIDEODRIVER=offscreen)");
    return;
  }
  Device* d = scene.device;
  d->setRenderState(RS_ZENABLE, 0);
  d->setRenderState(RS_ALPHABLENDENABLE, 1);
  d->setRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  d->setRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
  d->setTextureStageState(0, TSS_MINFILTER, TEXF_LINEAR);
  d->setTextureStageState(0, TSS_MAGFILTER, TEXF_LINEAR);
  d->setTexture(0, scene.texture);
  for (auto _ : state) {
    d->clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1, 0);
    d->beginScene();
    d->setVertexShader(FVF_SCREEN_COLOR_UV);
    for (int k = 0; k < kObjects; ++k) {
      // Quads of 64 on steps of 40 by 60 overlap, so pixels are blended more than once. The last
      // one starts at (760, 540) and runs past the right and bottom edges.
      const float x = static_cast<float>(k % 20) * 40, y = static_cast<float>(k / 20) * 60;
      // Strip order: left top, right top, left bottom, right bottom. Alpha 0x80 is about one half.
      const ScreenVertex quad[4] = {{x, y, 0.5f, 1, 0x80FFFFFFu, 0, 0},
                                    {x + 64, y, 0.5f, 1, 0x80FFFFFFu, 1, 0},
                                    {x, y + 64, 0.5f, 1, 0x80FFFFFFu, 0, 1},
                                    {x + 64, y + 64, 0.5f, 1, 0x80FFFFFFu, 1, 1}};
      d->drawPrimitiveUP(PRIMITIVE_TRIANGLE_STRIP, 2, quad, sizeof(ScreenVertex));
    }
    d->endScene();
    d->present();
    scene.device->finish();
  }
  d->setTexture(0, nullptr);
}
BENCHMARK(BM_GlDevice200BlendedScreenQuadsPerFrame)->Unit(benchmark::kMillisecond);

// A frame that only clears and presents, as a 16-bit back buffer of the
// game's full-screen mode: the cost of the trip to the window. Arguments:
// the ramp (0 the game's brightness ramp, worked out in the shader; 1 one it
// must look up) and whether the clear takes the depth buffer too.
void BM_GlDeviceClearAndPresent(benchmark::State& state) {
  // Set up by hand, not through Scene, because the formats must be changed before the device is
  // created.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no video");
    return;
  }
  sdl::SdlWindow window;
  window.sdl = SDL_CreateWindow("bench", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  auto* system = new sdl::GlGraphicsSystem();
  PresentParameters p = benchmarkPresentParams();
  p.backBufferFormat = FORMAT_R5G6B5;
  p.autoDepthStencilFormat = FORMAT_D16;
  Device* device = nullptr;
  // Without a window createDevice is not tried. Both outcomes reach the shared clean-up below, so
  // there is no early return here.
  if (!window.sdl || failed(system->createDevice(0, DEVICE_HAL, &window, CREATE_HARDWARE_VERTEXPROCESSING, &p,
                                                 &device))) {
    state.SkipWithError("no OpenGL device (set SDL_VIDEODRIVER=offscreen)");
  } else {
    GammaRamp ramp;
    // A straight line whose largest value, 255 x 255 = 65025, still fits 16 bits.
    for (int i = 0; i < 256; ++i) ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<uint16_t>(i * 255);
    if (state.range(0) == 1) ramp.blue[0] = 1;  // no longer linear
    device->setGammaRamp(0, ramp);
    const uint32_t flags = CLEAR_TARGET | (state.range(1) ? uint32_t{CLEAR_ZBUFFER} : 0u);
    for (auto _ : state) {
      device->clear(flags, 0xFF204060u, 1, 0);
      device->beginScene();
      device->endScene();
      device->present();
      static_cast<sdl::GlDevice*>(device)->finish();
    }
    device->release();
  }
  system->release();
  if (window.sdl) SDL_DestroyWindow(window.sdl);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
// The first pair is the base. Each of the others changes one argument, so its difference from the
// base is the cost of the look-up or of the depth clear.
BENCHMARK(BM_GlDeviceClearAndPresent)
    ->ArgNames({"lookedUpRamp", "depth"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
