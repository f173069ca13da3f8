// JPEG through libjpeg-turbo. Its errors jump back here (setjmp), so nothing
// between the setjmp and a jump may own memory: the pixels live in the
// caller's image, the messages in a plain buffer.

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "platform/image_decoders.h"

namespace platform {

namespace {

// A progressive file rereads every coefficient on each scan; real encoders
// write a dozen, so more than this is a file built to burn time.
constexpr int kMostScans = 500;

// Every 8 x 8 block of the first component takes at least one bit in some
// scan (Huffman codes are a bit or longer).
constexpr uint64_t kLeastBitsPerBlock = 1;

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpBack(JpegErrors* errors) { std::longjmp(errors->jump, 1); }

[[noreturn]] void onJpegError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  errors->manager.format_message(info, errors->message);
  jumpBack(errors);
}

// Warnings (a cut file, stray bytes) are not printed: the picture still decodes.
void onJpegMessage(j_common_ptr) {}

void onJpegProgress(j_common_ptr info) {
  if (!info->is_decompressor || reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMostScans) return;
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMostScans);
  jumpBack(errors);
}

// Ink over white as the old decoder mixed it: x * k / 255, rounded.
uint32_t inkTimesBlack(uint32_t x, uint32_t k) {
  const uint32_t t = x * k + 128;
  return (t + (t >> 8)) >> 8;
}

// CMYK (or YCCK, which libjpeg turns into CMYK) rows, as stored, to ARGB words in place.
void cmykRowToArgb(Color32* row, uint32_t width) {
  for (uint32_t x = 0; x < width; ++x) {
    uint8_t cmyk[4];
    std::memcpy(cmyk, &row[x], 4);
    row[x] = makeArgb(255, inkTimesBlack(cmyk[0], cmyk[3]), inkTimesBlack(cmyk[1], cmyk[3]),
                      inkTimesBlack(cmyk[2], cmyk[3]));
  }
}

}  // namespace

bool looksLikeJpeg(ImageBytes file) { return file.size >= 2 && file.data[0] == 0xFF && file.data[1] == 0xD8; }

bool decodeJpeg(ImageBytes file, uint32_t largestSide, ArgbImage* image, std::string* reason) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  jpeg_progress_mgr progress;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = onJpegError;
  errors.manager.output_message = onJpegMessage;
  errors.message[0] = '\0';
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    image->pixels.clear();
    *reason = errors.message[0] ? errors.message : "cannot decode";
    return false;
  }
  jpeg_create_decompress(&info);
  progress.progress_monitor = onJpegProgress;
  info.progress = &progress;
  jpeg_mem_src(&info, file.data, static_cast<unsigned long>(file.size));
  jpeg_read_header(&info, TRUE);

  bool usable = true;
  if (info.arith_code) {
    // Never decoded before, and it can pack a picture into fewer bits than blocks.
    *reason = "arithmetic-coded JPEG";
    usable = false;
  }
  const uint64_t blocks = (uint64_t(info.image_width) + 7) / 8 * ((uint64_t(info.image_height) + 7) / 8);
  if (usable && !statedSizeFits(info.image_width, info.image_height, blocks * kLeastBitsPerBlock / 8, file.size,
                                largestSide, reason))
    usable = false;
  if (!usable) {
    jpeg_destroy_decompress(&info);
    return false;
  }

  const bool ink = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = ink ? JCS_CMYK : JCS_EXT_BGRA;
  // The settings nearest the old decoder's: exact integer transform, smooth
  // chroma upsampling, no guessing of missing progressive detail.
  info.dct_method = JDCT_ISLOW;
  info.do_fancy_upsampling = TRUE;
  info.do_block_smoothing = FALSE;
  jpeg_start_decompress(&info);
  if (info.output_components != 4 || info.output_width != info.image_width ||
      info.output_height != info.image_height) {
    jpeg_destroy_decompress(&info);
    *reason = "unexpected JPEG output";
    return false;
  }

  image->width = info.output_width;
  image->height = info.output_height;
  image->hasAlpha = false;
  image->pixels.assign(size_t(image->width) * image->height, 0);
  while (info.output_scanline < info.output_height) {
    Color32* row = image->pixels.data() + size_t(info.output_scanline) * image->width;
    JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(row)};
    jpeg_read_scanlines(&info, rows, 1);
    if (ink) cmykRowToArgb(row, image->width);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace platform
