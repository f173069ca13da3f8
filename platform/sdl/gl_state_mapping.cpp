/*
 * Translates the device's render, sampler and texture stage values into OpenGL's fixed-function
 * ones. The blend, compare, address and filter functions return a value for the caller to apply,
 * and unknown input falls to a default rather than an error. The texture stage path instead writes
 * GL state directly: it switches the current unit to combine mode, then programs the colour half
 * and the alpha half through one shared routine that picks mode, scale, sources and operands.
 */
#include "platform/sdl/gl_state_mapping.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

GLenum glBlendFactor(uint32_t blend) {
  switch (blend) {
    case BLEND_ZERO: return GL_ZERO;
    case BLEND_ONE: return GL_ONE;
    case BLEND_SRCCOLOR: return GL_SRC_COLOR;
    case BLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case BLEND_SRCALPHA: return GL_SRC_ALPHA;
    case BLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case BLEND_DESTALPHA: return GL_DST_ALPHA;
    case BLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case BLEND_DESTCOLOR: return GL_DST_COLOR;
    case BLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case BLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    // The models' see-through parts ask for 14, which names no factor this
    // device has; the original device falls back to ONE for it, and so do we.
    default: return GL_ONE;
  }
}

GLenum glCompareFunc(uint32_t func) {
  switch (func) {
    case CMP_NEVER: return GL_NEVER;
    case CMP_LESS: return GL_LESS;
    case CMP_EQUAL: return GL_EQUAL;
    case CMP_LESSEQUAL: return GL_LEQUAL;
    case CMP_GREATER: return GL_GREATER;
    case CMP_NOTEQUAL: return GL_NOTEQUAL;
    case CMP_GREATEREQUAL: return GL_GEQUAL;
    // An unknown function lets everything pass, so a bad value cannot make geometry vanish.
    default: return GL_ALWAYS;
  }
}

GLint glAddressMode(uint32_t mode) {
  switch (mode) {
    case TADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case TADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
  }
}

GlSamplerState glSampler(uint32_t minFilter, uint32_t magFilter, uint32_t mipFilter, uint32_t addressU,
                         uint32_t addressV) {
  GlSamplerState s;
  // Any filter value from TEXF_LINEAR upwards counts as linear, so higher-quality filters degrade
  // to linear rather than to nearest.
  const bool linearMin = minFilter >= TEXF_LINEAR;
  s.magFilter = magFilter >= TEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
  // OpenGL folds the mip filter into the minification filter: the first half of each name is the
  // filter inside a level, the second the choice between levels. A linear minFilter with a point
  // mipFilter gives GL_LINEAR_MIPMAP_NEAREST. Without a mip filter only the base level is sampled.
  if (mipFilter == TEXF_NONE)
    s.minFilter = linearMin ? GL_LINEAR : GL_NEAREST;
  else if (mipFilter == TEXF_POINT)
    s.minFilter = linearMin ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  else
    s.minFilter = linearMin ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
  s.wrapS = glAddressMode(addressU);
  s.wrapT = glAddressMode(addressV);
  return s;
}

void argbToFloats(Color32 color, float out[4]) {
  // The word holds alpha in its top byte, but the output order is red, green, blue, alpha.
  // 0x80FF4000 becomes 1.0, about 0.251, 0.0 and about 0.502.
  out[0] = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
  out[1] = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
  out[2] = static_cast<float>(color & 0xFF) / 255.0f;
  out[3] = static_cast<float>((color >> 24) & 0xFF) / 255.0f;
}

