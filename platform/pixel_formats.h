#pragma once
// The memory layouts of the texture and back-buffer formats, and a decoder
// from any of them to plain 8-bit R, G, B, A bytes. Locked texture levels hold
// the game's own layout; the OpenGL device decodes a level when it is
// unlocked, and tests read textures back through the same decoder.

#include <cstdint>
#include <vector>

#include "platform/graphics.h"

namespace platform {

// Bytes per pixel of a colour format; 0 for a format that holds no colour
// texels (depth, index or unknown).
uint32_t formatBytesPerPixel(Format format);

// True when the format stores an alpha channel; formats without one read
// alpha as fully opaque.
bool formatHasAlpha(Format format);

// Decodes `height` rows of `width` pixels, each row `pitch` bytes apart, into
// `out` as R, G, B, A bytes (4 x width x height). Channels of fewer than 8
// bits are widened by bit replication, so the top value becomes 255. A format
// with no alpha gives 255; A8 gives black with its alpha. False (and `out`
// untouched) for a format with no texels or a pitch shorter than a row.
bool decodeToRgba8(Format format, const uint8_t* pixels, uint32_t pitch, uint32_t width, uint32_t height,
                   std::vector<uint8_t>* out);

}  // namespace platform
