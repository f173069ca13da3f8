/*
 * Builds and combines 4 x 4 matrices in float, working the inverse and the vector length in double
 * where float could overflow or lose digits. The view matrix is put together from the small vector
 * helpers, whose unit step goes through vec3Normalize and so shares its handling of zero vectors.
 * Scaling and translation start from matrixIdentity and overwrite a few entries. No state is kept
 * between calls, so they may come in any order.
 */
#include "platform/d3dx_math.h"

#include <cmath>

namespace platform {

namespace {
Float3 subtract(const Float3& a, const Float3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Float3 cross(const Float3& a, const Float3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float dot(const Float3& a, const Float3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Float3 unit(const Float3& v) {
  Float3 out;
  vec3Normalize(&out, v);
  return out;
}
}  // namespace

Matrix* matrixIdentity(Matrix* out) {
  *out = Matrix{};
  for (int i = 0; i < 4; ++i) out->m[i][i] = 1;
  return out;
}

Matrix* matrixMultiply(Matrix* out, const Matrix& a, const Matrix& b) {
  // The product is gathered in a local because out may be the same object as a or b; writing
  // entries in place would spoil later sums.
  Matrix c;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
      c.m[i][j] = sum;
    }
  *out = c;
  return out;
}

Matrix* matrixLookAtLH(Matrix* out, const Float3& eye, const Float3& at, const Float3& up) {
  const Float3 zAxis = unit(subtract(at, eye));
  const Float3 xAxis = unit(cross(up, zAxis));
  // Needs no normalising: zAxis and xAxis are already perpendicular unit vectors. If eye equals
  // at, all three axes come out zero and the result cannot be inverted.
  const Float3 yAxis = cross(zAxis, xAxis);
  Matrix v;
  v.m[0][0] = xAxis.x, v.m[0][1] = yAxis.x, v.m[0][2] = zAxis.x;
  v.m[1][0] = xAxis.y, v.m[1][1] = yAxis.y, v.m[1][2] = zAxis.y;
  v.m[2][0] = xAxis.z, v.m[2][1] = yAxis.z, v.m[2][2] = zAxis.z;
  // Moves eye to the origin, measured along the new axes. With eye (0,0,-5), at (0,0,0) and up
  // (0,1,0), the last entry is 5, so the origin lands 5 in front of the viewer.
  v.m[3][0] = -dot(xAxis, eye), v.m[3][1] = -dot(yAxis, eye), v.m[3][2] = -dot(zAxis, eye);
  v.m[3][3] = 1;
  *out = v;
  return out;
}

Matrix* matrixPerspectiveFovLH(Matrix* out, float fieldOfViewY, float aspect, float nearZ, float farZ) {
  const float yScale = 1.0f / std::tan(fieldOfViewY / 2);
  const float xScale = yScale / aspect;
  Matrix p;
  p.m[0][0] = xScale;
  p.m[1][1] = yScale;
  // aspect must not be 0 nor farZ equal nearZ, since both are divided by. With near 1 and far 101
  // this is 1.01 and m[3][2] is -1.01: z = 1 gives 0, z = 101 gives 101, which the divide by w = z
  // turns into 1.
  p.m[2][2] = farZ / (farZ - nearZ);
  p.m[2][3] = 1;
  p.m[3][2] = -nearZ * farZ / (farZ - nearZ);
  *out = p;
  return out;
}

Matrix* matrixScaling(Matrix* out, float sx, float sy, float sz) {
  matrixIdentity(out);
  out->m[0][0] = sx;
  out->m[1][1] = sy;
  out->m[2][2] = sz;
  return out;
}

Matrix* matrixTranslation(Matrix* out, float x, float y, float z) {
  matrixIdentity(out);
  out->m[3][0] = x;
  out->m[3][1] = y;
  out->m[3][2] = z;
  return out;
}

Matrix* matrixInverse(Matrix* out, float* determinant, const Matrix& m) {
  // Cofactor expansion in double, through the 2 x 2 minors of the upper and lower row pairs.
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = m.m[i / 4][i % 4];
  // s0 to s5 are minors of rows 0 and 1, c0 to c5 those of rows 2 and 3; a[6] is m[1][2].
  const double s0 = a[0] * a[5] - a[4] * a[1];
  const double s1 = a[0] * a[6] - a[4] * a[2];
  const double s2 = a[0] * a[7] - a[4] * a[3];
  const double s3 = a[1] * a[6] - a[5] * a[2];
  const double s4 = a[1] * a[7] - a[5] * a[3];
  const double s5 = a[2] * a[7] - a[6] * a[3];
  const double c5 = a[10] * a[15] - a[14] * a[11];
  const double c4 = a[9] * a[15] - a[13] * a[11];
  const double c3 = a[9] * a[14] - a[13] * a[10];
  const double c2 = a[8] * a[15] - a[12] * a[11];
  const double c1 = a[8] * a[14] - a[12] * a[10];
  const double c0 = a[8] * a[13] - a[12] * a[9];
  const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  if (determinant) *determinant = static_cast<float>(det);
  // Tested after the determinant is stored, so a caller gets its value even when null is returned.
  // A NaN or infinite entry also ends here.
  if (det == 0 || !std::isfinite(det)) return nullptr;
  const double k = 1.0 / det;
  const double r[16] = {
      (a[5] * c5 - a[6] * c4 + a[7] * c3) * k,   (-a[1] * c5 + a[2] * c4 - a[3] * c3) * k,
      (a[13] * s5 - a[14] * s4 + a[15] * s3) * k, (-a[9] * s5 + a[10] * s4 - a[11] * s3) * k,
      (-a[4] * c5 + a[6] * c2 - a[7] * c1) * k,  (a[0] * c5 - a[2] * c2 + a[3] * c1) * k,
      (-a[12] * s5 + a[14] * s2 - a[15] * s1) * k, (a[8] * s5 - a[10] * s2 + a[11] * s1) * k,
      (a[4] * c4 - a[5] * c2 + a[7] * c0) * k,   (-a[0] * c4 + a[1] * c2 - a[3] * c0) * k,
      (a[12] * s4 - a[13] * s2 + a[15] * s0) * k, (-a[8] * s4 + a[9] * s2 - a[11] * s0) * k,
      (-a[4] * c3 + a[5] * c1 - a[6] * c0) * k,  (a[0] * c3 - a[1] * c1 + a[2] * c0) * k,
      (-a[12] * s3 + a[13] * s1 - a[14] * s0) * k, (a[8] * s3 - a[9] * s1 + a[10] * s0) * k,
  };
  for (int i = 0; i < 16; ++i) out->m[i / 4][i % 4] = static_cast<float>(r[i]);
  return out;
}

Float3* vec3Normalize(Float3* out, const Float3& v) {
  // Squares are summed in double: a component of 1e30 squares to 1e60, beyond float's range.
  const double length = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
  if (length == 0 || !std::isfinite(length)) {
    *out = Float3{};
    return out;
  }
  *out = Float3{static_cast<float>(v.x / length), static_cast<float>(v.y / length), static_cast<float>(v.z / length)};
  return out;
}

}  // namespace platform
