#pragma once
// Three floats for every position, direction, scale and velocity in the game.
// Arithmetic runs in double and each component is stored back as a float, so
// results round the way the game's tuning was done against. Defined here so
// that the hit tests and frames, which do little else, keep it inline.

#include <cmath>

struct Vec3 {
  float x = 0, y = 0, z = 0;

  Vec3() = default;
  Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  Vec3 operator+(const Vec3& v) const { return fromDoubles(double(x) + v.x, double(y) + v.y, double(z) + v.z); }
  Vec3 operator-(const Vec3& v) const { return fromDoubles(double(x) - v.x, double(y) - v.y, double(z) - v.z); }
  Vec3 operator*(float s) const { return fromDoubles(double(x) * s, double(y) * s, double(z) * s); }
  Vec3& operator+=(const Vec3& v) { return *this = *this + v; }
  Vec3& operator-=(const Vec3& v) { return *this = *this - v; }
  Vec3& operator*=(float s) { return *this = *this * s; }

  Vec3 negated() const { return Vec3(-x, -y, -z); }
  float dot(const Vec3& v) const { return static_cast<float>(double(x) * v.x + double(y) * v.y + double(z) * v.z); }
  float length() const { return static_cast<float>(std::sqrt(double(x) * x + double(y) * y + double(z) * z)); }
  Vec3 cross(const Vec3& v) const {
    return fromDoubles(double(y) * v.z - double(z) * v.y, double(z) * v.x - double(x) * v.z,
                       double(x) * v.y - double(y) * v.x);
  }
  // In place. The length is floored at 0.0001 (also when it is not a number),
  // so a zero vector stays zero and a tiny one grows by 1 / 0.0001. Out of
  // line on purpose: inlined into the frames' turns, the vectorised code
  // around it rounded an ulp differently and the turrets' guns drifted.
  void normalize();

 private:
  static Vec3 fromDoubles(double x, double y, double z) {
    return Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  }
};

// A normalised copy: the game writes "normalised (v)" everywhere.
inline Vec3 normalized(Vec3 v) {
  v.normalize();
  return v;
}
