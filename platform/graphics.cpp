/*
 * Adds up a vertex's bytes from its format bits.
 */
#include "platform/graphics.h"

namespace platform {

uint32_t vertexFormatStride(uint32_t fvf) {
  uint32_t stride = 0;
  if (fvf & FVF_XYZ) stride += 12;
  if (fvf & FVF_XYZRHW) stride += 16;
  // Just one kind of position is accepted; 0x142 gives 12 + 4 + 8 = 24.
  if ((fvf & FVF_XYZ) && (fvf & FVF_XYZRHW)) return 0;
  if (!(fvf & (FVF_XYZ | FVF_XYZRHW))) return 0;
  if (fvf & FVF_NORMAL) stride += 12;
  if (fvf & FVF_PSIZE) stride += 4;
  if (fvf & FVF_DIFFUSE) stride += 4;
  if (fvf & FVF_SPECULAR) stride += 4;
  if (fvf & FVF_TEX1) stride += 8;
  return stride;
}

}  // namespace platform
