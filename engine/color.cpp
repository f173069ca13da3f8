/*
 * Adding clamps each channel but setting does not, so a stored 300 stays 300 until the next add,
 * which makes it 255 even with zero deltas.
 */
#include "engine/color.h"

namespace {
float clampChannel(float v) {
  if (!(v >= 0)) return 0;  // below 0, or not a number
  if (v > 255) return 255;
  return v;
}
}  // namespace

void Color::set(float r_, float g_, float b_, float a_) {
  r = r_;
  g = g_;
  b = b_;
  a = a_;
}

void Color::clear() { set(0, 0, 0, 0); }

void Color::add(float dr, float dg, float db, float da) {
  r = clampChannel(r + dr);
  g = clampChannel(g + dg);
  b = clampChannel(b + db);
  a = clampChannel(a + da);
}
