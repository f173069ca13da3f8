#pragma once
// The real backend's window. Only code inside platform/sdl/ sees it.

#include <SDL.h>

#include <functional>

#include "platform/window_handle.h"

namespace platform::sdl {

class SdlWindow : public Window {
 public:
  // Created with SDL_WINDOW_OPENGL: the graphics device makes its OpenGL
  // context on it.
  SDL_Window* sdl = nullptr;
  // Set by the graphics device; the message pump calls it with `true` on
  // focus loss or minimise and with `false` on focus gain or restore, so a
  // full-screen device can go lost and then ask for a reset.
  std::function<void(bool lost)> onFocusChange;
  // Set once the message pump has seen a focus gain or loss. Before that
  // SDL's focus flag is clear even for a window just shown in front.
  bool focusReported = false;
};

inline SdlWindow* asSdlWindow(WindowHandle w) { return static_cast<SdlWindow*>(w); }

}  // namespace platform::sdl
