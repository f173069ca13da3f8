/*
 * Loads one font face through FreeType and turns text into blended pixels. The constructor opens
 * the library and the face, and the destructor closes them. Both measure and draw go through
 * render, so the width used for centring matches the pen's movement. Although render is const, it
 * overwrites the face's single glyph slot, so it copies the coverage out before returning.
 */
#include "tools/datagen/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>

namespace datagen {

std::string dejavuFolder() { return "/usr/share/fonts/truetype/dejavu/"; }

namespace {
FT_Face asFace(void* face) { return static_cast<FT_Face>(face); }
}  // namespace

Typeface::Typeface(const std::string& fileName, int pixelSize) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
  library_ = library;
  FT_Face face = nullptr;
  std::string path = dejavuFolder() + fileName;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    // A throwing constructor never reaches the destructor, so the library is released here.
    FT_Done_FreeType(library);
    throw std::runtime_error("cannot open the font " + path + " (install fonts-dejavu-core)");
  }
  face_ = face;
  // A width of 0 tells FreeType to use the height for both.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
}

Typeface::~Typeface() {
  // The face belongs to the library, so it has to go first.
  FT_Done_Face(asFace(face_));
  FT_Done_FreeType(static_cast<FT_Library>(library_));
}

GlyphBitmap Typeface::render(char32_t ch) const {
  FT_Face face = asFace(face_);
  GlyphBitmap out;
  // A glyph that fails to load comes back empty with no advance, so text simply closes up over it.
  if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return out;
  const FT_Bitmap& bm = face->glyph->bitmap;
  out.width = static_cast<int>(bm.width);
  out.rows = static_cast<int>(bm.rows);
  out.left = face->glyph->bitmap_left;
  out.top = face->glyph->bitmap_top;
  // FreeType counts in 1/64 pixel: 640 means 10 pixels.
  out.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
  out.coverage.resize(static_cast<size_t>(out.width) * out.rows);
  for (int y = 0; y < out.rows; ++y)
    for (int x = 0; x < out.width; ++x)
      out.coverage[static_cast<size_t>(y) * out.width + x] = bm.buffer[y * bm.pitch + x];
  return out;
}

float Typeface::ascender() const { return static_cast<float>(asFace(face_)->size->metrics.ascender) / 64.0f; }
float Typeface::descender() const { return -static_cast<float>(asFace(face_)->size->metrics.descender) / 64.0f; }

float Typeface::measure(const std::string& text) const {
  float w = 0;
  // Each byte is one code point, 0 to 255; the cast keeps bytes above 127 from turning negative.
  for (char ch : text) w += render(static_cast<unsigned char>(ch)).advance;
  return w;
}

void Typeface::draw(Image& image, float x, float baseline, const std::string& text, Rgba c) const {
  float pen = x;
  for (char ch : text) {
    GlyphBitmap g = render(static_cast<unsigned char>(ch));
    // Only the placement is rounded; pen keeps its fraction, so rounding errors do not add up
    // along the line.
    int ox = static_cast<int>(std::lround(pen)) + g.left;
    int oy = static_cast<int>(std::lround(baseline)) - g.top;
    for (int y = 0; y < g.rows; ++y)
      for (int gx = 0; gx < g.width; ++gx)
        image.blendPixel(ox + gx, oy + y, c, g.coverage[static_cast<size_t>(y) * g.width + gx] / 255.0f);
    pen += g.advance;
  }
}

void Typeface::drawCentred(Image& image, float x, float baseline, const std::string& text, Rgba c) const {
  draw(image, x - measure(text) / 2, baseline, text, c);
}

}  // namespace datagen
