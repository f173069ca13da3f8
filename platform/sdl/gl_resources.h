#pragma once
// Vertex buffers, index buffers and textures of the OpenGL device. Buffers
// live in system memory, and each draw copies what it reads into the
// device's stream buffers, so a device reset keeps them with nothing to
// restore. A texture lives in its GL texture only, which outlives a reset with
// the context: a lock hands out the level in the game's own format, read back
// from GL once it has been written, and the unlock uploads it and lets the
// copy go.

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/sdl/gl_api.h"
#include "platform/sdl/gl_context.h"

namespace platform::sdl {

// Swaps the resource a device holds for another, keeping the reference
// count the game expects (a bound texture or buffer stays alive while bound).
template <typename T>
void holdResource(T*& held, T* next) {
  if (next) next->addRef();
  if (held) held->release();
  held = next;
}

// The bytes behind a vertex or index buffer, with range-checked locks.
class GlBufferMemory {
 public:
  explicit GlBufferMemory(uint32_t length) : bytes_(length) {}
  Result lock(uint32_t offset, uint32_t size, uint8_t** data);
  Result unlock();
  uint32_t length() const { return static_cast<uint32_t>(bytes_.size()); }
  const uint8_t* data() const { return bytes_.data(); }

 private:
  std::vector<uint8_t> bytes_;
  int locks_ = 0;
};

class GlVertexBuffer : public VertexBuffer {
 public:
  GlVertexBuffer(uint32_t length, uint32_t fvf) : memory_(length), fvf_(fvf) {}
  Result lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t) override {
    return memory_.lock(offset, size, data);
  }
  Result unlock() override { return memory_.unlock(); }
  uint32_t length() const override { return memory_.length(); }
  uint32_t vertexFormat() const override { return fvf_; }
  const uint8_t* data() const { return memory_.data(); }

 private:
  GlBufferMemory memory_;
  uint32_t fvf_;
};

class GlIndexBuffer : public IndexBuffer {
 public:
  GlIndexBuffer(uint32_t length, Format format) : memory_(length), format_(format) {}
  Result lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t) override {
    return memory_.lock(offset, size, data);
  }
  Result unlock() override { return memory_.unlock(); }
  uint32_t length() const override { return memory_.length(); }
  Format format() const override { return format_; }
  const uint8_t* data() const { return memory_.data(); }

 private:
  GlBufferMemory memory_;
  Format format_;
};

// What a stage's filter and address states ask of the bound texture; OpenGL
// keeps these per texture, so the device hands them over at every bind.
struct GlSamplerState {
  GLint minFilter = GL_NEAREST;
  GLint magFilter = GL_NEAREST;
  GLint wrapS = GL_REPEAT;
  GLint wrapT = GL_REPEAT;
  bool operator==(const GlSamplerState&) const = default;
};

class GlTexture : public Texture {
 public:
  // Formats a texture can be made in.
  static bool supportsFormat(Format format);

  // `levels` 0 asks for the full chain. The context must be current.
  GlTexture(GlContextPtr context, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
            Pool pool);
  ~GlTexture() override;

  uint32_t levelCount() const override { return static_cast<uint32_t>(levels_.size()); }
  Result getLevelDesc(uint32_t level, SurfaceDesc* desc) const override;
  Result lockRect(uint32_t level, LockedRect* locked, uint32_t flags) override;
  Result unlockRect(uint32_t level) override;
  // 24- and 32-bit rows go to GL as they are, without a copy of the level.
  Result writeLevel(uint32_t level, const void* bits, int pitch) override;

  GLuint name() const { return name_; }
  // Binds to the current unit with the given filters and address modes.
  void bind(const GlSamplerState& sampler);

 private:
  struct Level {
    uint32_t width, height, pitch;
    std::vector<uint8_t> bytes;  // only while locked
    bool locked = false;
    bool readOnly = false;
    bool written = false;  // unlocked after a writing lock at least once
  };
  uint32_t levelBytes(const Level& l) const { return l.pitch * l.height; }
  void upload(uint32_t level);
  void readBack(uint32_t level);

  GlContextPtr context_;
  GLuint name_ = 0;
  uint32_t usage_;
  Format format_;
  Pool pool_;
  std::vector<Level> levels_;
  GlSamplerState sampler_;
  bool samplerApplied_ = false;
};

}  // namespace platform::sdl
