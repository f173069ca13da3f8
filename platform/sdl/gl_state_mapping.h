#pragma once
// The device's enumerations turned into OpenGL's. Each answers for one value
// and keeps no state, so the device can apply them wherever they are needed.

#include <cstdint>

#include "platform/graphics.h"
#include "platform/sdl/gl_api.h"
#include "platform/sdl/gl_resources.h"

namespace platform::sdl {

GLenum glBlendFactor(uint32_t blend);
GLenum glCompareFunc(uint32_t func);
GLint glAddressMode(uint32_t mode);
// Filters of one stage as OpenGL's minification and magnification filters.
GlSamplerState glSampler(uint32_t minFilter, uint32_t magFilter, uint32_t mipFilter, uint32_t addressU,
                         uint32_t addressV);
// ARGB word to four floats.
void argbToFloats(Color32 color, float out[4]);

// Sets the texture environment of unit 0 for a stage's colour and alpha
// operations and their arguments.
struct StageOps {
  uint32_t colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2;
};
void applyTextureStage(const StageOps& ops);

}  // namespace platform::sdl
