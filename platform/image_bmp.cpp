// BMP: uncompressed pictures of 1, 4 or 8 bits through a palette, and of 16,
// 24 or 32 bits with the default or given channel masks. Run-length packed
// and embedded JPEG or PNG bodies are refused, as before.

#include "platform/image_decoders.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace platform {

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kCoreHeaderBytes = 12;  // the oldest header: 16-bit sizes, 3-byte palette entries
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kPlainPixels = 0, kMaskedPixels = 3;  // the compression field's values we read
constexpr uint32_t kMostPaletteEntries = 256;

bool knownHeaderSize(uint32_t size) {
  return size == kCoreHeaderBytes || size == kInfoHeaderBytes || size == 56 || size == 108 || size == 124;
}

// One channel's mask: where its bits sit and how many there are.
struct Channel {
  uint32_t mask = 0;
  int low = 0, count = 0;
};

Channel channelOf(uint32_t mask) {
  Channel c;
  c.mask = mask;
  if (mask) {
    c.low = std::countr_zero(mask);
    c.count = 32 - std::countl_zero(mask) - c.low;
  }
  return c;
}

// The channel's bits widened to eight by repeating them (5 bits abcde give abcdeabc).
uint32_t channelValue(uint32_t pixel, const Channel& c, uint32_t missing) {
  if (c.mask == 0) return missing;
  const uint32_t v = (pixel & c.mask) >> c.low;
  uint32_t out = 0;
  for (int filled = 0; filled < 8; filled += c.count)
    out |= filled + c.count <= 8 ? v << (8 - c.count - filled) : v >> (filled + c.count - 8);
  return out & 0xFF;
}

}  // namespace

bool looksLikeBmp(ImageBytes file) {
  return file.size >= kFileHeaderBytes + 4 && file.data[0] == 'B' && file.data[1] == 'M' &&
         knownHeaderSize(le32(file.data + kFileHeaderBytes));
}

