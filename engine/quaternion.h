#pragma once
// Quaternions and 3 x 4 bone matrices for the skeletal model renderer. Bone
// matrices take points as column vectors: p' = M p + t, the left 3 x 3 block a
// rotation and column 3 the translation.

#include "engine/vec3.h"

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 0;
};

using BoneMatrix = float[3][4];

// out = a x b as transforms: a point is turned by b first, then by a.
// out may not alias a or b.
void concatBoneMatrices(const BoneMatrix a, const BoneMatrix b, BoneMatrix out);
// out = M p + t.
void transformByBoneMatrix(const Vec3& p, const BoneMatrix m, Vec3& out);
// The rotation by the angles (ax, ay, az) in radians.
void anglesToQuaternion(const Vec3& angles, Quaternion& q);
// Writes the 3 x 3 rotation block of m; column 3 is left as it was.
void quaternionToMatrix(const Quaternion& q, BoneMatrix m);
// Spherical interpolation from p (t = 0) to q (t = 1). Flips q in place when
// -q lies nearer p, so the shorter arc is taken.
void slerpQuaternions(const Quaternion& p, Quaternion& q, float t, Quaternion& out);
// True when no component differs by more than 0.001.
bool vectorsEqual(const Vec3& a, const Vec3& b);
