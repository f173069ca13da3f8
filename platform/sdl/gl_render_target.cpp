// The OpenGL device drawing into a texture: the texture becomes the colour
// attachment of a framebuffer the device keeps for the purpose.

#include "platform/sdl/gl_api.h"
#include "platform/sdl/gl_device.h"

namespace platform::sdl {

Result GlDevice::setRenderTarget(Texture* target) {
  context_->makeCurrent();
  SurfaceDesc desc;
  if (target) {
    // Within the back buffer's size, so viewports checked against it fit.
    if (failed(target->getLevelDesc(0, &desc)) || !(desc.usage & USAGE_RENDER_TARGET) ||
        desc.width > params_.backBufferWidth || desc.height > params_.backBufferHeight)
      return RESULT_INVALID_CALL;
    if (!targetFramebuffer_) glGenFramebuffers(1, &targetFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
    // Only this device's textures reach it.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           static_cast<GlTexture*>(target)->name(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      bindDrawTarget();
      return RESULT_NOT_AVAILABLE;
    }
    holdResource<GlTexture>(renderTarget_, static_cast<GlTexture*>(target));
  } else {
    holdResource<GlTexture>(renderTarget_, nullptr);
    desc.width = params_.backBufferWidth;
    desc.height = params_.backBufferHeight;
    backBuffer_.bindForDrawing();
  }
  // The whole target, with whatever follows the viewport.
  return setViewport(Viewport{0, 0, desc.width, desc.height, 0.0f, 1.0f});
}

void GlDevice::bindDrawTarget() {
  if (renderTarget_)
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
  else
    backBuffer_.bindForDrawing();
}

void GlDevice::dropRenderTarget() {
  holdResource<GlTexture>(renderTarget_, nullptr);
  if (targetFramebuffer_) glDeleteFramebuffers(1, &targetFramebuffer_);
  targetFramebuffer_ = 0;
}

}  // namespace platform::sdl
