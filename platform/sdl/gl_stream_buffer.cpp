#include "platform/sdl/gl_stream_buffer.h"

#include <SDL.h>

#include <algorithm>

namespace platform::sdl {

namespace {

// Several frames of play (a frame streams about 150 KB of vertices): the
// driver keeps all of it resident once the writes have gone round.
constexpr size_t kInitialSize = size_t{1} << 20;
constexpr size_t kAlignment = 16;

bool hasBufferStorage() {
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  return major * 10 + minor >= 44 || SDL_GL_ExtensionSupported("GL_ARB_buffer_storage");
}

}  // namespace

GlStreamBuffer::~GlStreamBuffer() { destroy(); }

void GlStreamBuffer::destroy() {
  for (GLsync& fence : fences_) {
    if (fence) glDeleteSync(fence);
    fence = nullptr;
  }
  for (bool& unfenced : unfenced_) unfenced = false;
  if (name_) {
    glBindBuffer(target_, name_);
    if (mapped_) glUnmapBuffer(target_);
    glDeleteBuffers(1, &name_);
  }
  name_ = 0;
  mapped_ = nullptr;
}

void GlStreamBuffer::create(size_t size) {
  // Draws already made keep reading the old buffer: OpenGL holds on to it.
  destroy();
  size_ = size;
  used_ = 0;
  quarter_ = 0;
  persistent_ = hasBufferStorage();
  glGenBuffers(1, &name_);
  glBindBuffer(target_, name_);
  if (persistent_) {
    const GLbitfield flags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
    glBufferStorage(target_, static_cast<GLsizeiptr>(size_), nullptr, flags);
    mapped_ = static_cast<uint8_t*>(glMapBufferRange(target_, 0, static_cast<GLsizeiptr>(size_), flags));
    if (mapped_) return;
    glDeleteBuffers(1, &name_);  // storage without a mapping: start over the plain way
    glGenBuffers(1, &name_);
    glBindBuffer(target_, name_);
    persistent_ = false;
  }
  glBufferData(target_, static_cast<GLsizeiptr>(size_), nullptr, GL_STREAM_DRAW);
}

void GlStreamBuffer::enterQuarter(int q) {
  // The quarter being left is fenced behind the draws that read it once the
  // frame is over.
  unfenced_[quarter_] = true;
  quarter_ = q;
  if (unfenced_[q]) {
    // The writes came round within one frame: its draws must finish first.
    glFinish();
    unfenced_[q] = false;
    if (fences_[q]) glDeleteSync(fences_[q]);
    fences_[q] = nullptr;
  } else if (GLsync& fence = fences_[q]) {
    while (glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000) == GL_TIMEOUT_EXPIRED) {
    }
    glDeleteSync(fence);
    fence = nullptr;
  }
}

uint8_t* GlStreamBuffer::reserve(size_t bytes, size_t* offset) {
  if (bytes > size_) {
    size_t size = std::max(size_, kInitialSize);
    while (size < bytes) size *= 2;
    create(size);
  }
  glBindBuffer(target_, name_);
  size_t start = (used_ + kAlignment - 1) / kAlignment * kAlignment;
  if (start > size_ || bytes > size_ - start) {
    if (!persistent_) {
      glBufferData(target_, static_cast<GLsizeiptr>(size_), nullptr, GL_STREAM_DRAW);  // fresh storage
      used_ = 0;
      start = 0;
    } else {
      start = 0;
      enterQuarter(0);
    }
  }
  if (persistent_) {
    // Every quarter the stretch reaches into must be free again.
    const size_t quarterSize = size_ / kQuarters;
    const int last = static_cast<int>(std::min<size_t>((start + std::max<size_t>(bytes, 1) - 1) / quarterSize,
                                                       kQuarters - 1));
    while (quarter_ < last) enterQuarter(quarter_ + 1);
    *offset = start;
    used_ = start + bytes;
    return mapped_ + start;
  }
  void* at = glMapBufferRange(target_, static_cast<GLintptr>(start), static_cast<GLsizeiptr>(std::max<size_t>(bytes, 1)),
                              GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
  if (!at) return nullptr;
  *offset = start;
  used_ = start + bytes;
  return static_cast<uint8_t*>(at);
}

void GlStreamBuffer::endFrame() {
  if (!persistent_ || !name_) return;
  for (int q = 0; q < kQuarters; ++q) {
    if (!unfenced_[q]) continue;
    if (fences_[q]) glDeleteSync(fences_[q]);
    fences_[q] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    unfenced_[q] = false;
  }
}

void GlStreamBuffer::commit() {
  if (!persistent_) glUnmapBuffer(target_);
}

}  // namespace platform::sdl
