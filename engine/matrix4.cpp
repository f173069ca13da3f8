/*
 * Builds, combines and applies row-vector transforms in double precision, narrowing to float only
 * in a transformed point or a device matrix. rotationAxis starts from a zeroed matrix and multiply
 * from a fresh result, so neither changes its inputs. The 1-based entries shift to 0-based in
 * toDeviceMatrix alone.
 */
#include "engine/matrix4.h"

#include <cmath>

void Matrix4::zero() {
  for (auto& row : m)
    for (double& entry : row) entry = 0;
}

void Matrix4::identity() {
  zero();
  for (int i = 1; i <= 4; ++i) m[i][i] = 1;
}

Matrix4 Matrix4::multiply(const Matrix4& b) const {
  Matrix4 c;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      // Gathered in a local, with the result in c, so a matrix can be multiplied by itself.
      double sum = 0;
      for (int k = 1; k <= 4; ++k) sum += m[i][k] * b.m[k][j];
      c.m[i][j] = sum;
    }
  return c;
}

Vec3 Matrix4::transformPoint(const Vec3& p) const {
  double x = p.x * m[1][1] + p.y * m[2][1] + p.z * m[3][1] + m[4][1];
  double y = p.x * m[1][2] + p.y * m[2][2] + p.z * m[3][2] + m[4][2];
  double z = p.x * m[1][3] + p.y * m[2][3] + p.z * m[3][3] + m[4][3];
  return Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

Matrix4 Matrix4::rotationAxis(Vec3 axis, double angle) {
  axis.normalize();
  const double x = axis.x, y = axis.y, z = axis.z;
  const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  Matrix4 r;
  r.m[1][1] = c + t * x * x;
  r.m[1][2] = t * x * y - z * s;
  r.m[1][3] = t * x * z + y * s;
  r.m[2][1] = t * x * y + z * s;
  r.m[2][2] = c + t * y * y;
  r.m[2][3] = t * y * z - x * s;
  r.m[3][1] = t * x * z - y * s;
  r.m[3][2] = t * y * z + x * s;
  r.m[3][3] = c + t * z * z;
  // Entries 1 to 3 of row 4 stay 0, so the rotation carries no translation.
  r.m[4][4] = 1;
  return r;
}

platform::Matrix toDeviceMatrix(const Matrix4& matrix) {
  platform::Matrix out;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out.m[i][j] = static_cast<float>(matrix.m[i + 1][j + 1]);
  return out;
}
