/*
 * Holds pictures as rows of float RGBA and paints on them. Shapes work out how much of a pixel
 * they cover and hand that to blendPixel, which lays a colour over, or addPixel, which sums light;
 * fills set pixels outright. The drawing operations clip themselves to the picture, because at()
 * itself checks nothing. Colours may pass 1 while painting and are cut to range in toBytes, which
 * save calls before handing the bytes to stb_image_write.
 */
#include "tools/datagen/image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace datagen {

Rgba rgb(float r, float g, float b, float a) { return {r, g, b, a}; }

// t is not clamped: values outside 0..1 carry on past x or y.
Rgba mix(const Rgba& x, const Rgba& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Rgba scaled(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The cast makes the pixel count a size_t product, so it is not worked out in int.
Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

// C++ keeps the sign of the left operand in %, so in a 256 wide picture x = -1 stays -1 and needs
// the width added to become 255.
Rgba& Image::wrapped(int x, int y) {
  x %= width_;
  y %= height_;
  if (x < 0) x += width_;
  if (y < 0) y += height_;
  return at(x, y);
}

void Image::fill(Rgba c) { std::fill(pixels_.begin(), pixels_.end(), c); }

// x1 and y1 lie just outside the rectangle. An empty or reversed one paints nothing.
void Image::fillRect(int x0, int y0, int x1, int y1, Rgba c) {
  for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) at(x, y) = c;
}

void Image::blendPixel(int x, int y, Rgba c, float t) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || t <= 0) return;
  t = std::min(t, 1.0f);
  Rgba& p = at(x, y);
  float a = p.a;
  p = mix(p, c, t);
  // Undoes mix's alpha so that painting never makes a pixel more transparent: half coverage of an
  // opaque colour lifts alpha 0 to 0.5, while an opaque pixel stays at 1.
  p.a = std::max(a, c.a * t + a * (1 - t));
}

// Unlike blendPixel, t has no upper limit here, and alpha grows along with the colour.
void Image::addPixel(int x, int y, Rgba c, float t) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || t <= 0) return;
  Rgba& p = at(x, y);
  p.r += c.r * t;
  p.g += c.g * t;
  p.b += c.b * t;
  p.a += c.a * t;
}

void Image::blendRect(int x0, int y0, int x1, int y1, Rgba c, float t) {
  for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) blendPixel(x, y, c, t);
}

// The corners are painted twice, which does no harm because fillRect replaces pixels instead of
// blending them.
void Image::frameRect(int x0, int y0, int x1, int y1, int thickness, Rgba c) {
  fillRect(x0, y0, x1, y0 + thickness, c);
  fillRect(x0, y1 - thickness, x1, y1, c);
  fillRect(x0, y0, x0 + thickness, y1, c);
  fillRect(x1 - thickness, y0, x1, y1, c);
}

void Image::addGlow(float cx, float cy, float radius, Rgba c, float power, bool wrap) {
  int r = static_cast<int>(std::ceil(radius));
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      int x = static_cast<int>(std::floor(cx)) + dx, y = static_cast<int>(std::floor(cy)) + dy;
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
      if (d >= 1) continue;
      // d is below 1 here, so the base stays positive. With power 2, a pixel halfway out gets 0.25
      // of the colour.
      float t = std::pow(1 - d, power);
      if (wrap) {
        Rgba& p = wrapped(x, y);
        p.r += c.r * t;
        p.g += c.g * t;
        p.b += c.b * t;
        p.a += c.a * t;
      } else {
        addPixel(x, y, c, t);
      }
    }
  }
}

void Image::blendDisc(float cx, float cy, float radius, Rgba c) {
  // The soft edge reaches half a pixel past the radius, hence the extra pixel. Coverage is 0.5
  // exactly at the radius.
  int r = static_cast<int>(std::ceil(radius)) + 1;
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      int x = static_cast<int>(std::floor(cx)) + dx, y = static_cast<int>(std::floor(cy)) + dy;
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      blendPixel(x, y, c, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
    }
  }
}

namespace {
// Coverage of a pixel centre by a segment of the given width (soft edge).
float segmentCoverage(float px, float py, float x0, float y0, float x1, float y1, float width) {
  float vx = x1 - x0, vy = y1 - y0;
  float len2 = vx * vx + vy * vy;
  // Finds the nearest point of the segment, held between its ends, which rounds the line's caps. A
  // segment of no length counts as a dot and avoids a division by zero.
  float t = len2 > 0 ? std::clamp(((px - x0) * vx + (py - y0) * vy) / len2, 0.0f, 1.0f) : 0.0f;
  float d = std::hypot(px - (x0 + vx * t), py - (y0 + vy * t));
  // For width 4, coverage is full up to 1.5 from the line, half at 2 and gone at 2.5.
  return std::clamp(width * 0.5f - d + 0.5f, 0.0f, 1.0f);
}
}  // namespace

