#pragma once
// The OpenGL context of one device. Textures keep it alive, so a texture the
// game releases after the device still deletes its GL name in a live context.

#include <SDL.h>

#include <memory>

namespace platform::sdl {

class GlContext {
 public:
  GlContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
  ~GlContext() {
    if (context_) SDL_GL_DeleteContext(context_);
  }
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  SDL_Window* window() const { return window_; }
  void makeCurrent() const { SDL_GL_MakeCurrent(window_, context_); }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
};

using GlContextPtr = std::shared_ptr<GlContext>;

}  // namespace platform::sdl
