/*
 * Backs vertex buffers, index buffers and textures with ordinary vectors and allows one lock at a
 * time on a buffer or texture level. Both buffer kinds hand their locks to the same byte store,
 * while a texture keeps a lock flag per level. Constructors and destructors move the shared live
 * counts, which every object keeps alive by holding a reference. A lock gives out a pointer into
 * the vector, so that vector must not be resized while the lock is held.
 */
#include "platform/headless/headless_resources.h"

#include <algorithm>

#include "platform/pixel_formats.h"

namespace platform::headless {

Result LockableBytes::lock(uint32_t offset, uint32_t size, uint8_t** data) {
  if (!data || locked) return RESULT_INVALID_CALL;
  const uint64_t total = bytes.size();
  // A size of 0 means everything from the offset on: with 100 bytes, offset 40 and size 0 end at
  // 100. The sum is made in 64 bits so that a huge offset cannot wrap round to a small end and
  // pass the check.
  const uint64_t end = size == 0 ? total : uint64_t{offset} + size;
  if (offset > total || end > total) return RESULT_INVALID_CALL;
  locked = true;
  *data = bytes.data() + offset;
  return RESULT_OK;
}

Result LockableBytes::unlock() {
  if (!locked) return RESULT_INVALID_CALL;
  locked = false;
  return RESULT_OK;
}

HeadlessVertexBuffer::HeadlessVertexBuffer(SharedCounts counts, uint32_t length, uint32_t fvf,
                                           uint32_t usage)
    : memory(length), usage(usage), counts_(std::move(counts)), fvf_(fvf) {
  ++counts_->vertexBuffers;
}

HeadlessVertexBuffer::~HeadlessVertexBuffer() { --counts_->vertexBuffers; }

Result HeadlessVertexBuffer::lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t) {
  return memory.lock(offset, size, data);
}

HeadlessIndexBuffer::HeadlessIndexBuffer(SharedCounts counts, uint32_t length, Format format)
    : memory(length), counts_(std::move(counts)), format_(format) {
  ++counts_->indexBuffers;
}

HeadlessIndexBuffer::~HeadlessIndexBuffer() { --counts_->indexBuffers; }

Result HeadlessIndexBuffer::lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t) {
  return memory.lock(offset, size, data);
}

uint32_t HeadlessIndexBuffer::indexAt(uint32_t position) const {
  // The position must be below length() / indexSize(). Bytes are joined low byte first, so 34 12
  // in hex reads as 0x1234.
  const uint8_t* p = memory.bytes.data() + uint64_t{position} * indexSize();
  if (indexSize() == 2) return uint32_t{p[0]} | uint32_t{p[1]} << 8;
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

HeadlessTexture::HeadlessTexture(SharedCounts counts, uint32_t width, uint32_t height,
                                 uint32_t levelsWanted, uint32_t usage, Format format, Pool pool)
    : format(format), pool(pool), usage(usage), counts_(std::move(counts)) {
  ++counts_->textures;
  const uint32_t bytesPerTexel = formatBytesPerPixel(format);
  uint32_t w = width, h = height;
  for (;;) {
    Level level;
    level.width = w;
    level.height = h;
    level.texels.resize(size_t{w} * h * bytesPerTexel);
    levels.push_back(std::move(level));
    // Stops at the count asked for or at 1 x 1, whichever comes first, so asking for too many
    // levels yields fewer. An 8 x 2 texture goes 8 x 2, 4 x 1, 2 x 1, 1 x 1.
    if (levelsWanted != 0 && levels.size() == levelsWanted) break;
    if (w == 1 && h == 1) break;
    w = std::max(1u, w / 2);
    h = std::max(1u, h / 2);
  }
}

HeadlessTexture::~HeadlessTexture() { --counts_->textures; }

Result HeadlessTexture::getLevelDesc(uint32_t level, SurfaceDesc* desc) const {
  if (!desc || level >= levels.size()) return RESULT_INVALID_CALL;
  *desc = SurfaceDesc{};
  desc->format = format;
  desc->type = RESOURCE_SURFACE;
  desc->usage = usage;
  desc->pool = pool;
  desc->width = levels[level].width;
  desc->height = levels[level].height;
  desc->size = static_cast<uint32_t>(levels[level].texels.size());
  return RESULT_OK;
}

Result HeadlessTexture::lockRect(uint32_t level, LockedRect* locked, uint32_t) {
  if (!locked || level >= levels.size() || levels[level].locked) return RESULT_INVALID_CALL;
  Level& l = levels[level];
  l.locked = true;
  locked->pitch = static_cast<int>(l.width * formatBytesPerPixel(format));
  locked->bits = l.texels.data();
  return RESULT_OK;
}

Result HeadlessTexture::unlockRect(uint32_t level) {
  if (level >= levels.size() || !levels[level].locked) return RESULT_INVALID_CALL;
  levels[level].locked = false;
  return RESULT_OK;
}

}  // namespace platform::headless
