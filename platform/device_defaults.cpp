/*
 * Supplies the starting values of render and texture stage states, plus an identity matrix and a
 * directional light, from pure functions that keep nothing. All states travel as uint32_t, so
 * callers must know which ones hold float bits.
 */
#include "platform/device_defaults.h"

namespace platform {

uint32_t defaultRenderState(uint32_t state, bool hasDepthBuffer) {
  switch (state) {
    // The only default that depends on hasDepthBuffer: without one, depth testing starts off.
    case RS_ZENABLE: return hasDepthBuffer ? ZB_TRUE : ZB_FALSE;
    case RS_FILLMODE: return FILL_SOLID;
    case RS_SHADEMODE: return SHADE_GOURAUD;
    case RS_ZWRITEENABLE: return 1;
    case RS_LASTPIXEL: return 1;
    case RS_SRCBLEND: return BLEND_ONE;
    case RS_DESTBLEND: return BLEND_ZERO;
    case RS_CULLMODE: return CULL_CCW;
    case RS_ZFUNC: return CMP_LESSEQUAL;
    case RS_ALPHAFUNC: return CMP_ALWAYS;
    // Returned as a bit pattern, not converted: 1.0f becomes 0x3F800000, not 1.
    case RS_FOGEND: return floatBits(1.0f);
    case RS_FOGDENSITY: return floatBits(1.0f);
    case RS_TEXTUREFACTOR: return 0xFFFFFFFFu;
    case RS_LIGHTING: return 1;
    case RS_COLORVERTEX: return 1;
    case RS_LOCALVIEWER: return 1;
    case RS_POINTSIZE: return floatBits(1.0f);
    case RS_POINTSIZE_MIN: return floatBits(1.0f);
    case RS_POINTSCALE_A: return floatBits(1.0f);
    case RS_POINTSIZE_MAX: return floatBits(64.0f);
    case RS_BLENDOP: return 1;  // add
    // Unlisted states, known or not, read as 0.
    default: return 0;
  }
}

uint32_t defaultTextureStageState(uint32_t stage, uint32_t state) {
  switch (state) {
    // Only stage 0 starts active; later stages stay off until set.
    case TSS_COLOROP: return stage == 0 ? TOP_MODULATE : TOP_DISABLE;
    case TSS_ALPHAOP: return stage == 0 ? TOP_SELECTARG1 : TOP_DISABLE;
    case TSS_COLORARG1:
    case TSS_ALPHAARG1: return TA_TEXTURE;
    case TSS_COLORARG2:
    case TSS_ALPHAARG2: return TA_CURRENT;
    // Each stage starts with the coordinate set of its own number: stage 2 gives 2.
    case TSS_TEXCOORDINDEX: return stage;
    case TSS_ADDRESSU:
    case TSS_ADDRESSV: return TADDRESS_WRAP;
    case TSS_MAGFILTER:
    case TSS_MINFILTER: return TEXF_POINT;
    case TSS_MIPFILTER: return TEXF_NONE;
    default: return 0;
  }
}

Matrix identityMatrix() {
  Matrix m;
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

Light defaultLight() {
  Light l;
  l.type = LIGHT_DIRECTIONAL;
  l.diffuse = {1, 1, 1, 0};
  l.direction = {0, 0, 1};
  return l;
}

}  // namespace platform