namespace {

// An argument packs a source selector in its low four bits and two independent modifier bits above
// them, so the selector must be masked out before it is compared.
constexpr uint32_t kArgSelectMask = 0x0F;
constexpr uint32_t kArgComplement = 0x10;
constexpr uint32_t kArgAlphaReplicate = 0x20;

// Unit 0 has nothing before it: the current colour is the diffuse colour.
GLint argSource(uint32_t arg) {
  switch (arg & kArgSelectMask) {
    case TA_TEXTURE: return GL_TEXTURE;
    case TA_TFACTOR: return GL_CONSTANT;
    default: return GL_PRIMARY_COLOR;
  }
}

GLint argOperand(uint32_t arg, bool alpha) {
  // The alpha combiner accepts only alpha operands, so the alpha half ignores the replicate bit.
  // In the colour half, an argument with both 0x10 and 0x20 set reads one minus the source's alpha
  // in all three channels.
  const bool useAlpha = alpha || (arg & kArgAlphaReplicate);
  if (arg & kArgComplement) return useAlpha ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE_MINUS_SRC_COLOR;
  return useAlpha ? GL_SRC_ALPHA : GL_SRC_COLOR;
}

// One half (colour or alpha) of the combiner.
void applyCombiner(bool alpha, uint32_t op, uint32_t arg1, uint32_t arg2) {
  const GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
  const GLenum scale = alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE;
  const GLenum source[3] = {alpha ? GLenum(GL_SRC0_ALPHA) : GLenum(GL_SRC0_RGB),
                            alpha ? GLenum(GL_SRC1_ALPHA) : GLenum(GL_SRC1_RGB),
                            alpha ? GLenum(GL_SRC2_ALPHA) : GLenum(GL_SRC2_RGB)};
  const GLenum operand[3] = {alpha ? GLenum(GL_OPERAND0_ALPHA) : GLenum(GL_OPERAND0_RGB),
                             alpha ? GLenum(GL_OPERAND1_ALPHA) : GLenum(GL_OPERAND1_RGB),
                             alpha ? GLenum(GL_OPERAND2_ALPHA) : GLenum(GL_OPERAND2_RGB)};
  GLint mode = GL_MODULATE;
  GLfloat factor = 1.0f;
  uint32_t first = arg1, second = arg2;
  switch (op) {
    case TOP_DISABLE:  // stage 0 off: the diffuse colour passes through
      mode = GL_REPLACE;
      first = TA_DIFFUSE;
      break;
    case TOP_SELECTARG1: mode = GL_REPLACE; break;
    // Replace mode reads source 0 alone, so the second argument has to be moved into the first
    // slot.
    case TOP_SELECTARG2: mode = GL_REPLACE, first = arg2; break;
    case TOP_MODULATE2X: factor = 2.0f; break;
    case TOP_MODULATE4X: factor = 4.0f; break;
    case TOP_ADD: mode = GL_ADD; break;
    case TOP_BLENDFACTORALPHA: mode = GL_INTERPOLATE; break;
    default: break;  // MODULATE, and anything this device does not do
  }
  glTexEnvi(GL_TEXTURE_ENV, combine, mode);
  // The scale is written for every operation, 1.0 included; otherwise the factor of an earlier
  // MODULATE2X would stay in the unit and brighten later draws.
  glTexEnvf(GL_TEXTURE_ENV, scale, factor);
  glTexEnvi(GL_TEXTURE_ENV, source[0], argSource(first));
  glTexEnvi(GL_TEXTURE_ENV, operand[0], argOperand(first, alpha));
  // Sources 1 and 2 are set even for modes that do not read them; GL ignores the extra ones, which
  // spares a case for each mode.
  glTexEnvi(GL_TEXTURE_ENV, source[1], argSource(second));
  glTexEnvi(GL_TEXTURE_ENV, operand[1], argOperand(second, alpha));
  // arg1 x factor alpha + arg2 x (1 - factor alpha)
  glTexEnvi(GL_TEXTURE_ENV, source[2], GL_CONSTANT);
  glTexEnvi(GL_TEXTURE_ENV, operand[2], GL_SRC_ALPHA);
}

}  // namespace

void applyTextureStage(const StageOps& ops) {
  // The combiner settings below have an effect only while the unit is in combine mode.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  applyCombiner(false, ops.colorOp, ops.colorArg1, ops.colorArg2);
  // A disabled colour operation disables the stage's alpha as well.
  applyCombiner(true, ops.colorOp == TOP_DISABLE ? TOP_DISABLE : ops.alphaOp, ops.alphaArg1, ops.alphaArg2);
}

}  // namespace platform::sdl
