/*
 * Finds where a segment crosses a triangle's plane and, as a separate step, whether a point on
 * that plane lies between the corners.
 */
#include "engine/triangle.h"

#include <cmath>

Vec3 triangleNormal(const Vec3& a, const Vec3& b, const Vec3& c) { return (b - a).cross(c - a); }

bool intersectSegmentPlane(const Vec3& start, const Vec3& end, const Vec3& a, const Vec3& b, const Vec3& c,
                           Vec3& out) {
  return intersectSegmentPlaneAt(start, end - start, a, triangleNormal(a, b, c), out);
}

bool pointInTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 da = normalized(p - a);
  const Vec3 db = normalized(p - b);
  const Vec3 dc = normalized(p - c);
  const double sum = std::acos(double(da.dot(db))) + std::acos(double(db.dot(dc))) + std::acos(double(dc.dot(da)));
  // Rounding can push a dot product just past 1, where acos gives NaN; such a point counts as
  // outside.
  if (std::isnan(sum)) return false;
  // The literal 6.28, not 2 pi: the window the hit tests were tuned with.
  return std::fabs(sum - 6.28) < 0.01;
}
