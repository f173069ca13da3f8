/*
 * Keeps buffers as plain memory with a lock count, and textures as OpenGL objects with a memory
 * copy of a level only while it is locked. lockRect makes that copy, filled from OpenGL if the
 * level was written before; unlockRect uploads it unless the lock was read-only, then frees it.
 * writeLevel skips the copy when the caller's rows already have a layout OpenGL can read. Each of
 * these transfers binds the texture and clears samplerApplied_, so the next bind sends the sampler
 * state again.
 */
#include "platform/sdl/gl_resources.h"

#include <algorithm>

#include "platform/image_convert.h"
#include "platform/pixel_formats.h"

namespace platform::sdl {

namespace {

// How GL reads a level's rows as they are stored (bytes B, G, R[, A]); 0 for
// the formats that need converting first.
GLenum directLayout(Format format) {
  if (format == FORMAT_R8G8B8) return GL_BGR;
  if (format == FORMAT_A8R8G8B8 || format == FORMAT_X8R8G8B8) return GL_BGRA;
  return 0;
}

// Looks at the fourth byte of each pixel. Padding between the row's width and the pitch is not
// read.
bool xBytesOpaque(const uint8_t* bits, int pitch, uint32_t width, uint32_t height) {
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = bits + std::ptrdiff_t(y) * pitch;
    for (uint32_t x = 0; x < width; ++x)
      if (row[size_t(x) * 4 + 3] != 0xFF) return false;
  }
  return true;
}

}  // namespace

Result GlBufferMemory::lock(uint32_t offset, uint32_t size, uint8_t** data) {
  if (!data) return RESULT_INVALID_CALL;
  // Size 0 means up to the end of the buffer, and the 64-bit sum cannot wrap. In a 256-byte
  // buffer, offset 64 with size 0 is accepted, while offset 200 with size 100 ends at 300 and is
  // refused.
  const uint64_t end = size == 0 ? bytes_.size() : static_cast<uint64_t>(offset) + size;
  // The offset needs its own test because with size 0 the end says nothing about it.
  if (offset > bytes_.size() || end > bytes_.size()) return RESULT_INVALID_CALL;
  *data = bytes_.data() + offset;
  // Locks nest: each successful lock needs its own unlock, and an unlock without one is refused.
  ++locks_;
  return RESULT_OK;
}

Result GlBufferMemory::unlock() {
  if (locks_ == 0) return RESULT_INVALID_CALL;
  --locks_;
  return RESULT_OK;
}

bool GlTexture::supportsFormat(Format format) { return formatBytesPerPixel(format) != 0; }

// The context must be current already: unlike the destructor, this does not make it so.
GlTexture::GlTexture(GlContextPtr context, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                     Format format, Pool pool)
    : context_(std::move(context)), usage_(usage), format_(format), pool_(pool) {
  const uint32_t full = fullMipCount(width, height);
  // Zero levels asks for the full chain, and a larger count than the full one is cut down to it.
  const uint32_t count = levels == 0 ? full : std::min(levels, full);
  const uint32_t bpp = formatBytesPerPixel(format);
  glGenTextures(1, &name_);
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // A chain shorter than the full one must say so, or GL sees it incomplete
  // and samples black as soon as a mip filter is set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(count - 1));
  // Storage only: a level holds nothing defined until it is first unlocked.
  for (uint32_t i = 0; i < count; ++i) {
    Level level;
    // A side that shifts to nothing stays at 1: level 7 of a 256 x 64 texture is 2 x 1.
    level.width = std::max(1u, width >> i);
    level.height = std::max(1u, height >> i);
    // Rows are packed tightly, with no padding after the last pixel.
    level.pitch = level.width * bpp;
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, static_cast<GLsizei>(level.width),
                 static_cast<GLsizei>(level.height), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    levels_.push_back(std::move(level));
  }
}

GlTexture::~GlTexture() {
  // The last release can come while another context is current, and the name means something only
  // in its own.
  context_->makeCurrent();
  if (name_) glDeleteTextures(1, &name_);
}

Result GlTexture::getLevelDesc(uint32_t level, SurfaceDesc* desc) const {
  if (!desc || level >= levels_.size()) return RESULT_INVALID_CALL;
  const Level& l = levels_[level];
  desc->format = format_;
  desc->type = RESOURCE_SURFACE;
  desc->usage = usage_;
  desc->pool = pool_;
  // The size in the texture's own format, as a lock shows it, not that of the RGBA8 storage OpenGL
  // was asked for.
  desc->size = levelBytes(l);
  desc->multiSampleType = MULTISAMPLE_NONE;
  desc->width = l.width;
  desc->height = l.height;
  return RESULT_OK;
}

