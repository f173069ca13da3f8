#pragma once
// Text drawn with FreeType from one of the Debian DejaVu fonts: the glyph
// sheet of the game's font and the titles painted into menu pictures.

#include <string>
#include <vector>

#include "tools/datagen/image.h"

namespace datagen {

// Coverage of one rendered glyph with its placement relative to the pen.
struct GlyphBitmap {
  int width = 0, rows = 0;
  int left = 0;       // pen to the bitmap's left edge
  int top = 0;        // baseline to the bitmap's top row (up is positive)
  float advance = 0;  // pen advance in pixels
  std::vector<unsigned char> coverage;  // rows x width, 0..255
};

class Typeface {
 public:
  // `fileName` inside the DejaVu folder, e.g. "DejaVuSans-Bold.ttf".
  Typeface(const std::string& fileName, int pixelSize);
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  GlyphBitmap render(char32_t ch) const;
  float ascender() const;   // pixels above the baseline
  float descender() const;  // pixels below the baseline (positive)
  float measure(const std::string& text) const;
  // Draws `text` with its baseline at y, starting at x; coverage blends c.
  void draw(Image& image, float x, float baseline, const std::string& text, Rgba c) const;
  // The same, centred on x.
  void drawCentred(Image& image, float x, float baseline, const std::string& text, Rgba c) const;

 private:
  void* library_ = nullptr;
  void* face_ = nullptr;
};

std::string dejavuFolder();

}  // namespace datagen
