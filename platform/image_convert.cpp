/*
 * Turns image file bytes into texture-ready pixels. Decoding picks a decoder by the file's leading
 * bytes and yields top-to-bottom ARGB words; keying, resampling and halving then work on those
 * words, and packing rewrites them in a texture's format. Packing in place must come last, since
 * the other steps read the pixels as ARGB. Apart from the image passed in, the functions share no
 * state.
 */
#include "platform/d3dx_texture.h"
#include "platform/image_convert.h"
#include "platform/image_decoders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform {

namespace {
// A shift of 24, 16, 8 or 0 picks alpha, red, green or blue.
uint32_t channel(Color32 c, int shift) { return (c >> shift) & 0xFF; }

Color32 pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return makeArgb(a, r, g, b); }

// Writes the low byte first, one byte at a time, so `p` needs no alignment; 24-bit rows and odd
// pitches rely on neither.
void store16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void store32(uint8_t* p, uint32_t v) {
  store16(p, v);
  store16(p + 2, v >> 16);
}
}  // namespace

// `reason` is written only on refusal. A side equal to `largestSide` passes, and so does a file of
// exactly `leastFileBytes`.
bool statedSizeFits(uint32_t width, uint32_t height, uint64_t leastFileBytes, size_t fileBytes, uint32_t largestSide,
                    std::string* reason) {
  if (width == 0 || height == 0) {
    *reason = "image has no pixels";
  } else if (width > largestSide || height > largestSide) {
    *reason = "image size " + std::to_string(width) + " x " + std::to_string(height) + " above the largest texture (" +
              std::to_string(largestSide) + ")";
  } else if (leastFileBytes > fileBytes) {
    *reason = "image size " + std::to_string(width) + " x " + std::to_string(height) + " more than its file holds";
  } else {
    return true;
  }
  return false;
}

// The image is reset first, so nothing from an earlier decode survives. After a failure go by the
// return value, not the size: a decoder may have set width and height before it failed and cleared
// the pixels.
bool decodeImage(const std::string& bytes, ArgbImage* image, std::string* reason, uint32_t largestSide) {
  *image = ArgbImage{};
  if (bytes.empty()) {
    *reason = "empty file";
    return false;
  }
  const ImageBytes file{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
  // A caller can lower the limit but not raise it past MAX_IMAGE_SIDE.
  largestSide = std::min(largestSide, MAX_IMAGE_SIDE);
  // In the old decoder's order: TGA, having no signature, comes last.
  if (looksLikeJpeg(file)) return decodeJpeg(file, largestSide, image, reason);
  if (looksLikePng(file)) return decodePng(file, largestSide, image, reason);
  if (looksLikeBmp(file)) return decodeBmp(file, largestSide, image, reason);
  if (looksLikeTga(file)) return decodeTga(file, largestSide, image, reason);
  *reason = "not a JPEG, PNG, BMP or TGA image";
  return false;
}

// The whole word is compared, alpha included, so a key with alpha 0 never matches an opaque pixel.
// `hasAlpha` stays as it was, even when pixels become transparent.
void applyColorKey(ArgbImage* image, Color32 key) {
  if (key == 0) return;
  for (Color32& pixel : image->pixels)
    if (pixel == key) pixel = 0;
}

ArgbImage resampleImage(const ArgbImage& image, uint32_t width, uint32_t height, uint32_t filter) {
  ArgbImage out;
  out.width = width;
  out.height = height;
  out.hasAlpha = image.hasAlpha;
  out.pixels.resize(size_t(width) * height);
  // An empty source gives an all-zero image of the asked size. Returning here also keeps
  // `image.width - 1` below from wrapping round at 0.
  if (image.pixels.empty()) return out;
  const uint32_t kind = filter & 0xFFFF;  // the mirror and dither bits do not change the sampling
  const bool nearest = kind == LOAD_FILTER_NONE || kind == LOAD_FILTER_POINT;
  const double sx = double(image.width) / width, sy = double(image.height) / height;
  // Coordinates past an edge read the edge pixel, so the blend needs no special case at the
  // borders.
  auto at = [&](int64_t x, int64_t y) {
    x = std::clamp<int64_t>(x, 0, image.width - 1);
    y = std::clamp<int64_t>(y, 0, image.height - 1);
    return image.pixels[size_t(y) * image.width + size_t(x)];
  };
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      // Maps pixel centres to pixel centres. Going from 4 wide to 2, `sx` is 2 and x = 0 gives u =
      // 0.5, an even blend of source pixels 0 and 1. Going from 2 to 4, x = 0 gives u = -0.25,
      // which the clamp in `at` turns into pixel 0.
      const double u = (x + 0.5) * sx - 0.5, v = (y + 0.5) * sy - 0.5;
      Color32 result;
      if (nearest) {
        result = at(static_cast<int64_t>(std::floor(u + 0.5)), static_cast<int64_t>(std::floor(v + 0.5)));
      } else {
        const int64_t x0 = static_cast<int64_t>(std::floor(u)), y0 = static_cast<int64_t>(std::floor(v));
        const double fx = u - x0, fy = v - y0;
        const Color32 c00 = at(x0, y0), c10 = at(x0 + 1, y0), c01 = at(x0, y0 + 1), c11 = at(x0 + 1, y0 + 1);
        uint32_t parts[4];
        // k runs through alpha, red, green, blue, the order `pack` takes. The weights sum to 1, so
        // a rounded result stays within 0 to 255.
        for (int k = 0; k < 4; ++k) {
          const int shift = 24 - 8 * k;
          const double top = channel(c00, shift) * (1 - fx) + channel(c10, shift) * fx;
          const double bottom = channel(c01, shift) * (1 - fx) + channel(c11, shift) * fx;
          parts[k] = static_cast<uint32_t>(std::lround(top * (1 - fy) + bottom * fy));
        }
        result = pack(parts[0], parts[1], parts[2], parts[3]);
      }
      out.pixels[size_t(y) * width + x] = result;
    }
  return out;
}

