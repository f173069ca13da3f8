/*
 * Sizes vertices from their format bits and gives textures a default whole-level write, built on
 * the virtual calls a backend implements.
 */
#include "platform/graphics.h"

#include <cstring>

#include "platform/pixel_formats.h"

namespace platform {

uint32_t vertexFormatStride(uint32_t fvf) {
  uint32_t stride = 0;
  if (fvf & FVF_XYZ) stride += 12;
  if (fvf & FVF_XYZRHW) stride += 16;
  // Exactly one position kind must be set; XYZRHW with diffuse and specular gives 16 + 4 + 4 = 24.
  if ((fvf & FVF_XYZ) && (fvf & FVF_XYZRHW)) return 0;
  if (!(fvf & (FVF_XYZ | FVF_XYZRHW))) return 0;
  if (fvf & FVF_NORMAL) stride += 12;
  if (fvf & FVF_PSIZE) stride += 4;
  if (fvf & FVF_DIFFUSE) stride += 4;
  if (fvf & FVF_SPECULAR) stride += 4;
  if (fvf & FVF_TEX1) stride += 8;
  return stride;
}

Result Texture::writeLevel(uint32_t level, const void* bits, int pitch) {
  SurfaceDesc desc;
  Result r = getLevelDesc(level, &desc);
  if (failed(r)) return r;
  const size_t rowBytes = size_t(desc.width) * formatBytesPerPixel(desc.format);
  // The sign is tested before the cast, which would turn a negative pitch into a huge one that
  // passes.
  if (bits == nullptr || rowBytes == 0 || pitch < 0 || size_t(pitch) < rowBytes) return RESULT_INVALID_CALL;
  LockedRect locked;
  r = lockRect(level, &locked, LOCK_NONE);
  if (failed(r)) return r;
  if (locked.bits == nullptr || locked.pitch < 0 || size_t(locked.pitch) < rowBytes) {
    unlockRect(level);
    return RESULT_INVALID_CALL;
  }
  // The two pitches may differ, so rows are copied singly and padding stays untouched.
  for (uint32_t y = 0; y < desc.height; ++y)
    std::memcpy(static_cast<uint8_t*>(locked.bits) + std::ptrdiff_t(y) * locked.pitch,
                static_cast<const uint8_t*>(bits) + std::ptrdiff_t(y) * pitch, rowBytes);
  return unlockRect(level);
}

}  // namespace platform
