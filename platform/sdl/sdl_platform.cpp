#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <malloc.h>

#include "platform/sdl/sdl_system.h"
#include "platform/sdl/sdl_windows.h"

namespace platform::sdl {

namespace {

// Blocks from this size up (decoded images, texture levels, the driver's
// copies of them) are mapped from the system and given back when freed.
// glibc would raise the threshold after the first such block is freed, and
// later ones then stay resident in the heap long after a loading is over.
constexpr int LARGE_BLOCK = 128 * 1024;
// Free memory the heap keeps at its top before it gives any back: room for a
// frame's own churn, which would otherwise shrink and grow the heap each frame.
constexpr int KEPT_TOP = 2 * 1024 * 1024;

}  // namespace

SdlPlatform::SdlPlatform() {
  mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
  mallopt(M_TRIM_THRESHOLD, KEPT_TOP);
  SDL_Init(0);
  system_ = std::make_unique<SdlSystem>();
  windows_ = std::make_unique<SdlWindows>();
  bundle_.system = system_.get();
  bundle_.windows = windows_.get();
  bundle_.graphics = &graphics_;
  bundle_.input = &input_;
  bundle_.audio = &audio_;
  installServices(bundle_);
}

SdlPlatform::~SdlPlatform() {
  // Cleared first, so services() stops handing out pointers before their objects are destroyed.
  installServices(Services{});
  windows_.reset();
  system_.reset();
  closeMixer();
  SDL_Quit();
}

}  // namespace platform::sdl