// Sides round down: a width of 5 becomes 2, and the last source column is not read.
ArgbImage halveImage(const ArgbImage& image) {
  ArgbImage out;
  out.width = std::max<uint32_t>(1, image.width / 2);
  out.height = std::max<uint32_t>(1, image.height / 2);
  out.hasAlpha = image.hasAlpha;
  out.pixels.resize(size_t(out.width) * out.height);
  if (image.pixels.empty()) return out;
  for (uint32_t y = 0; y < out.height; ++y)
    for (uint32_t x = 0; x < out.width; ++x) {
      // The clamp matters when a side is 1: both indices become 0 and the single row or column
      // counts twice in the average.
      const uint32_t x0 = std::min(2 * x, image.width - 1), x1 = std::min(2 * x + 1, image.width - 1);
      const uint32_t y0 = std::min(2 * y, image.height - 1), y1 = std::min(2 * y + 1, image.height - 1);
      const Color32 block[4] = {image.pixels[size_t(y0) * image.width + x0], image.pixels[size_t(y0) * image.width + x1],
                                image.pixels[size_t(y1) * image.width + x0], image.pixels[size_t(y1) * image.width + x1]};
      uint32_t parts[4];
      for (int k = 0; k < 4; ++k) {
        const int shift = 24 - 8 * k;
        uint32_t sum = 0;
        for (Color32 c : block) sum += channel(c, shift);
        // Adding 2 rounds to nearest, halves upward: a sum of 2 gives 1, not 0.
        parts[k] = (sum + 2) / 4;
      }
      out.pixels[size_t(y) * out.width + x] = pack(parts[0], parts[1], parts[2], parts[3]);
    }
  return out;
}

// Halves with the same rounding down as `halveImage`, so one call fewer than this count reaches 1
// x 1: a longer side of 5 goes 5, 2, 1, which is 3 levels.
uint32_t fullMipCount(uint32_t width, uint32_t height) {
  uint32_t levels = 1;
  for (uint32_t side = std::max(width, height); side > 1; side /= 2) ++levels;
  return levels;
}

void packImage(const ArgbImage& image, Format format, uint8_t* bits, int pitch) {
  const uint32_t bytes = formatBytesPerPixel(format);
  for (uint32_t y = 0; y < image.height; ++y) {
    // The signed product lets a negative pitch walk upwards through memory from `bits`.
    uint8_t* row = bits + std::ptrdiff_t(y) * pitch;
    for (uint32_t x = 0; x < image.width; ++x) {
      const Color32 c = image.pixels[size_t(y) * image.width + x];
      const uint32_t a = channel(c, 24), r = channel(c, 16), g = channel(c, 8), b = channel(c, 0);
      uint8_t* p = row + size_t(x) * bytes;
      switch (format) {
        case FORMAT_A8R8G8B8: store32(p, c); break;
        case FORMAT_X8R8G8B8: store32(p, c | 0xFF000000u); break;
        case FORMAT_R8G8B8:
          p[0] = static_cast<uint8_t>(b), p[1] = static_cast<uint8_t>(g), p[2] = static_cast<uint8_t>(r);
          break;
        // Narrowing drops the low bits without rounding: r 255, g 128, b 0 become 31, 32, 0 and
        // pack to 0xFC00.
        case FORMAT_R5G6B5: store16(p, (r >> 3) << 11 | (g >> 2) << 5 | b >> 3); break;
        case FORMAT_X1R5G5B5: store16(p, 0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3); break;
        // The single alpha bit is set from 128 up.
        case FORMAT_A1R5G5B5: store16(p, (a >= 128 ? 0x8000 : 0) | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3); break;
        case FORMAT_A4R4G4B4: store16(p, (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4); break;
        case FORMAT_X4R4G4B4: store16(p, 0xF000 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4); break;
        case FORMAT_A8R3G3B2: store16(p, a << 8 | (r >> 5) << 5 | (g >> 5) << 2 | b >> 6); break;
        case FORMAT_R3G3B2: p[0] = static_cast<uint8_t>((r >> 5) << 5 | (g >> 5) << 2 | b >> 6); break;
        case FORMAT_A8: p[0] = static_cast<uint8_t>(a); break;
        // A format not listed ends the whole call with nothing written.
        default: return;
      }
    }
  }
}

int packImageInPlace(ArgbImage* image, Format format) {
  const uint32_t bytes = formatBytesPerPixel(format);
  // A pixel wider than its source word would overwrite words not yet read.
  if (bytes == 0 || bytes > sizeof(Color32)) return 0;
  // A pixel's packed bytes never lie past its own word, and packImage reads
  // each word before it writes, so the rows can be packed where they are.
  const int pitch = static_cast<int>(image->width * bytes);
  packImage(*image, format, reinterpret_cast<uint8_t*>(image->pixels.data()), pitch);
  return pitch;
}

}  // namespace platform
