/*
 * Packs float colour channels by wrapping rather than clamping them, and sets the texture filters
 * and first arguments of stage 0.
 */
#include "engine/vertex_layouts.h"

#include <cmath>

uint32_t truncatedChannel(float value) {
  // Outside this range the conversion to an integer would be undefined.
  if (!(std::fabs(value) < 9.2e18f)) return 0;
  // Going through a signed integer keeps negative values defined: -1.5 truncates to -1, whose low
  // byte is 255, while 256 wraps to 0.
  return static_cast<uint32_t>(static_cast<int64_t>(value) & 0xFF);
}

platform::Color32 packTruncated(float r, float g, float b, float a) {
  return platform::makeArgb(truncatedChannel(a), truncatedChannel(r), truncatedChannel(g), truncatedChannel(b));
}

void setTextureSampling(platform::Device* device) {
  using namespace platform;
  device->setTextureStageState(0, TSS_MIPFILTER, TEXF_POINT);
  device->setTextureStageState(0, TSS_MINFILTER, TEXF_LINEAR);
  device->setTextureStageState(0, TSS_MAGFILTER, TEXF_LINEAR);
  device->setTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
  device->setTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
}
