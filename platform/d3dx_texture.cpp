#include "platform/d3dx_texture.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/image_convert.h"

namespace platform {

namespace {

// No image we decode needs more: the largest side squared in 32-bit pixels,
// plus room for headers and palettes. A larger file is refused unread.
constexpr std::uintmax_t kLargestImageFile = std::uintmax_t(MAX_IMAGE_SIDE) * MAX_IMAGE_SIDE * 4 + (1u << 20);

// Kept apart because the caller reports them differently: Missing as not found, TooLarge as
// invalid data.
enum class FileRead { Read, Missing, TooLarge };

FileRead readWholeFile(const std::string& path, std::string* bytes) {
  std::error_code error;
  // The error-code overloads report trouble without throwing. A directory counts as missing, as
  // does a file that can't be opened or read.
  if (!std::filesystem::is_regular_file(path, error)) return FileRead::Missing;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return FileRead::Missing;
  if (size > kLargestImageFile) return FileRead::TooLarge;
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileRead::Missing;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return FileRead::Missing;
  // A file that grew after the size check is still held to the limit.
  return bytes->size() > kLargestImageFile ? FileRead::TooLarge : FileRead::Read;
}

bool isDefault(uint32_t value) { return value == TEXTURE_DEFAULT || value == 0; }

// The largest side a picture may have: the device's largest texture, at most MAX_IMAGE_SIDE.
uint32_t largestTextureSide(Device* device) {
  uint32_t side = MAX_IMAGE_SIDE;
  DeviceCaps caps;
  if (succeeded(device->getDeviceCaps(&caps))) {
    if (caps.maxTextureWidth) side = std::min(side, caps.maxTextureWidth);
    if (caps.maxTextureHeight) side = std::min(side, caps.maxTextureHeight);
  }
  return side;
}

// Writes one level into the texture, resampled if the device made it another
// size. The image is used up: its pixels are packed into the format in place,
// so no second copy of the level is made.
Result fillLevel(Texture* texture, uint32_t level, ArgbImage& image, Format format) {
  SurfaceDesc desc;
  Result r = texture->getLevelDesc(level, &desc);
  if (failed(r)) return r;
  ArgbImage* source = &image;
  ArgbImage resized;
  if (desc.width != image.width || desc.height != image.height) {
    if (desc.width == 0 || desc.height == 0 || desc.width > MAX_IMAGE_SIDE || desc.height > MAX_IMAGE_SIDE)
      return RESULT_INVALID_CALL;
    resized = resampleImage(image, desc.width, desc.height, LOAD_FILTER_BOX);
    source = &resized;
  }
  // On a little-endian machine an ARGB word is the 32-bit formats' bytes as
  // they are stored (X already made opaque by the caller), so those levels are
  // written from the image as it is.
  if (std::endian::native == std::endian::little && (format == FORMAT_A8R8G8B8 || format == FORMAT_X8R8G8B8))
    return texture->writeLevel(level, source->pixels.data(), static_cast<int>(source->width * 4));
  const int pitch = packImageInPlace(source, format);
  if (pitch == 0) return RESULT_INVALID_CALL;
  return texture->writeLevel(level, source->pixels.data(), pitch);
}

}  // namespace

Result createTextureFromFile(Device* device, const std::string& path, Texture** texture) {
  return createTextureFromFileEx(device, path, TEXTURE_DEFAULT, TEXTURE_DEFAULT, TEXTURE_DEFAULT, USAGE_NONE,
                                 FORMAT_UNKNOWN, POOL_MANAGED, TEXTURE_DEFAULT, TEXTURE_DEFAULT, 0, texture);
}

Result createTextureFromFileEx(Device* device, const std::string& path, uint32_t width, uint32_t height,
                               uint32_t mipLevels, uint32_t usage, Format format, Pool pool, uint32_t filter,
                               uint32_t mipFilter, Color32 colorKey, Texture** texture) {
  (void)mipFilter;  // every level is box filtered from the one above
  if (device == nullptr || texture == nullptr) return RESULT_INVALID_CALL;
  *texture = nullptr;

  std::string bytes;
  const FileRead read = readWholeFile(path, &bytes);
  if (read == FileRead::Missing) return RESULT_NOT_FOUND;
  if (read == FileRead::TooLarge) return RESULT_INVALID_DATA;
  ArgbImage image;
  std::string reason;
  if (!decodeImage(bytes, &image, &reason, largestTextureSide(device))) return RESULT_INVALID_DATA;
  std::string().swap(bytes);  // the file is not needed beside its pixels

  if (format == FORMAT_UNKNOWN || static_cast<uint32_t>(format) == TEXTURE_DEFAULT)
    format = image.hasAlpha ? FORMAT_A8R8G8B8 : FORMAT_X8R8G8B8;
  if (formatBytesPerPixel(format) == 0) return RESULT_INVALID_CALL;

  const uint32_t targetWidth = isDefault(width) ? image.width : width;
  const uint32_t targetHeight = isDefault(height) ? image.height : height;
  if (targetWidth > MAX_IMAGE_SIDE || targetHeight > MAX_IMAGE_SIDE) return RESULT_INVALID_CALL;

  applyColorKey(&image, colorKey);
  if (targetWidth != image.width || targetHeight != image.height)
    image = resampleImage(image, targetWidth, targetHeight, isDefault(filter) ? LOAD_FILTER_TRIANGLE : filter);

  const uint32_t fullChain = fullMipCount(targetWidth, targetHeight);
  const uint32_t levels = isDefault(mipLevels) ? fullChain : std::min(mipLevels, fullChain);

  Texture* created = nullptr;
  Result r = device->createTexture(targetWidth, targetHeight, levels, usage, format, pool, &created);
  if (failed(r) && format == FORMAT_R8G8B8) {
    // A device without 24-bit textures gets the nearest format that keeps the colours.
    format = FORMAT_X8R8G8B8;
    r = device->createTexture(targetWidth, targetHeight, levels, usage, format, pool, &created);
  }
  if (failed(r)) return r;
  if (created == nullptr) return RESULT_FAIL;

  if (format == FORMAT_X8R8G8B8)
    for (Color32& pixel : image.pixels) pixel |= 0xFF000000u;  // as packing would; halving keeps it
  const uint32_t made = std::min(levels, created->levelCount());
  for (uint32_t level = 0; level < made; ++level) {
    // The next level is made before this one's pixels are packed away.
    ArgbImage next;
    if (level + 1 < made) next = halveImage(image);
    r = fillLevel(created, level, image, format);
    if (failed(r)) {
      created->release();
      return r;
    }
    image = std::move(next);
  }
  *texture = created;
  return RESULT_OK;
}

}  // namespace platform
