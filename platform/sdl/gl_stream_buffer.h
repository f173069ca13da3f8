#pragma once
// A buffer object that draws write their vertices or indices into one after
// another. Client arrays would have the driver copy (and allocate for) every
// draw's data itself. The buffer stays mapped for its whole life where the
// driver can (buffer storage); a draw takes the next free stretch, and before
// the writes come round to a quarter of it again, they wait until OpenGL has
// finished the draws that read it (long since, as a rule). Elsewhere each
// stretch is mapped on its own, unsynchronised, and a full buffer is swapped
// for fresh storage. The fences are set at the end of a frame: a software
// rasteriser renders everything drawn so far whenever a fence is set, and one
// set in mid-frame would split the frame in two.

#include <cstddef>
#include <cstdint>

#include "platform/sdl/gl_api.h"

namespace platform::sdl {

class GlStreamBuffer {
 public:
  explicit GlStreamBuffer(GLenum target) : target_(target) {}
  ~GlStreamBuffer();
  GlStreamBuffer(const GlStreamBuffer&) = delete;
  GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

  // Binds the buffer and hands out `bytes` of it to write; `*offset` is
  // where they start in the buffer. Null when OpenGL refuses. The context
  // must be current; `commit` before the draw that reads them.
  uint8_t* reserve(size_t bytes, size_t* offset);
  void commit();
  // After the buffer swap: fences the quarters the writes have left.
  void endFrame();

 private:
  static constexpr int kQuarters = 4;
  void create(size_t size);
  void destroy();
  // Waits for the draws that read quarter `q` when it was last written.
  void enterQuarter(int q);

  GLenum target_;
  GLuint name_ = 0;
  size_t size_ = 0, used_ = 0;
  bool persistent_ = false;
  uint8_t* mapped_ = nullptr;  // persistent only
  GLsync fences_[kQuarters] = {};
  bool unfenced_[kQuarters] = {};  // left this frame, fenced at its end
  int quarter_ = 0;
};

}  // namespace platform::sdl
