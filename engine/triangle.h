#pragma once
// Triangle tests behind the segment-against-mesh hit test.

#include <cmath>

#include "engine/vec3.h"

// (b - a) x (c - a), not normalised.
Vec3 triangleNormal(const Vec3& a, const Vec3& b, const Vec3& c);
// True, with the crossing point in out, when the segment meets the plane of
// the triangle (its end points included). A segment within 0.001 of parallel misses.
bool intersectSegmentPlane(const Vec3& start, const Vec3& end, const Vec3& a, const Vec3& b, const Vec3& c,
                           Vec3& out);
// The same for the plane through a with the triangle's normal n already
// made, and the segment as start and d = end - start: the mesh hit test
// makes both once for all its faces.
inline bool intersectSegmentPlaneAt(const Vec3& start, const Vec3& d, const Vec3& a, const Vec3& n, Vec3& out) {
  const double denom = d.dot(n);
  if (std::fabs(denom) < 0.001) return false;
  const double t = (a - start).dot(n) / denom;
  if (t < 0 || t > 1) return false;
  out = Vec3(static_cast<float>(start.x + t * d.x), static_cast<float>(start.y + t * d.y),
             static_cast<float>(start.z + t * d.z));
  return true;
}
// True when p lies inside the triangle by the angle-sum test: the three angles
// p makes with the corners add up to a full turn (taken as 6.28, within 0.01).
bool pointInTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c);
