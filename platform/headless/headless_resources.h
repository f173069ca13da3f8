#pragma once
// Vertex buffers, index buffers and textures of the recording device: plain
// memory with the lock rules of the real thing.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics.h"

namespace platform::headless {

// Counts of live objects, shared by the factory and everything it made, so a
// test can tell whether the game released what it created.
struct GraphicsLiveCounts {
  int graphicsSystems = 0;
  int devices = 0;
  int vertexBuffers = 0;
  int indexBuffers = 0;
  int textures = 0;
};
using SharedCounts = std::shared_ptr<GraphicsLiveCounts>;

// Bytes with a range lock; one lock at a time.
class LockableBytes {
 public:
  explicit LockableBytes(uint32_t length) : bytes(length) {}
  Result lock(uint32_t offset, uint32_t size, uint8_t** data);
  Result unlock();
  std::vector<uint8_t> bytes;
  bool locked = false;
};

class HeadlessVertexBuffer : public VertexBuffer {
 public:
  HeadlessVertexBuffer(SharedCounts counts, uint32_t length, uint32_t fvf, uint32_t usage);
  ~HeadlessVertexBuffer() override;
  Result lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) override;
  Result unlock() override { return memory.unlock(); }
  uint32_t length() const override { return static_cast<uint32_t>(memory.bytes.size()); }
  uint32_t vertexFormat() const override { return fvf_; }

  LockableBytes memory;
  uint32_t usage;

 private:
  SharedCounts counts_;
  uint32_t fvf_;
};

class HeadlessIndexBuffer : public IndexBuffer {
 public:
  HeadlessIndexBuffer(SharedCounts counts, uint32_t length, Format format);
  ~HeadlessIndexBuffer() override;
  Result lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) override;
  Result unlock() override { return memory.unlock(); }
  uint32_t length() const override { return static_cast<uint32_t>(memory.bytes.size()); }
  Format format() const override { return format_; }
  // The index at `position`, reading 16 or 32 bits as the format says.
  uint32_t indexAt(uint32_t position) const;
  uint32_t indexSize() const { return format_ == FORMAT_INDEX32 ? 4 : 2; }

  LockableBytes memory;

 private:
  SharedCounts counts_;
  Format format_;
};

class HeadlessTexture : public Texture {
 public:
  // `levels` 0 makes the full chain down to 1 x 1.
  HeadlessTexture(SharedCounts counts, uint32_t width, uint32_t height, uint32_t levels,
                  uint32_t usage, Format format, Pool pool);
  ~HeadlessTexture() override;
  uint32_t levelCount() const override { return static_cast<uint32_t>(levels.size()); }
  Result getLevelDesc(uint32_t level, SurfaceDesc* desc) const override;
  Result lockRect(uint32_t level, LockedRect* locked, uint32_t flags) override;
  Result unlockRect(uint32_t level) override;

  struct Level {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> texels;
    bool locked = false;
  };
  std::vector<Level> levels;
  Format format;
  Pool pool;
  uint32_t usage;

 private:
  SharedCounts counts_;
};

}  // namespace platform::headless
