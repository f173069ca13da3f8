#pragma once
// Triangle tests behind the segment-against-mesh hit test.

#include "engine/vec3.h"

// (b - a) x (c - a), not normalised.
Vec3 triangleNormal(const Vec3& a, const Vec3& b, const Vec3& c);
// True, with the crossing point in out, when the segment meets the plane of
// the triangle (its end points included). A segment within 0.001 of parallel misses.
bool intersectSegmentPlane(const Vec3& start, const Vec3& end, const Vec3& a, const Vec3& b, const Vec3& c,
                           Vec3& out);
// The same for the plane through a with the triangle's normal n already made.
bool intersectSegmentPlaneAt(const Vec3& start, const Vec3& end, const Vec3& a, const Vec3& n, Vec3& out);
// True when p lies inside the triangle by the angle-sum test: the three angles
// p makes with the corners add up to a full turn (taken as 6.28, within 0.01).
bool pointInTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c);
