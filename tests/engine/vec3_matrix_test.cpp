/*
 * Checks the vector and the 4x4 matrix against results worked out by hand. The matrix tests fix
 * the conventions other code relies on: points are row vectors, so a product applies its left
 * factor first; rows and columns count from 1; translation sits in row 4. Rotations are checked by
 * where they send a point, and the last test covers the hand-over to the device's matrix, which
 * counts from 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/matrix4.h"
#include "engine/vec3.h"

namespace {

// The tolerance is absolute and applies to each component, so large coordinates need a wider one.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-6f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vec3, ArithmeticAndProducts) {
  const Vec3 a(1, 2, 3), b(-4, 5, 0.5f);
  expectNear(a + b, Vec3(-3, 7, 3.5f));
  expectNear(a - b, Vec3(5, -3, 2.5f));
  expectNear(a * 2, Vec3(2, 4, 6));
  expectNear(a.negated(), Vec3(-1, -2, -3));
  EXPECT_FLOAT_EQ(a.dot(b), 7.5f);
  expectNear(Vec3(1, 0, 0).cross(Vec3(0, 1, 0)), Vec3(0, 0, 1));
  // The expected value is the formula written out: (-14, -12.5, 13).
  expectNear(a.cross(b), Vec3(2 * 0.5f - 3 * 5, 3 * -4 - 1 * 0.5f, 1 * 5 - 2 * -4));
  EXPECT_FLOAT_EQ(Vec3(3, 4, 12).length(), 13);

  Vec3 c = a;
  c += b;
  c -= a;
  expectNear(c, b);
  c *= -1;
  expectNear(c, b.negated());
}

TEST(Vec3, NormalizeFloorsTheLength) {
  struct Case {
    Vec3 in, out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& k : {Case{{0, 0, 0}, {0, 0, 0}},
                        Case{{0.00005f, 0, 0}, {0.5f, 0, 0}},  // grows by 1 / 0.0001 instead of to unit
                        Case{{3, 0, 4}, {0.6f, 0, 0.8f}},
                        Case{{0, -1e-4f, 0}, {0, -1, 0}}}) {
    Vec3 v = k.in;
    v.normalize();
    expectNear(v, k.out);
  }
  Vec3 broken(nan, 1, 0);
  broken.normalize();  // not a number: divided by the floor, no crash
  EXPECT_FLOAT_EQ(broken.y, 10000);
}

TEST(Matrix4, IdentityZeroAndMultiplyOrder) {
  Matrix4 id;
  id.identity();
  const Vec3 p(1.5f, -2, 7);
  expectNear(id.transformPoint(p), p);

  Matrix4 translate;
  translate.identity();
  translate.m[4][1] = 10;
  const Matrix4 turn = Matrix4::rotationAxis(Vec3(0, 1, 0), std::numbers::pi / 2);
  // Row vectors: translate x turn moves first, then turns the moved point.
  expectNear(translate.multiply(turn).transformPoint(Vec3(0, 0, 0)), Vec3(0, 0, 10), 1e-5f);
  // The origin lies on the turning axis, so turning first leaves it there and only the move shows.
  expectNear(turn.multiply(translate).transformPoint(Vec3(0, 0, 0)), Vec3(10, 0, 0), 1e-5f);

  Matrix4 z = translate;
  z.zero();
  for (const auto& row : z.m)
    for (double entry : row) EXPECT_EQ(entry, 0);
}

TEST(Matrix4, ProductTransformsLikeTwoSteps) {
  // transformPoint never reads column 4, so the law holds for matrices whose
  // column 4 is (0, 0, 0, 1).
  Matrix4 a = Matrix4::rotationAxis(Vec3(1, 2, -0.5f), 0.7);
  a.m[4][1] = 3, a.m[4][2] = -8, a.m[4][3] = 0.25;
  Matrix4 b = Matrix4::rotationAxis(Vec3(-0.3f, 0, 1), -2.1);
  b.m[1][1] *= 1.5;  // a shear/scale mixed in
  b.m[4][1] = -1, b.m[4][2] = 4, b.m[4][3] = 9;
  // At coordinates of a few hundred, neighbouring floats are about 0.00003 apart, so rounding
  // rules out the default tolerance.
  for (const Vec3& p : {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(-3, 5.5f, 2), Vec3(100, -200, 300)})
    expectNear(a.multiply(b).transformPoint(p), b.transformPoint(a.transformPoint(p)), 1e-3f);
}

TEST(Matrix4, RotationAxisTurnsAgainstTheRightHandRule) {
  struct Case {
    Vec3 axis;
    double angle;
    Vec3 point, expected;
  };
  const double half = std::numbers::pi / 2;
  for (const Case& k : {
           // The right-hand rule would send +z to +x here. In the last case 1.57 falls just short
           // of a quarter turn, which leaves 0.0007963 of z.
           Case{{0, 1, 0}, half, {0, 0, 1}, {-1, 0, 0}},
           Case{{0, 5, 0}, half, {0, 0, 1}, {-1, 0, 0}},  // axis normalised inside
           Case{{0, 1, 0}, 0.3, {0, 0, 1}, {-std::sin(0.3f), 0, std::cos(0.3f)}},
           Case{{1, 0, 0}, half, {0, 1, 0}, {0, 0, -1}},
           Case{{0, 0, 1}, half, {1, 0, 0}, {0, -1, 0}},
           Case{{1, 0, 0}, 1.57, {0, 0, 1}, {0, 0.9999997f, 0.0007963f}},
       }) {
    expectNear(Matrix4::rotationAxis(k.axis, k.angle).transformPoint(k.point), k.expected, 1e-6f);
  }
}

TEST(Matrix4, ZeroAxisGivesAScaling) {
  const Matrix4 r = Matrix4::rotationAxis(Vec3(0, 0, 0), 2.0);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      // Without an axis the sine and axis terms vanish, which leaves the cosine, about -0.416, on
      // the first three diagonal entries.
      const double expected = i != j ? 0 : i == 4 ? 1 : std::cos(2.0);
      EXPECT_DOUBLE_EQ(r.m[i][j], expected) << i << "," << j;
    }
}

TEST(Matrix4, DeviceMatrixKeepsTheLayout) {
  Matrix4 a;
  // Each entry spells its own row and column, so a transposed or shifted copy can't pass: row 4,
  // column 1 is 41.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) a.m[i][j] = i * 10 + j;
  const platform::Matrix d = toDeviceMatrix(a);
  EXPECT_EQ(d.m[0][0], 11);
  EXPECT_EQ(d.m[3][0], 41);  // translation row
  EXPECT_EQ(d.m[0][3], 14);
  EXPECT_EQ(d.m[3][3], 44);
}

}  // namespace
