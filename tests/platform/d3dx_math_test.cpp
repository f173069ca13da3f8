/*
 * Checks the matrix and vector helpers against values worked out by hand from the game's own
 * camera and projection. The test's transform treats points as row vectors, with translation in
 * row 4, and each expected matrix is written in that layout. Matrices are compared entry by entry,
 * then used on points, so a transposed or mirrored result fails.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/d3dx_math.h"

namespace {

using platform::Float3;
using platform::Matrix;

// Multiplies the row vector (x, y, z, 1) by the matrix and drops w, so it suits affine matrices
// only. A projection needs the divide by w, which the perspective test does itself.
Float3 transform(const Float3& p, const Matrix& m) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

void expectMatrix(const Matrix& actual, const float (&expected)[4][4], float tolerance = 1e-5f) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(actual.m[i][j], expected[i][j], tolerance) << i << "," << j;
}

// The up vector is perpendicular to the view direction and both have length 1, so they reappear
// unchanged as columns of the view matrix.
TEST(MatrixHelpers, LookAtFromTheGameCamera) {
  // The game's camera: at (0, 700, -300) looking at the origin, up tilted back.
  const float len = std::sqrt(700.0f * 700 + 300 * 300);
  const Float3 forward{0, -700 / len, 300 / len};
  const Float3 up{0, 300 / len, 700 / len};
  Matrix view;
  EXPECT_EQ(platform::matrixLookAtLH(&view, {0, 700, -300}, {0, 0, 0}, up), &view);
  const float c = 300 / len, s = 700 / len;
  // Columns are right (1, 0, 0), up and forward; row 4 the eye moved to the origin.
  const float expected[4][4] = {{1, 0, 0, 0}, {0, c, -s, 0}, {0, s, c, 0}, {0, -700 * c + 300 * s, 700 * s + 300 * c, 1}};
  expectMatrix(view, expected, 1e-4f);
  const Float3 origin = transform({0, 0, 0}, view);
  EXPECT_NEAR(origin.z, len, 1e-3);  // the target lies straight ahead
  EXPECT_NEAR(origin.x, 0, 1e-3);
  EXPECT_NEAR(origin.y, 0, 1e-3);
  // A point 10 units from the eye along the view direction must get depth 10, which shows that the
  // view keeps distances.
  const Float3 ahead = transform({forward.x * 10, 700 + forward.y * 10, -300 + forward.z * 10}, view);
  EXPECT_NEAR(ahead.z, 10, 1e-3);
}

TEST(MatrixHelpers, PerspectiveMapsNearAndFarToZeroAndOne) {
  Matrix p;
  // The angle is 60 degrees from top to bottom, so the y scale is 1 / tan(30 degrees), about
  // 1.732, and the x scale is that divided by the 4:3 aspect, about 1.299.
  platform::matrixPerspectiveFovLH(&p, 1.0471976f, 4.0f / 3, 10, 12000);
  const float yScale = 1 / std::tan(0.5235988f);
  const float q = 12000.0f / (12000 - 10);
  const float expected[4][4] = {{yScale * 0.75f, 0, 0, 0}, {0, yScale, 0, 0}, {0, 0, q, 1}, {0, 0, -10 * q, 0}};
  expectMatrix(p, expected, 1e-4f);
  for (const auto& [z, depth] : {std::pair{10.0f, 0.0f}, std::pair{12000.0f, 1.0f}}) {
    const float clipZ = z * p.m[2][2] + p.m[3][2];
    const float clipW = z * p.m[2][3];
    EXPECT_NEAR(clipZ / clipW, depth, 1e-5);
  }
}

TEST(MatrixHelpers, ScalingTranslationMultiplyAndInverse) {
  Matrix s, t, st;
  platform::matrixScaling(&s, 2, 3, 4);
  platform::matrixTranslation(&t, 10, -20, 30);
  platform::matrixMultiply(&st, s, t);  // scale first, then move
  const Float3 p = transform({1, 1, 1}, st);
  EXPECT_FLOAT_EQ(p.x, 12);
  EXPECT_FLOAT_EQ(p.y, -17);
  EXPECT_FLOAT_EQ(p.z, 34);

  Matrix view;
  platform::matrixLookAtLH(&view, {3, 5, -7}, {0, 1, 2}, {0, 1, 0});
  Matrix m;
  platform::matrixMultiply(&m, st, view);
  Matrix inv, product;
  float det = 0;
  ASSERT_NE(platform::matrixInverse(&inv, &det, m), nullptr);
  EXPECT_NEAR(det, 24, 1e-3);  // a rotation keeps the scaling's volume
  platform::matrixMultiply(&product, m, inv);
  const float identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  expectMatrix(product, identity, 1e-4f);

  // A matrix without an inverse gives null and determinant 0, and must leave the output as it was:
  // the 3 from the translation is still there.
  Matrix singular;  // all zero
  Matrix untouched;
  platform::matrixTranslation(&untouched, 1, 2, 3);
  EXPECT_EQ(platform::matrixInverse(&untouched, &det, singular), nullptr);
  EXPECT_EQ(det, 0);
  EXPECT_EQ(untouched.m[3][2], 3);
}

TEST(MatrixHelpers, Normalize) {
  Float3 out;
  platform::vec3Normalize(&out, {3, 0, 4});
  EXPECT_FLOAT_EQ(out.x, 0.6f);
  EXPECT_FLOAT_EQ(out.z, 0.8f);
  platform::vec3Normalize(&out, {0, 0, 0});
  EXPECT_EQ(out.x + out.y + out.z, 0);
  // The square of 1e-30 is too small for a float, so a length summed in single precision would be
  // 0 and this vector would be mistaken for the zero vector above.
  platform::vec3Normalize(&out, {1e-30f, 0, 0});
  EXPECT_FLOAT_EQ(out.x, 1);
}

}  // namespace