Result GlTexture::lockRect(uint32_t level, LockedRect* locked, uint32_t flags) {
  if (!locked || level >= levels_.size() || levels_[level].locked) return RESULT_INVALID_CALL;
  Level& l = levels_[level];
  // A level never written reads as zeros; for one that was, readBack overwrites them.
  l.bytes.assign(levelBytes(l), 0);
  if (l.written) readBack(level);
  l.locked = true;
  l.readOnly = (flags & LOCK_READ_ONLY) != 0;
  locked->pitch = static_cast<int>(l.pitch);
  locked->bits = l.bytes.data();
  return RESULT_OK;
}

Result GlTexture::unlockRect(uint32_t level) {
  if (level >= levels_.size() || !levels_[level].locked) return RESULT_INVALID_CALL;
  Level& l = levels_[level];
  l.locked = false;
  // A read-only lock drops its copy, so changes made to it are lost.
  if (!l.readOnly) {
    context_->makeCurrent();
    glBindTexture(GL_TEXTURE_2D, name_);
    upload(level);
    l.written = true;
    samplerApplied_ = false;  // the device rebinds its own texture before the next draw
  }
  // Swapping with an empty vector frees the memory, which clear would keep. The pointer given out
  // by lockRect is dead from here on.
  std::vector<uint8_t>().swap(l.bytes);
  return RESULT_OK;
}

Result GlTexture::writeLevel(uint32_t level, const void* bits, int pitch) {
  // A locked level is refused, since the upload at its unlock would overwrite what is written
  // here.
  if (!bits || level >= levels_.size() || levels_[level].locked) return RESULT_INVALID_CALL;
  Level& l = levels_[level];
  const uint32_t bpp = formatBytesPerPixel(format_);
  // OpenGL counts row length in whole pixels, so the pitch must divide evenly. A 24-bit row of 10
  // pixels padded to 32 bytes leaves a remainder of 2 and takes the copying way, as do pitches
  // shorter than a row and formats without a direct layout.
  const GLenum layout = directLayout(format_);
  const auto* rows = static_cast<const uint8_t*>(bits);
  // X bytes must reach GL opaque; rows that say otherwise go the copying way.
  if (layout == 0 || pitch < static_cast<int>(l.pitch) || pitch % bpp != 0 ||
      (format_ == FORMAT_X8R8G8B8 && !xBytesOpaque(rows, pitch, l.width, l.height)))
    return Texture::writeLevel(level, bits, pitch);
  context_->makeCurrent();
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / static_cast<int>(bpp));
  glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, static_cast<GLsizei>(l.width),
               static_cast<GLsizei>(l.height), 0, layout, GL_UNSIGNED_BYTE, rows);
  // Row length is global state, and a later upload that did not set it would step through its rows
  // wrongly.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  l.written = true;
  samplerApplied_ = false;
  return RESULT_OK;
}

// The caller must have made the context current and bound this texture, as unlockRect does.
void GlTexture::upload(uint32_t level) {
  Level& l = levels_[level];
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  const auto width = static_cast<GLsizei>(l.width), height = static_cast<GLsizei>(l.height);
  // The 24- and 32-bit formats go up as they are; the level's copy is about
  // to go, so X bytes may be made opaque in place.
  const GLenum layout = directLayout(format_);
  if (format_ == FORMAT_X8R8G8B8)
    for (size_t i = 3; i < l.bytes.size(); i += 4) l.bytes[i] = 0xFF;
  if (layout != 0) {
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, width, height, 0, layout, GL_UNSIGNED_BYTE,
                 l.bytes.data());
    return;
  }
  // The remaining formats are widened to four bytes per pixel first, in a buffer that lives only
  // for this upload.
  std::vector<uint8_t> rgba;
  decodeToRgba8(format_, l.bytes.data(), l.pitch, l.width, l.height, &rgba);
  glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
}

// The level as GL holds it, packed back into the texture's own format.
void GlTexture::readBack(uint32_t level) {
  // Expects the level's bytes to be sized already, as lockRect does just before the call.
  Level& l = levels_[level];
  ArgbImage image;
  image.width = l.width;
  image.height = l.height;
  image.pixels.resize(static_cast<size_t>(l.width) * l.height);
  context_->makeCurrent();
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, image.pixels.data());
  packImage(image, format_, l.bytes.data(), static_cast<int>(l.pitch));
  samplerApplied_ = false;
}

void GlTexture::bind(const GlSamplerState& sampler) {
  glBindTexture(GL_TEXTURE_2D, name_);
  // Sampler settings belong to the texture object, so unchanged ones need not be sent again. The
  // binding above is always made, because another texture may have taken its place.
  if (samplerApplied_ && sampler == sampler_) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampler.minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampler.magFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, sampler.wrapS);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, sampler.wrapT);
  sampler_ = sampler;
  samplerApplied_ = true;
}

}  // namespace platform::sdl
