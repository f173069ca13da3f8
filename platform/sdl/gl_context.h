#pragma once
// The OpenGL context of one device. Textures keep it alive, so a texture the
// game releases after the device still deletes its GL name in a live context.

#include <SDL.h>

#include <memory>

#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

class GlContext {
 public:
  GlContext(SdlWindow* window, SDL_GLContext context) : window_(window), context_(context) {}
  ~GlContext() {
    if (context_) SDL_GL_DeleteContext(context_);
  }
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // Once the window is gone (the shell clears its SDL window when it destroys
  // it) the context simply stays current: nothing is drawn any more.
  void makeCurrent() const {
    if (window_->sdl) SDL_GL_MakeCurrent(window_->sdl, context_);
  }

 private:
  SdlWindow* window_;
  SDL_GLContext context_;
};

using GlContextPtr = std::shared_ptr<GlContext>;

}  // namespace platform::sdl
