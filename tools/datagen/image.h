#pragma once
// A plain RGBA picture in floats (0..1 per channel) with the few drawing
// operations the stand-in textures are painted with, and the writers for
// the three file kinds the game reads.

#include <string>
#include <vector>

namespace datagen {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

Rgba rgb(float r, float g, float b, float a = 1.0f);
Rgba mix(const Rgba& x, const Rgba& y, float t);
Rgba scaled(const Rgba& c, float k);

class Image {
 public:
  Image(int width, int height, Rgba fill = {0, 0, 0, 1});

  int width() const { return width_; }
  int height() const { return height_; }
  Rgba& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Rgba& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  // Wraps coordinates around both edges (for seamless pictures).
  Rgba& wrapped(int x, int y);

  void fill(Rgba c);
  void fillRect(int x0, int y0, int x1, int y1, Rgba c);
  // Blends c over the pixel with coverage t (0..1), alpha kept at its maximum.
  void blendPixel(int x, int y, Rgba c, float t);
  // Adds c x t to the colour (clamped later, when written).
  void addPixel(int x, int y, Rgba c, float t);
  void blendRect(int x0, int y0, int x1, int y1, Rgba c, float t);
  // Outline of a rectangle, `thickness` pixels wide, inside the rectangle.
  void frameRect(int x0, int y0, int x1, int y1, int thickness, Rgba c);
  // A soft round blob: full at the centre, gone at `radius`, falloff^power.
  void addGlow(float cx, float cy, float radius, Rgba c, float power = 2.0f, bool wrap = false);
  void blendDisc(float cx, float cy, float radius, Rgba c);
  // Sets every pixel whose centre lies in the triangle (either winding).
  void fillTriangle(float ax, float ay, float bx, float by, float cx, float cy, Rgba c);
  void blendLine(float x0, float y0, float x1, float y1, float width, Rgba c);
  void addLine(float x0, float y0, float x1, float y1, float width, Rgba c);
  // Copies `other` scaled (box filter / nearest) into the rectangle.
  void drawScaled(const Image& other, int x0, int y0, int w, int h);

  std::vector<unsigned char> toBytes(int channels) const;

  // File kind chosen by the name's extension (".jpg", ".tga", ".png").
  void save(const std::string& path) const;

 private:
  template <typename Paint>
  void forSegment(float x0, float y0, float x1, float y1, float width, Paint paint);
  int width_, height_;
  std::vector<Rgba> pixels_;
};

}  // namespace datagen
