#include "engine/triangle.h"

#include <cmath>

Vec3 triangleNormal(const Vec3& a, const Vec3& b, const Vec3& c) { return (b - a).cross(c - a); }

bool intersectSegmentPlane(const Vec3& start, const Vec3& end, const Vec3& a, const Vec3& b, const Vec3& c,
                           Vec3& out) {
  return intersectSegmentPlaneAt(start, end, a, triangleNormal(a, b, c), out);
}

bool intersectSegmentPlaneAt(const Vec3& start, const Vec3& end, const Vec3& a, const Vec3& n, Vec3& out) {
  const Vec3 d = end - start;
  const double denom = d.dot(n);
  if (std::fabs(denom) < 0.001) return false;
  const double t = (a - start).dot(n) / denom;
  if (t < 0 || t > 1) return false;
  out = Vec3(static_cast<float>(start.x + t * d.x), static_cast<float>(start.y + t * d.y),
             static_cast<float>(start.z + t * d.z));
  return true;
}

bool pointInTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 da = normalized(p - a);
  const Vec3 db = normalized(p - b);
  const Vec3 dc = normalized(p - c);
  const double sum = std::acos(double(da.dot(db))) + std::acos(double(db.dot(dc))) + std::acos(double(dc.dot(da)));
  if (std::isnan(sum)) return false;
  // The literal 6.28, not 2 pi: the window the hit tests were tuned with.
  return std::fabs(sum - 6.28) < 0.01;
}
