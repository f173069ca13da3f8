/*
 * Describes each colour format by its pixel size and channel positions, and uses that to turn rows
 * of pixels into R, G, B, A bytes. The decoder takes the size from one table and the bit fields
 * from another, so a new packed format needs an entry in both, and in the alpha list if it has
 * alpha.
 */
#include "platform/pixel_formats.h"

namespace platform {

namespace {

// Widens a channel of `bits` bits to 8 by repeating its top bits.
inline uint8_t widen(uint32_t value, uint32_t bits) {
  // Five bits of 22 give 176 | 5 = 181, and the top value 31 gives 248 | 7 = 255. Multiplying by
  // 0x55 or 0x11 repeats 2 or 4 bits in the same way.
  switch (bits) {
    case 1: return value ? 255 : 0;
    case 2: return static_cast<uint8_t>(value * 0x55);
    case 3: return static_cast<uint8_t>((value << 5) | (value << 2) | (value >> 1));
    case 4: return static_cast<uint8_t>(value * 0x11);
    case 5: return static_cast<uint8_t>((value << 3) | (value >> 2));
    case 6: return static_cast<uint8_t>((value << 2) | (value >> 4));
    default: return static_cast<uint8_t>(value);
  }
}

// Field layout of a packed format: shift and width of each channel (alpha
// width 0: no alpha).
struct Packed {
  uint32_t rShift, rBits, gShift, gBits, bShift, bBits, aShift, aBits;
};

// False for R8G8B8 and A8 too, which the decoder reads byte by byte instead.
bool packedLayout(Format format, Packed* p) {
  switch (format) {
    case FORMAT_A8R8G8B8: *p = {16, 8, 8, 8, 0, 8, 24, 8}; return true;
    case FORMAT_X8R8G8B8: *p = {16, 8, 8, 8, 0, 8, 0, 0}; return true;
    case FORMAT_R5G6B5: *p = {11, 5, 5, 6, 0, 5, 0, 0}; return true;
    case FORMAT_X1R5G5B5: *p = {10, 5, 5, 5, 0, 5, 0, 0}; return true;
    case FORMAT_A1R5G5B5: *p = {10, 5, 5, 5, 0, 5, 15, 1}; return true;
    case FORMAT_A4R4G4B4: *p = {8, 4, 4, 4, 0, 4, 12, 4}; return true;
    case FORMAT_X4R4G4B4: *p = {8, 4, 4, 4, 0, 4, 0, 0}; return true;
    case FORMAT_R3G3B2: *p = {5, 3, 2, 3, 0, 2, 0, 0}; return true;
    // Colour fills the low byte and alpha the high byte.
    case FORMAT_A8R3G3B2: *p = {5, 3, 2, 3, 0, 2, 8, 8}; return true;
    default: return false;
  }
}

}  // namespace

uint32_t formatBytesPerPixel(Format format) {
  switch (format) {
    case FORMAT_A8R8G8B8:
    case FORMAT_X8R8G8B8: return 4;
    case FORMAT_R8G8B8: return 3;
    case FORMAT_R5G6B5:
    case FORMAT_X1R5G5B5:
    case FORMAT_A1R5G5B5:
    case FORMAT_A4R4G4B4:
    case FORMAT_X4R4G4B4:
    case FORMAT_A8R3G3B2: return 2;
    case FORMAT_R3G3B2:
    case FORMAT_A8: return 1;
    // Zero makes decodeToRgba8 refuse the format.
    default: return 0;
  }
}

bool formatHasAlpha(Format format) {
  switch (format) {
    case FORMAT_A8R8G8B8:
    case FORMAT_A1R5G5B5:
    case FORMAT_A4R4G4B4:
    case FORMAT_A8R3G3B2:
    case FORMAT_A8: return true;
    default: return false;
  }
}

bool decodeToRgba8(Format format, const uint8_t* pixels, uint32_t pitch, uint32_t width, uint32_t height,
                   std::vector<uint8_t>* out) {
  const uint32_t bpp = formatBytesPerPixel(format);
  // A null pixel pointer is accepted only when the image is empty.
  if (bpp == 0 || !out || (width && height && !pixels)) return false;
  // Compared in 64 bits: a width of 0x40000000 at 4 bytes would wrap to 0 in 32 bits and pass.
  if (static_cast<uint64_t>(pitch) < static_cast<uint64_t>(width) * bpp) return false;
  // Resized only after the checks, so a refused call leaves the caller's vector as it was.
  out->assign(static_cast<size_t>(width) * height * 4, 0);
  uint8_t* o = out->data();
  Packed p{};
  const bool packed = packedLayout(format, &p);
  for (uint32_t y = 0; y < height; ++y) {
    // Stepping by pitch skips any padding at the end of a row.
    const uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
    for (uint32_t x = 0; x < width; ++x, o += 4) {
      const uint8_t* s = row + static_cast<size_t>(x) * bpp;
      if (format == FORMAT_R8G8B8) {  // bytes B, G, R
        o[0] = s[2], o[1] = s[1], o[2] = s[0], o[3] = 255;
      } else if (format == FORMAT_A8) {
        o[0] = o[1] = o[2] = 0, o[3] = s[0];
      } else if (packed) {
        uint32_t v = 0;
        // In R5G6B5, bytes 0x1F, 0xF8 make 0xF81F: red 31, green 0, blue 31, decoded as 255, 0,
        // 255, 255.
        for (uint32_t i = 0; i < bpp; ++i) v |= static_cast<uint32_t>(s[i]) << (8 * i);  // little-endian words
        auto field = [v](uint32_t shift, uint32_t bits) { return (v >> shift) & ((1u << bits) - 1); };
        o[0] = widen(field(p.rShift, p.rBits), p.rBits);
        o[1] = widen(field(p.gShift, p.gBits), p.gBits);
        o[2] = widen(field(p.bShift, p.bBits), p.bBits);
        // X formats have an alpha width of 0, so their unused bits are ignored and the pixel is
        // opaque.
        o[3] = p.aBits ? widen(field(p.aShift, p.aBits), p.aBits) : 255;
      }
    }
  }
  return true;
}

}  // namespace platform
