// PNG through libpng. Its errors jump back here (png_longjmp), so nothing
// between the setjmp and a jump may own memory: the pixels live in the
// caller's image, the message in a plain buffer.

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>

#include "platform/image_decoders.h"

namespace platform {

namespace {

// Deflate packs at most 1032 bytes into one, so a file holds at most that
// many times its size of filtered rows.
constexpr uint64_t kMostDeflateRatio = 1032;

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct PngReader {
  ImageBytes file;
  size_t at = 0;
  char message[200] = {};
};

void onPngRead(png_structp png, png_bytep out, size_t length) {
  auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
  if (length > reader->file.size - reader->at) png_error(png, "file ends inside the image");
  std::memcpy(out, reader->file.data + reader->at, length);
  reader->at += length;
}

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
  auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
  std::snprintf(reader->message, sizeof reader->message, "%s", message ? message : "cannot decode");
  png_longjmp(png, 1);
}

// Warnings (a damaged ancillary chunk, which is skipped) are not printed.
void onPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool looksLikePng(ImageBytes file) {
  return file.size >= sizeof kSignature && std::memcmp(file.data, kSignature, sizeof kSignature) == 0;
}

bool decodePng(ImageBytes file, uint32_t largestSide, ArgbImage* image, std::string* reason) {
  PngReader reader;
  reader.file = file;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onPngError, onPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    *reason = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    image->pixels.clear();
    *reason = reader.message[0] ? reader.message : "cannot decode";
    return false;
  }
  png_set_read_fn(png, &reader, onPngRead);
  png_read_info(png, info);

  const uint32_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  const int colorType = png_get_color_type(png, info);
  const uint64_t rowBits = uint64_t(width) * png_get_channels(png, info) * png_get_bit_depth(png, info);
  const uint64_t filteredRows = ((rowBits + 7) / 8 + 1) * height;
  if (!statedSizeFits(width, height, filteredRows / kMostDeflateRatio, file.size, largestSide, reason)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  image->width = width;
  image->height = height;
  image->hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;

  // Palettes, small greys and transparency chunks widened, 16 bits cut to
  // their high byte, grey spread to RGB, and alpha 0xFF where there is none.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row size");

  image->pixels.assign(size_t(width) * height, 0);
  for (int pass = 0; pass < passes; ++pass)
    for (uint32_t y = 0; y < height; ++y)
      png_read_row(png, reinterpret_cast<png_bytep>(image->pixels.data() + size_t(y) * width), nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace platform
