// Raw bytes as a picture file through the texture decoder: any input either
// fails with a reason and no pixels, or gives a whole picture within the
// largest side, which the steps after decoding then take.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/image_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  platform::ArgbImage image;
  std::string reason;
  if (!platform::decodeImage(bytes, &image, &reason)) {
    if (reason.empty() || !image.pixels.empty()) std::abort();
    return 0;
  }
  if (image.width == 0 || image.height == 0 || image.width > platform::MAX_IMAGE_SIDE ||
      image.height > platform::MAX_IMAGE_SIDE || image.pixels.size() != size_t(image.width) * image.height)
    std::abort();
  platform::applyColorKey(&image, 0xFF000000);
  const platform::ArgbImage half = platform::halveImage(image);
  if (half.pixels.size() != size_t(half.width) * half.height) std::abort();
  return 0;
}
