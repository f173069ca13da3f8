#pragma once
// Three floats for every position, direction, scale and velocity in the game.
// Arithmetic runs in double and each component is stored back as a float, so
// results round the way the game's tuning was done against.

struct Vec3 {
  float x = 0, y = 0, z = 0;

  Vec3() = default;
  Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  Vec3 operator+(const Vec3& v) const;
  Vec3 operator-(const Vec3& v) const;
  Vec3 operator*(float s) const;
  Vec3& operator+=(const Vec3& v);
  Vec3& operator-=(const Vec3& v);
  Vec3& operator*=(float s);

  Vec3 negated() const;
  float dot(const Vec3& v) const;
  float length() const;
  Vec3 cross(const Vec3& v) const;
  // In place. The length is floored at 0.0001 (also when it is not a number),
  // so a zero vector stays zero and a tiny one grows by 1 / 0.0001.
  void normalize();
};

// A normalised copy: the game writes "normalised (v)" everywhere.
inline Vec3 normalized(Vec3 v) {
  v.normalize();
  return v;
}
