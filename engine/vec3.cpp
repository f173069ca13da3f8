/*
 * Implements the vector arithmetic, narrowing to float once per call, after the whole expression
 * has been evaluated. A chain of operators therefore rounds at each step. The compound operators
 * go through the binary ones, so a += b and a = a + b give identical results.
 */
#include "engine/vec3.h"

#include <cmath>

namespace {
constexpr double kNormalizeFloor = 0.0001;

Vec3 fromDoubles(double x, double y, double z) {
  return Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}
}  // namespace

Vec3 Vec3::operator+(const Vec3& v) const {
  return fromDoubles(double(x) + v.x, double(y) + v.y, double(z) + v.z);
}

Vec3 Vec3::operator-(const Vec3& v) const {
  return fromDoubles(double(x) - v.x, double(y) - v.y, double(z) - v.z);
}

Vec3 Vec3::operator*(float s) const { return fromDoubles(double(x) * s, double(y) * s, double(z) * s); }

Vec3& Vec3::operator+=(const Vec3& v) { return *this = *this + v; }
Vec3& Vec3::operator-=(const Vec3& v) { return *this = *this - v; }
Vec3& Vec3::operator*=(float s) { return *this = *this * s; }

Vec3 Vec3::negated() const { return Vec3(-x, -y, -z); }

float Vec3::dot(const Vec3& v) const {
  return static_cast<float>(double(x) * v.x + double(y) * v.y + double(z) * v.z);
}

float Vec3::length() const {
  return static_cast<float>(std::sqrt(double(x) * x + double(y) * y + double(z) * z));
}

// Order matters: x cross y gives +z, and swapping the operands flips the sign.
Vec3 Vec3::cross(const Vec3& v) const {
  return fromDoubles(double(y) * v.z - double(z) * v.y, double(z) * v.x - double(x) * v.z,
                     double(x) * v.y - double(y) * v.x);
}

void Vec3::normalize() {
  double len = length();
  // The negated comparison also catches NaN, for which a plain less-than would be false. A vector
  // of length 0.00005 is divided by 0.0001 and ends with length 0.5, not 1.
  if (!(len >= kNormalizeFloor)) len = kNormalizeFloor;
  *this = fromDoubles(x / len, y / len, z / len);
}
