#pragma once
// Four channels meant to lie in 0..255, packed into an ARGB word only where a
// vertex is written.

struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  // Stores the values as given, unclamped.
  void set(float r_, float g_, float b_, float a_);
  void clear();
  // Adds the deltas, then clamps every channel to 0..255 (not-a-number becomes 0).
  void add(float dr, float dg, float db, float da);
};
