/*
 * Turns joint angles into rotations, blends them and applies them to points, without any shared
 * state. Angles become a quaternion, two quaternions can be interpolated, the result fills the
 * rotation block of a bone matrix, and matrices are chained and applied to points. Sums are formed
 * in double and rounded to float once at the end.
 */
#include "engine/quaternion.h"

#include <cmath>
#include <numbers>

// The missing fourth row counts as 0 0 0 1, so the translation is a's rotation of b's translation
// plus a's own. If a turns 90 degrees about z and moves by (1, 0, 0), and b moves by (2, 0, 0),
// the result moves by (1, 2, 0).
void concatBoneMatrices(const BoneMatrix a, const BoneMatrix b, BoneMatrix out) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      out[i][j] = static_cast<float>(double(a[i][0]) * b[0][j] + double(a[i][1]) * b[1][j] +
                                     double(a[i][2]) * b[2][j]);
    out[i][3] = static_cast<float>(double(a[i][0]) * b[0][3] + double(a[i][1]) * b[1][3] +
                                   double(a[i][2]) * b[2][3] + a[i][3]);
  }
}

void transformByBoneMatrix(const Vec3& p, const BoneMatrix m, Vec3& out) {
  // Collected here first, so out may be the same object as p.
  float result[3];
  for (int i = 0; i < 3; ++i)
    result[i] = static_cast<float>(double(m[i][0]) * p.x + double(m[i][1]) * p.y +
                                   double(m[i][2]) * p.z + m[i][3]);
  out = Vec3(result[0], result[1], result[2]);
}

// The turn about x is applied first, then y, then z. Angles (0, 0, pi/2) give (0, 0, 0.7071,
// 0.7071).
void anglesToQuaternion(const Vec3& angles, Quaternion& q) {
  const double sr = std::sin(angles.x / 2.0), cr = std::cos(angles.x / 2.0);
  const double sp = std::sin(angles.y / 2.0), cp = std::cos(angles.y / 2.0);
  const double sy = std::sin(angles.z / 2.0), cy = std::cos(angles.z / 2.0);
  q.x = static_cast<float>(sr * cp * cy - cr * sp * sy);
  q.y = static_cast<float>(cr * sp * cy + sr * cp * sy);
  q.z = static_cast<float>(cr * cp * sy - sr * sp * cy);
  q.w = static_cast<float>(cr * cp * cy + sr * sp * sy);
}

// Holds for a unit quaternion only; nothing is normalized here, so another length would put
// scaling into the matrix.
void quaternionToMatrix(const Quaternion& q, BoneMatrix m) {
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  m[0][0] = static_cast<float>(1 - 2 * y * y - 2 * z * z);
  m[0][1] = static_cast<float>(2 * x * y - 2 * w * z);
  m[0][2] = static_cast<float>(2 * x * z + 2 * w * y);
  m[1][0] = static_cast<float>(2 * x * y + 2 * w * z);
  m[1][1] = static_cast<float>(1 - 2 * x * x - 2 * z * z);
  m[1][2] = static_cast<float>(2 * y * z - 2 * w * x);
  m[2][0] = static_cast<float>(2 * x * z - 2 * w * y);
  m[2][1] = static_cast<float>(2 * y * z + 2 * w * x);
  m[2][2] = static_cast<float>(1 - 2 * x * x - 2 * y * y);
}

void slerpQuaternions(const Quaternion& p, Quaternion& q, float t, Quaternion& out) {
  const double pv[4] = {p.x, p.y, p.z, p.w};
  double qv[4] = {q.x, q.y, q.z, q.w};

  double a = 0, b = 0;
  for (int i = 0; i < 4; ++i) {
    a += (pv[i] - qv[i]) * (pv[i] - qv[i]);
    b += (pv[i] + qv[i]) * (pv[i] + qv[i]);
  }
  // a and b are the squared distances from p to q and to -q. Both q and its working copy are
  // negated, so the caller's q matches the one blended.
  if (a > b) {
    q = Quaternion{-q.x, -q.y, -q.z, -q.w};
    for (double& c : qv) c = -c;
  }

  const float cosom = static_cast<float>(pv[0] * qv[0] + pv[1] * qv[1] + pv[2] * qv[2] + pv[3] * qv[3]);
  double result[4];
  if (1.0 + cosom > 1e-8) {
    double sclp, sclq;
    // Nearly equal rotations make sinom almost 0, so plain linear weights avoid the division; a
    // cosom rounded above 1 also lands there and never reaches acos.
    if (1.0 - cosom > 1e-8) {
      const double omega = std::acos(cosom);
      const double sinom = std::sin(omega);
      sclp = std::sin((1.0 - t) * omega) / sinom;
      sclq = std::sin(t * omega) / sinom;
    } else {
      sclp = 1.0 - t;
      sclq = t;
    }
    for (int i = 0; i < 4; ++i) result[i] = sclp * pv[i] + sclq * qv[i];
  } else {
    // p and q opposite: blend toward a quaternion perpendicular to p. Its w
    // keeps p's z, as the models were animated with.
    const double perpendicular[4] = {-pv[1], pv[0], -pv[3], pv[2]};
    const double half = std::numbers::pi / 2;
    const double sclp = std::sin((1.0 - t) * half);
    const double sclq = std::sin(t * half);
    for (int i = 0; i < 3; ++i) result[i] = sclp * pv[i] + sclq * perpendicular[i];
    result[3] = perpendicular[3];
  }
  out = Quaternion{static_cast<float>(result[0]), static_cast<float>(result[1]),
                   static_cast<float>(result[2]), static_cast<float>(result[3])};
}

// The tolerance does not chain: 0 equals 0.0008 and 0.0008 equals 0.0016, yet 0 and 0.0016 differ.
bool vectorsEqual(const Vec3& a, const Vec3& b) {
  return !(std::fabs(double(a.x) - b.x) > 0.001 || std::fabs(double(a.y) - b.y) > 0.001 ||
           std::fabs(double(a.z) - b.z) > 0.001);
}
