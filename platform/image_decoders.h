#pragma once
// One decoder per image file kind, behind decodeImage. Every one reads only
// the bytes it is given and weighs the size the header states against the
// largest side allowed and against what the file's bytes can hold before it
// allocates any pixel: a few bytes claiming a huge picture are refused unread.
// The output matches the old decoder's: RGB(A) widened to ARGB words, alpha
// 0xFF where the file has none, hasAlpha when the file carries an alpha
// channel or a transparency chunk.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/image_convert.h"

namespace platform {

// The decoders write ARGB words as the bytes B, G, R, A.
static_assert(std::endian::native == std::endian::little);

struct ImageBytes {
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// Little-endian fields; callers check that the bytes are there.
inline uint32_t le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
inline uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }

// False, with a reason, when width x height is empty, has a side above
// largestSide, or needs more than the file's size (leastFileBytes being the
// fewest bytes any file of that size could take).
bool statedSizeFits(uint32_t width, uint32_t height, uint64_t leastFileBytes, size_t fileBytes, uint32_t largestSide,
                    std::string* reason);

bool looksLikeJpeg(ImageBytes file);
bool looksLikePng(ImageBytes file);
bool looksLikeBmp(ImageBytes file);
bool looksLikeTga(ImageBytes file);

bool decodeJpeg(ImageBytes file, uint32_t largestSide, ArgbImage* image, std::string* reason);
bool decodePng(ImageBytes file, uint32_t largestSide, ArgbImage* image, std::string* reason);
bool decodeBmp(ImageBytes file, uint32_t largestSide, ArgbImage* image, std::string* reason);
bool decodeTga(ImageBytes file, uint32_t largestSide, ArgbImage* image, std::string* reason);

}  // namespace platform
