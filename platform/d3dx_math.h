#pragma once
// Matrix helpers of the utility library, over the device's row-vector matrices
// (points transform as p x M, translation in row 4) in a left-handed space.
// Pure functions; each writes *out and returns out, as callers chain them.

#include "platform/graphics.h"

namespace platform {

Matrix* matrixIdentity(Matrix* out);
// a x b: with row vectors, a applies first.
Matrix* matrixMultiply(Matrix* out, const Matrix& a, const Matrix& b);
// View from eye toward at: eye maps to the origin, at onto +z, up into the y-z half plane.
Matrix* matrixLookAtLH(Matrix* out, const Float3& eye, const Float3& at, const Float3& up);
// Perspective by vertical field of view (radians) and width / height; depth maps to 0..1
// between the near and far planes.
Matrix* matrixPerspectiveFovLH(Matrix* out, float fieldOfViewY, float aspect, float nearZ, float farZ);
Matrix* matrixScaling(Matrix* out, float sx, float sy, float sz);
Matrix* matrixTranslation(Matrix* out, float x, float y, float z);
// The inverse, and the determinant when asked; null (out untouched) when singular.
Matrix* matrixInverse(Matrix* out, float* determinant, const Matrix& m);
// The unit vector; a zero vector stays zero.
Float3* vec3Normalize(Float3* out, const Float3& v);

}  // namespace platform
