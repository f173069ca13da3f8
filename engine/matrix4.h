#pragma once
// 4 x 4 matrix of doubles for points as row vectors (p' = p x M): rows 1, 2, 3
// hold the images of the world axes, row 4 the translation. Indices run 1..4;
// row 0 and column 0 stay 0, which keeps the code readable beside the maths.

#include "engine/vec3.h"
#include "platform/graphics.h"

struct Matrix4 {
  double m[5][5] = {};

  // In place: every entry 0.
  void zero();
  // In place: the identity.
  void identity();
  // this x b: with row vectors, this applies first and b second.
  Matrix4 multiply(const Matrix4& b) const;
  // p x M over the first three columns; column 4 is never read (no divide).
  Vec3 transformPoint(const Vec3& p) const;
  // Rotation about the (normalised) axis by angle radians. Points turn in the
  // opposite sense of the right-hand rule: (0, 0, 1) about (0, 1, 0) by +a
  // becomes (-sin a, 0, cos a). A zero axis gives cos(angle) on the first
  // three diagonal entries: a scaling, which the frames' fallbacks rely on.
  static Matrix4 rotationAxis(Vec3 axis, double angle);
};

// The 16 floats the device takes, same layout (row vectors, translation in row 4).
platform::Matrix toDeviceMatrix(const Matrix4& matrix);
