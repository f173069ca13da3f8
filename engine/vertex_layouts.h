#pragma once
// The two vertex layouts the effects, the background, the screen sprites and
// the font write, and the colour packing and stage-0 sampling they share.

#include <cstdint>

#include "engine/color.h"
#include "platform/graphics.h"

// FVF_POSITION_COLOR_UV: a world-space point with a colour, 24 bytes.
struct ColouredVertex {
  float x, y, z;
  platform::Color32 colour;
  float u, v;
};
static_assert(sizeof(ColouredVertex) == 24);

// FVF_SCREEN_COLOR_UV: a pre-transformed point in back-buffer pixels, 28 bytes.
struct ScreenVertex {
  float x, y, z, rhw;
  platform::Color32 colour;
  float u, v;
};
static_assert(sizeof(ScreenVertex) == 28);

// Each channel truncated to an integer and its low 8 bits taken, so 300
// packs as 44 and -1 as 255; a channel too large for an integer (or not a
// number) packs as 0.
uint32_t truncatedChannel(float value);
platform::Color32 packTruncated(float r, float g, float b, float a);
inline platform::Color32 packTruncated(const Color& c) { return packTruncated(c.r, c.g, c.b, c.a); }

// Stage 0 reads colour and alpha from the texture, filtered linearly with
// point mip selection: the sampling of sprite effects, dust and text.
void setTextureSampling(platform::Device* device);
