#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/quaternion.h"
#include "engine/triangle.h"

namespace {

void expectQuat(const Quaternion& q, float x, float y, float z, float w, float tolerance = 1e-6f) {
  EXPECT_NEAR(q.x, x, tolerance);
  EXPECT_NEAR(q.y, y, tolerance);
  EXPECT_NEAR(q.z, z, tolerance);
  EXPECT_NEAR(q.w, w, tolerance);
}

TEST(BoneMatrix, ConcatAppliesTheRightHandMatrixFirst) {
  // a: turn a quarter about z (x -> y), then move by (1, 2, 3); b: move by (10, 0, 0).
  const BoneMatrix a = {{0, -1, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 3}};
  const BoneMatrix b = {{1, 0, 0, 10}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  BoneMatrix ab;
  concatBoneMatrices(a, b, ab);
  Vec3 out;
  transformByBoneMatrix(Vec3(1, 0, 0), ab, out);
  // b moves (1, 0, 0) to (11, 0, 0); a turns it to (0, 11, 0) and adds (1, 2, 3).
  EXPECT_FLOAT_EQ(out.x, 1);
  EXPECT_FLOAT_EQ(out.y, 13);
  EXPECT_FLOAT_EQ(out.z, 3);

  Vec3 twoSteps, step;
  transformByBoneMatrix(Vec3(-2, 5, 7), b, step);
  transformByBoneMatrix(step, a, twoSteps);
  transformByBoneMatrix(Vec3(-2, 5, 7), ab, out);
  EXPECT_FLOAT_EQ(out.x, twoSteps.x);
  EXPECT_FLOAT_EQ(out.y, twoSteps.y);
  EXPECT_FLOAT_EQ(out.z, twoSteps.z);
}

TEST(Quaternion, AnglesToMatrixMatchesSingleAxisTurns) {
  struct Case {
    Vec3 angles;
    Vec3 point, expected;
  };
  const float half = std::numbers::pi_v<float> / 2;
  for (const Case& k : {Case{{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
                        Case{{half, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                        Case{{0, half, 0}, {0, 0, 1}, {1, 0, 0}},
                        Case{{0, 0, half}, {1, 0, 0}, {0, 1, 0}}}) {
    Quaternion q;
    anglesToQuaternion(k.angles, q);
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-6);
    BoneMatrix m = {{0, 0, 0, 7}, {0, 0, 0, 8}, {0, 0, 0, 9}};
    quaternionToMatrix(q, m);
    EXPECT_EQ(m[0][3], 7);  // translation column left alone
    EXPECT_EQ(m[2][3], 9);
    m[0][3] = m[1][3] = m[2][3] = 0;
    Vec3 out;
    transformByBoneMatrix(k.point, m, out);
    EXPECT_TRUE(vectorsEqual(out, k.expected)) << out.x << " " << out.y << " " << out.z;
  }
}

TEST(Quaternion, SlerpEndsMidpointAndFlip) {
  Quaternion p, q;
  anglesToQuaternion(Vec3(0, 0, 0), p);
  anglesToQuaternion(Vec3(0, 0, 1.0f), q);
  Quaternion out;
  slerpQuaternions(p, q, 0, out);
  expectQuat(out, p.x, p.y, p.z, p.w);
  slerpQuaternions(p, q, 1, out);
  expectQuat(out, q.x, q.y, q.z, q.w);
  Quaternion mid;
  anglesToQuaternion(Vec3(0, 0, 0.5f), mid);
  slerpQuaternions(p, q, 0.5f, out);
  expectQuat(out, mid.x, mid.y, mid.z, mid.w);

  // -q is the same turn: slerp flips it in place and returns q at t = 1.
  Quaternion negated{-q.x, -q.y, -q.z, -q.w};
  slerpQuaternions(p, negated, 1, out);
  expectQuat(negated, q.x, q.y, q.z, q.w);
  expectQuat(out, q.x, q.y, q.z, q.w);

  // q = -p flips to p and gives p for every t.
  Quaternion r;
  anglesToQuaternion(Vec3(0.3f, -1, 2), r);
  for (float t : {0.0f, 0.25f, 0.9f, 1.0f}) {
    Quaternion minusR{-r.x, -r.y, -r.z, -r.w};
    slerpQuaternions(r, minusR, t, out);
    expectQuat(out, r.x, r.y, r.z, r.w);
  }
}

TEST(VectorsEqual, ToleranceIsOneThousandth) {
  const Vec3 a(1, 2, 3);
  EXPECT_TRUE(vectorsEqual(a, Vec3(1, 2.0005f, 3)));
  EXPECT_TRUE(vectorsEqual(a, Vec3(0.9995f, 2, 3.0005f)));
  EXPECT_FALSE(vectorsEqual(a, Vec3(1, 2, 3.002f)));
  EXPECT_FALSE(vectorsEqual(a, Vec3(0.998f, 2, 3)));
}

TEST(Triangle, NormalIsTheUnnormalisedCross) {
  const Vec3 n = triangleNormal(Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(0, 0, 3));
  EXPECT_FLOAT_EQ(n.x, 0);
  EXPECT_FLOAT_EQ(n.y, -6);
  EXPECT_FLOAT_EQ(n.z, 0);
}

TEST(Triangle, SegmentAgainstPlane) {
  const Vec3 a(0, 0, 0), b(10, 0, 0), c(0, 0, 10);
  struct Case {
    Vec3 start, end;
    bool hit;
    Vec3 at;
  };
  for (const Case& k : {
           Case{{1, 5, 1}, {1, -5, 1}, true, {1, 0, 1}},
           Case{{1, 5, 1}, {1, 0, 1}, true, {1, 0, 1}},      // ends on the plane: t = 1
           Case{{1, 0, 1}, {3, 5, 1}, true, {1, 0, 1}},      // starts on it: t = 0
           Case{{1, 5, 1}, {1, 1, 1}, false, {}},            // stops short
           Case{{1, -1, 1}, {1, -5, 1}, false, {}},          // behind the start
           Case{{0, 2, 0}, {50, 2, 50}, false, {}},          // parallel plane
           Case{{0, 0, 0}, {50, 0, 50}, false, {}},          // in the plane itself
           Case{{100, 1, 100}, {100, -1, 100}, true, {100, 0, 100}},  // plane, not triangle
       }) {
    Vec3 out(-9, -9, -9);
    EXPECT_EQ(intersectSegmentPlane(k.start, k.end, a, b, c, out), k.hit);
    if (k.hit) {
      EXPECT_NEAR(out.x, k.at.x, 1e-5);
      EXPECT_NEAR(out.y, k.at.y, 1e-5);
      EXPECT_NEAR(out.z, k.at.z, 1e-5);
    }
  }
}

TEST(Triangle, PointInTriangleByAngleSum) {
  const Vec3 a(0, 0, 0), b(10, 0, 0), c(0, 0, 10);
  struct Case {
    Vec3 p;
    bool inside;
  };
  for (const Case& k : {Case{{2, 0, 2}, true}, Case{{6, 0, 6}, false}, Case{{-1, 0, 1}, false},
                        Case{{2, 3, 2}, false},  // off the plane
                        Case{{0, 0, 0}, false},  // a 90 degree corner
                        Case{{5, 0, 0}, true}})  // on an edge: pi + pi/2 + pi/2
    EXPECT_EQ(pointInTriangle(k.p, a, b, c), k.inside) << k.p.x << " " << k.p.y << " " << k.p.z;

  // A corner counts only when the triangle's angle there is about 3.138: the
  // sum is pi + that angle against the literal 6.28.
  const Vec3 flatA(0, 0, 0), flatB(-10, 0, 0.01f), flatC(10, 0, 0.01f);
  EXPECT_TRUE(pointInTriangle(flatA, flatA, flatB, flatC));
}

}  // namespace
