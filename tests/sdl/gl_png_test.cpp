// Writes the pictures of the OpenGL device tests.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "tests/sdl/gl_device_fixture.h"

namespace gltest {

// Packs the pixels as red, green and blue bytes, dropping alpha, and writes them as a PNG in the
// test output folder; pixels must hold width times height entries, top row first.
void savePng(const std::string& name, const std::vector<Color32>& pixels, int width, int height) {
  std::vector<uint8_t> rgb;
  rgb.reserve(pixels.size() * 3);
  for (Color32 c : pixels) {
    rgb.push_back(red(c));
    rgb.push_back(green(c));
    rgb.push_back(blue(c));
  }
  const std::string path = testing_support::outputPath(name + ".png").string();
  // The last argument is the row stride in bytes, three per pixel without padding.
  stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3);
}

}  // namespace gltest
