#pragma once
// The device's back buffer and its trip to the window. The game draws into an
// off-screen framebuffer of exactly the back-buffer size; present scales it
// into the window keeping its aspect ratio (black bars) through a small shader
// that applies the 256-entry gamma ramp, so a low-resolution full-screen mode
// works on any desktop and brightness shows on any display.

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/sdl/gl_api.h"

namespace platform::sdl {

// The back buffer is drawn with OpenGL's upper-left origin: its rows sit in
// memory top first as the game counts them, viewports need no flip, and a
// primitive's top edge on a pixel centre is filled as the original device
// fills it (OpenGL's own tie rule would fill the bottom edge instead).

// Where a back buffer of one size lands in a window of another: the largest
// rectangle of the same aspect ratio, centred (window pixels, origin lower left).
struct PresentRect {
  int x = 0, y = 0, width = 0, height = 0;
};
PresentRect letterbox(uint32_t sourceWidth, uint32_t sourceHeight, int windowWidth, int windowHeight);

// The step of a ramp whose entry i is i x step on every channel (1 to 257;
// 257 is the identity); 0 for any other ramp, the all-black one included.
uint32_t linearRampStep(const GammaRamp& ramp);

class GlBackBuffer {
 public:
  // Formats a back buffer and its depth buffer can have.
  static bool supportsColorFormat(Format format);
  static bool supportsDepthFormat(Format format);

  GlBackBuffer() = default;
  ~GlBackBuffer();
  GlBackBuffer(const GlBackBuffer&) = delete;
  GlBackBuffer& operator=(const GlBackBuffer&) = delete;

  // (Re)makes the colour and depth attachments; false when the framebuffer is
  // not complete. `depthFormat` FORMAT_UNKNOWN: no depth buffer.
  bool create(uint32_t width, uint32_t height, Format colorFormat, Format depthFormat);
  void bindForDrawing() const;
  GLuint colorTexture() const { return color_; }
  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  // Pixels as ARGB words, top row first.
  std::vector<Color32> read() const;

 private:
  void destroy();
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  uint32_t width_ = 0, height_ = 0;
};

class GlPresenter {
 public:
  GlPresenter() = default;
  ~GlPresenter();
  GlPresenter(const GlPresenter&) = delete;
  GlPresenter& operator=(const GlPresenter&) = delete;

  bool create();
  void setGammaRamp(const GammaRamp& ramp);
  // Draws the back buffer into the bound default framebuffer of the given
  // size. Leaves GL state changed: the device sets its own again afterwards.
  void draw(const GlBackBuffer& back, int windowWidth, int windowHeight);

 private:
  // Links the look-up program, the first time a ramp needs it.
  bool makeRampProgram();

  // A linear ramp is arithmetic in the shader; any other is looked up, by a
  // program linked only once such a ramp is set (of the game's brightness
  // ramps only the all-black one at brightness 0).
  GLuint rampProgram_ = 0, linearProgram_ = 0, ramp_ = 0;
  GLint stepLocation_ = -1;
  uint32_t linearStep_ = 0;
};

// The bound read framebuffer's pixels as ARGB words, top row first; a window's
// framebuffer keeps its bottom row first in memory, the back buffer its top.
std::vector<Color32> readPixels(int width, int height, bool bottomRowFirst);

}  // namespace platform::sdl