void Image::fillTriangle(float ax, float ay, float bx, float by, float cx, float cy, Rgba c) {
  const float px[3] = {ax, bx, cx}, py[3] = {ay, by, cy};
  int x0 = std::max(0, static_cast<int>(std::floor(std::min({ax, bx, cx}))));
  int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({ax, bx, cx}))));
  int y0 = std::max(0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
  int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      bool anyBelow = false, anyAbove = false;
      for (int k = 0; k < 3; ++k) {
        int j = (k + 1) % 3;
        // The sign tells on which side of edge k the pixel centre lies.
        float side = (px[j] - px[k]) * (y + 0.5f - py[k]) - (py[j] - py[k]) * (x + 0.5f - px[k]);
        anyBelow |= side < 0;
        anyAbove |= side > 0;
      }
      // Inside, the three signs agree, whichever way the corners run. A centre exactly on an edge
      // gives 0 and counts as inside.
      if (!(anyBelow && anyAbove)) at(x, y) = c;
    }
}

template <typename Paint>
void Image::forSegment(float x0, float y0, float x1, float y1, float width, Paint paint) {
  // Widening by the whole width leaves room for the soft edge, which reaches width / 2 + 0.5 from
  // the line. Pixels of coverage 0 are still passed on, and the blend and add painters skip them.
  int minX = static_cast<int>(std::floor(std::min(x0, x1) - width)), maxX = static_cast<int>(std::ceil(std::max(x0, x1) + width));
  int minY = static_cast<int>(std::floor(std::min(y0, y1) - width)), maxY = static_cast<int>(std::ceil(std::max(y0, y1) + width));
  for (int y = std::max(0, minY); y <= std::min(height_ - 1, maxY); ++y)
    for (int x = std::max(0, minX); x <= std::min(width_ - 1, maxX); ++x)
      paint(x, y, segmentCoverage(x + 0.5f, y + 0.5f, x0, y0, x1, y1, width));
}

void Image::blendLine(float x0, float y0, float x1, float y1, float width, Rgba c) {
  forSegment(x0, y0, x1, y1, width, [&](int x, int y, float t) { blendPixel(x, y, c, t); });
}

void Image::addLine(float x0, float y0, float x1, float y1, float width, Rgba c) {
  forSegment(x0, y0, x1, y1, width, [&](int x, int y, float t) { addPixel(x, y, c, t); });
}

void Image::drawScaled(const Image& other, int x0, int y0, int w, int h) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Shrinking 128 to 64, x = 3 averages columns 6 and 7; enlarging 64 to 128, it reads column
      // 1 alone. The max keeps at least one source pixel in the box, so n is never 0.
      int sx0 = x * other.width() / w, sx1 = std::max(sx0 + 1, (x + 1) * other.width() / w);
      int sy0 = y * other.height() / h, sy1 = std::max(sy0 + 1, (y + 1) * other.height() / h);
      Rgba sum{0, 0, 0, 0};
      for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx) {
          const Rgba& p = other.at(sx, sy);
          sum.r += p.r;
          sum.g += p.g;
          sum.b += p.b;
          sum.a += p.a;
        }
      float n = static_cast<float>((sx1 - sx0) * (sy1 - sy0));
      Rgba avg{sum.r / n, sum.g / n, sum.b / n, sum.a / n};
      // The averaged alpha serves as coverage, so transparent parts of the source leave this
      // picture as it was.
      blendPixel(x0 + x, y0 + y, {avg.r, avg.g, avg.b, 1}, avg.a);
    }
  }
}

std::vector<unsigned char> Image::toBytes(int channels) const {
  std::vector<unsigned char> out;
  out.reserve(pixels_.size() * channels);
  // Clamping comes before the conversion, as sums from addPixel can exceed 1. 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (const Rgba& p : pixels_) {
    out.push_back(byte(p.r));
    out.push_back(byte(p.g));
    out.push_back(byte(p.b));
    if (channels == 4) out.push_back(byte(p.a));
  }
  return out;
}

// Extensions are matched in lower case only. The jpg branch drops alpha; the others keep it.
void Image::save(const std::string& path) const {
  auto ends = [&](const char* ext) {
    std::string e(ext);
    return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
  };
  int ok = 0;
  if (ends(".jpg")) {
    std::vector<unsigned char> bytes = toBytes(3);
    ok = stbi_write_jpg(path.c_str(), width_, height_, 3, bytes.data(), 90);
  } else if (ends(".tga")) {
    std::vector<unsigned char> bytes = toBytes(4);
    ok = stbi_write_tga(path.c_str(), width_, height_, 4, bytes.data());
  } else if (ends(".png")) {
    std::vector<unsigned char> bytes = toBytes(4);
    ok = stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4);
  } else {
    throw std::runtime_error("no picture writer for " + path);
  }
  if (!ok) throw std::runtime_error("cannot write " + path);
}

}  // namespace datagen
