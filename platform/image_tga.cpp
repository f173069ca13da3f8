// TGA: true-colour, grey and colour-mapped pictures, plain or run-length
// packed, read through bounds checked at every step.

#include "platform/image_decoders.h"

namespace platform {

namespace {

constexpr size_t kHeaderBytes = 18;
constexpr uint64_t kMostRunPixels = 128;  // a run packet's count is seven bits, plus one
constexpr uint32_t kTopToBottom = 0x20;   // descriptor bit: the first row is the top one

// How one stored value (a pixel, or a colour-map entry) becomes a colour.
enum class TgaValue { Grey, GreyAlpha, Rgb555, Bgr, Bgra };

struct TgaHeader {
  uint32_t idLength, mapType, imageType, mapFirst, mapLength, mapBits, width, height, bits, descriptor;
};

TgaHeader readHeader(const uint8_t* p) {
  return {p[0], p[1], p[2], le16(p + 3), le16(p + 5), p[7], le16(p + 12), le16(p + 14), p[16], p[17]};
}

bool knownBits(uint32_t bits) { return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32; }

// As the old decoder read them: 16-bit grey is grey and alpha, other 15 and
// 16 bits are 5-5-5 colour without alpha.
TgaValue valueKind(uint32_t bits, bool grey) {
  switch (bits) {
    case 8: return TgaValue::Grey;
    case 15: return TgaValue::Rgb555;
    case 16: return grey ? TgaValue::GreyAlpha : TgaValue::Rgb555;
    case 24: return TgaValue::Bgr;
    default: return TgaValue::Bgra;
  }
}

uint32_t storedBytes(uint32_t bits) { return (bits + 7) / 8; }

uint32_t fiveBitsToEight(uint32_t v) { return (v & 31) * 255 / 31; }

Color32 toArgb(const uint8_t* p, TgaValue kind) {
  switch (kind) {
    case TgaValue::Grey: return makeArgb(255, p[0], p[0], p[0]);
    case TgaValue::GreyAlpha: return makeArgb(p[1], p[0], p[0], p[0]);
    case TgaValue::Rgb555: {
      const uint32_t v = le16(p);
      return makeArgb(255, fiveBitsToEight(v >> 10), fiveBitsToEight(v >> 5), fiveBitsToEight(v));
    }
    case TgaValue::Bgr: return makeArgb(255, p[2], p[1], p[0]);
    case TgaValue::Bgra: break;
  }
  return makeArgb(p[3], p[2], p[1], p[0]);
}

}  // namespace

// TGA has no signature: a header whose every field is one we read is taken for one.
bool looksLikeTga(ImageBytes file) {
  if (file.size < kHeaderBytes) return false;
  const TgaHeader h = readHeader(file.data);
  if (h.width == 0 || h.height == 0) return false;
  if (h.mapType == 1)
    return (h.imageType == 1 || h.imageType == 9) && knownBits(h.mapBits) && (h.bits == 8 || h.bits == 16);
  return h.mapType == 0 && (h.imageType == 2 || h.imageType == 3 || h.imageType == 10 || h.imageType == 11) &&
         knownBits(h.bits);
}

bool decodeTga(ImageBytes file, uint32_t largestSide, ArgbImage* image, std::string* reason) {
  if (!looksLikeTga(file)) {
    *reason = "not a TGA image";
    return false;
  }
  const TgaHeader h = readHeader(file.data);
  const bool mapped = h.mapType == 1, packed = h.imageType >= 9;
  const TgaValue kind = mapped ? valueKind(h.mapBits, false) : valueKind(h.bits, h.imageType == 3 || h.imageType == 11);
  const uint32_t valueBytes = storedBytes(h.bits);  // a pixel, or an index into the map
  const uint32_t entryBytes = mapped ? storedBytes(h.mapBits) : 0;
  const uint64_t pixelCount = uint64_t(h.width) * h.height;
  const uint64_t dataStart = kHeaderBytes + h.idLength + uint64_t(h.mapLength) * entryBytes;
  const uint64_t leastData = packed ? (pixelCount + kMostRunPixels - 1) / kMostRunPixels * (1 + valueBytes)
                                    : pixelCount * valueBytes;
  if (!statedSizeFits(h.width, h.height, dataStart + leastData, file.size, largestSide, reason)) return false;
  if (mapped && h.mapLength == 0) {
    *reason = "TGA colour map is empty";
    return false;
  }

  const uint8_t* map = file.data + kHeaderBytes + h.idLength;
  auto colour = [&](const uint8_t* value) {
    if (!mapped) return toArgb(value, kind);
    uint32_t index = valueBytes == 1 ? value[0] : le16(value);
    // An index outside the map reads its first entry.
    index = index >= h.mapFirst && index - h.mapFirst < h.mapLength ? index - h.mapFirst : 0;
    return toArgb(map + size_t(index) * entryBytes, kind);
  };

  // The next pixel in file order; false when the file ends first.
  size_t at = dataStart;
  uint32_t runLeft = 0;
  bool repeating = false;
  auto next = [&](Color32* pixel) {
    if (packed && runLeft == 0) {
      if (at >= file.size) return false;
      const uint8_t packet = file.data[at++];
      runLeft = (packet & 127u) + 1;
      repeating = (packet & 128u) != 0;
      if (repeating) {
        if (file.size - at < valueBytes) return false;
        *pixel = colour(file.data + at);
        at += valueBytes;
      }
    }
    if (packed) --runLeft;
    if (packed && repeating) return true;  // *pixel still holds the run's colour
    if (file.size - at < valueBytes) return false;
    *pixel = colour(file.data + at);
    at += valueBytes;
    return true;
  };

  image->width = h.width;
  image->height = h.height;
  image->hasAlpha = kind == TgaValue::GreyAlpha || kind == TgaValue::Bgra;
  image->pixels.assign(pixelCount, 0);
  Color32 pixel = 0;
  for (uint32_t row = 0; row < h.height; ++row) {
    const uint32_t outRow = (h.descriptor & kTopToBottom) ? row : h.height - 1 - row;
    Color32* out = image->pixels.data() + size_t(outRow) * h.width;
    for (uint32_t x = 0; x < h.width; ++x) {
      if (!next(&pixel)) {
        image->pixels.clear();
        *reason = "TGA file ends inside the image";
        return false;
      }
      out[x] = pixel;
    }
  }
  return true;
}

}  // namespace platform
