#pragma once
// A small OpenGL device on a hidden window (SDL_VIDEODRIVER=offscreen needs no
// display), with the vertex layouts the game draws with, a camera and
// helpers that read pixels back and save them as PNGs for a person to look at.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/d3dx_math.h"
#include "platform/device_defaults.h"
#include "platform/sdl/gl_device.h"
#include "platform/sdl/gl_graphics_system.h"
#include "platform/sdl/sdl_window.h"
#include "tests/support/test_paths.h"

namespace gltest {

using namespace platform;

struct LitVertex {  // FVF_POSITION_NORMAL_UV
  float x, y, z, nx, ny, nz, u, v;
};
struct ColorVertex {  // FVF_POSITION_COLOR_UV
  float x, y, z;
  Color32 color;
  float u, v;
};
struct ScreenVertex {  // FVF_SCREEN_COLOR_UV
  float x, y, z, rhw;
  Color32 color;
  float u, v;
};

inline uint8_t red(Color32 c) { return (c >> 16) & 0xFF; }
inline uint8_t green(Color32 c) { return (c >> 8) & 0xFF; }
inline uint8_t blue(Color32 c) { return c & 0xFF; }

// Each channel within `tolerance` of the expected colour's (alpha ignored).
inline ::testing::AssertionResult near(Color32 actual, Color32 expected, int tolerance = 3) {
  auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(red(actual), red(expected)) && close(green(actual), green(expected)) &&
      close(blue(actual), blue(expected)))
    return ::testing::AssertionSuccess();
  char text[80];
  std::snprintf(text, sizeof text, "got %06X, expected %06X", actual & 0xFFFFFF, expected & 0xFFFFFF);
  return ::testing::AssertionFailure() << text;
}

void savePng(const std::string& name, const std::vector<Color32>& pixels, int width, int height);

class GlDeviceTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 64;

  void SetUp() override { openDevice(kSize, kSize); }

  void openDevice(int width, int height) { openDevice("gl test", width, height); }
  // A hidden window of that size, with its title, and a windowed device on it.
  void openDevice(const char* title, int width, int height) {
    // Video starts once per process: opening and closing a display for every
    // test fails now and then under an X server.
    static const bool videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    ASSERT_TRUE(videoReady) << SDL_GetError();
    window_.sdl = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_.sdl, nullptr) << SDL_GetError();
    system_ = new sdl::GlGraphicsSystem();
    params_ = windowedParams(width, height);
    Device* made = nullptr;
    ASSERT_EQ(system_->createDevice(0, DEVICE_HAL, &window_, CREATE_HARDWARE_VERTEXPROCESSING, &params_, &made),
              RESULT_OK);
    device_ = static_cast<sdl::GlDevice*>(made);
  }

  void TearDown() override {
    if (device_) {
      EXPECT_EQ(device_->takeGlError(), 0u) << "OpenGL refused a call";
      device_->release();
    }
    if (system_) system_->release();
    if (window_.sdl) SDL_DestroyWindow(window_.sdl);
  }

  static PresentParameters windowedParams(uint32_t width, uint32_t height) {
    PresentParameters p;
    p.backBufferWidth = width;
    p.backBufferHeight = height;
    p.backBufferFormat = FORMAT_X8R8G8B8;
    p.swapEffect = SWAP_DISCARD;
    p.windowed = 1;
    p.enableAutoDepthStencil = 1;
    p.autoDepthStencilFormat = FORMAT_D24S8;
    return p;
  }

  // A texture of one colour per texel, rows top first, filled through a lock.
  Texture* makeTexture(uint32_t width, uint32_t height, const std::vector<Color32>& texels, uint32_t levels = 1) {
    Texture* t = nullptr;
    EXPECT_EQ(device_->createTexture(width, height, levels, 0, FORMAT_A8R8G8B8, POOL_MANAGED, &t), RESULT_OK);
    for (uint32_t level = 0; level < t->levelCount(); ++level) {
      SurfaceDesc desc;
      t->getLevelDesc(level, &desc);
      LockedRect locked;
      EXPECT_EQ(t->lockRect(level, &locked, 0), RESULT_OK);
      for (uint32_t y = 0; y < desc.height; ++y)
        for (uint32_t x = 0; x < desc.width; ++x) {
          const Color32 c = texels[(y % height) * width + (x % width)];
          std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * 4, &c, 4);
        }
      t->unlockRect(level);
    }
    return t;
  }

  // Unlit, untextured states for flat-coloured test geometry.
  void plainStates() {
    device_->setRenderState(RS_LIGHTING, 0);
    device_->setRenderState(RS_CULLMODE, CULL_NONE);
    device_->setTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    device_->setTextureStageState(0, TSS_COLORARG1, TA_DIFFUSE);
    device_->setTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG1);
    device_->setTextureStageState(0, TSS_ALPHAARG1, TA_DIFFUSE);
  }

  // A screen-space rectangle in one colour, as a strip of two triangles.
  Result drawRect(float left, float top, float right, float bottom, Color32 color, float z = 0.5f,
                  float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    const ScreenVertex quad[4] = {{left, top, z, 1, color, u0, v0},
                                  {right, top, z, 1, color, u1, v0},
                                  {left, bottom, z, 1, color, u0, v1},
                                  {right, bottom, z, 1, color, u1, v1}};
    device_->setVertexShader(FVF_SCREEN_COLOR_UV);
    return device_->drawPrimitiveUP(PRIMITIVE_TRIANGLE_STRIP, 2, quad, sizeof(ScreenVertex));
  }

  // Light 0 as a directional light shining along +z, away from the camera,
  // onto the fronts of faces turned to it.
  void lightAlongTheView(const ColorValue& diffuse) {
    platform::Light light;
    light.type = LIGHT_DIRECTIONAL;
    light.diffuse = diffuse;
    light.direction = {0, 0, 1};
    ASSERT_EQ(device_->setLight(0, light), RESULT_OK);
    ASSERT_EQ(device_->lightEnable(0, true), RESULT_OK);
  }

  void perspectiveCamera() {
    Matrix projection;
    matrixPerspectiveFovLH(&projection, 1.0f, 1.0f, 1.0f, 100.0f);
    device_->setTransform(TRANSFORM_PROJECTION, projection);
    device_->setTransform(TRANSFORM_VIEW, identityMatrix());
    device_->setTransform(TRANSFORM_WORLD, identityMatrix());
  }

  std::vector<Color32> backBuffer(const std::string& pngName) {
    auto pixels = device_->readBackBuffer();
    savePng(pngName, pixels, static_cast<int>(params_.backBufferWidth), static_cast<int>(params_.backBufferHeight));
    return pixels;
  }
  Color32 at(const std::vector<Color32>& pixels, int x, int y) const {
    return pixels[static_cast<size_t>(y) * params_.backBufferWidth + x];
  }

  sdl::SdlWindow window_;
  sdl::GlGraphicsSystem* system_ = nullptr;
  sdl::GlDevice* device_ = nullptr;
  PresentParameters params_;
};

}  // namespace gltest