bool decodeBmp(ImageBytes file, uint32_t largestSide, ArgbImage* image, std::string* reason) {
  auto refuse = [&](const char* why) {
    *reason = why;
    return false;
  };
  if (!looksLikeBmp(file)) return refuse("not a BMP image");
  const uint8_t* info = file.data + kFileHeaderBytes;
  const uint32_t headerBytes = le32(info);
  const bool core = headerBytes == kCoreHeaderBytes;
  if (file.size < kFileHeaderBytes + headerBytes) return refuse("BMP file ends inside its header");
  const uint64_t pixelStart = le32(file.data + 10);
  int64_t width, height;
  uint32_t bits, compression = kPlainPixels;
  if (core) {
    width = le16(info + 4), height = le16(info + 6);
    if (le16(info + 8) != 1) return refuse("BMP has more than one plane");
    bits = le16(info + 10);
  } else {
    width = static_cast<int32_t>(le32(info + 4)), height = static_cast<int32_t>(le32(info + 8));
    if (le16(info + 12) != 1) return refuse("BMP has more than one plane");
    bits = le16(info + 14);
    compression = le32(info + 16);
  }
  if (compression != kPlainPixels && compression != kMaskedPixels) return refuse("packed BMP");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return refuse("BMP bit depth");
  if (compression == kMaskedPixels && bits != 16 && bits != 32) return refuse("BMP masks need 16 or 32 bits");
  // A positive height stores the bottom row first.
  const bool bottomUp = height > 0;
  height = height < 0 ? -height : height;
  width = std::max<int64_t>(width, 0);
  // The sides first: the byte counts below are only safe for allowed sides.
  if (!statedSizeFits(uint32_t(width), uint32_t(height), 0, file.size, largestSide, reason)) return false;

  // Channel masks: given after a 40- or 56-byte header, inside the later ones, else the defaults.
  uint32_t masks[4] = {0, 0, 0, 0};
  uint64_t headersEnd = kFileHeaderBytes + headerBytes;
  if (bits == 16 || bits == 32) {
    if (compression == kMaskedPixels) {
      const uint8_t* given = info + kInfoHeaderBytes;
      if (headerBytes <= 56) {
        headersEnd += 12;
        if (file.size < headersEnd) return refuse("BMP file ends inside its masks");
      }
      for (int i = 0; i < 3; ++i) masks[i] = le32(given + 4 * i);
      if (headerBytes >= 108) masks[3] = le32(given + 12);
      if (masks[0] == masks[1] && masks[1] == masks[2]) return refuse("BMP masks overlap");
    } else if (bits == 16) {
      masks[0] = 31u << 10, masks[1] = 31u << 5, masks[2] = 31u;
    } else {
      masks[0] = 0xFFu << 16, masks[1] = 0xFFu << 8, masks[2] = 0xFFu, masks[3] = 0xFFu << 24;
    }
  }
  const Channel channels[4] = {channelOf(masks[0]), channelOf(masks[1]), channelOf(masks[2]), channelOf(masks[3])};
  for (const Channel& c : channels)
    if (c.count > 8 || (c.mask && (c.mask >> c.low) != (1u << c.count) - 1)) return refuse("BMP masks");
  if ((bits == 16 || bits == 32) && (!masks[0] || !masks[1] || !masks[2])) return refuse("BMP masks");

  // Palette entries sit between the headers and the pixels.
  uint32_t paletteSize = 0;
  const uint32_t entryBytes = core ? 3 : 4;
  if (bits <= 8) {
    if (pixelStart < headersEnd) return refuse("BMP palette");
    paletteSize = uint32_t(std::min<uint64_t>((pixelStart - headersEnd) / entryBytes, kMostPaletteEntries));
    if (paletteSize == 0) return refuse("BMP palette");
  } else if (pixelStart < headersEnd) {
    return refuse("BMP pixels overlap its header");
  }
  const uint64_t rowBytes = (uint64_t(width) * bits + 7) / 8;
  const uint64_t stride = (rowBytes + 3) / 4 * 4;
  if (!statedSizeFits(uint32_t(width), uint32_t(height), pixelStart + stride * (height - 1) + rowBytes, file.size,
                      largestSide, reason))
    return false;

  const uint8_t* palette = file.data + headersEnd;
  auto paletteColour = [&](uint32_t index) {
    if (index >= paletteSize) return makeArgb(255, 0, 0, 0);
    const uint8_t* e = palette + size_t(index) * entryBytes;
    return makeArgb(255, e[2], e[1], e[0]);
  };
  image->width = uint32_t(width);
  image->height = uint32_t(height);
  image->hasAlpha = (bits == 16 || bits == 32) && masks[3] != 0;
  image->pixels.assign(size_t(width) * size_t(height), 0);
  bool anyAlpha = false;
  for (int64_t row = 0; row < height; ++row) {
    const uint8_t* in = file.data + pixelStart + stride * uint64_t(row);
    Color32* out = image->pixels.data() + size_t(bottomUp ? height - 1 - row : row) * size_t(width);
    for (int64_t x = 0; x < width; ++x) {
      if (bits <= 8) {
        const uint64_t bit = uint64_t(x) * bits;
        const uint32_t index = (in[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        out[x] = paletteColour(index);
      } else if (bits == 24) {
        const uint8_t* p = in + x * 3;
        out[x] = makeArgb(255, p[2], p[1], p[0]);
      } else {
        const uint32_t v = bits == 16 ? le16(in + x * 2) : le32(in + x * 4);
        const uint32_t a = channelValue(v, channels[3], 255);
        anyAlpha |= a != 0;
        out[x] = makeArgb(a, channelValue(v, channels[0], 0), channelValue(v, channels[1], 0),
                          channelValue(v, channels[2], 0));
      }
    }
  }
  // Many writers leave a plain 32-bit picture's alpha at zero: then it means opaque.
  if (compression == kPlainPixels && masks[3] && !anyAlpha)
    for (Color32& p : image->pixels) p |= 0xFF000000u;
  return true;
}

}  // namespace platform
