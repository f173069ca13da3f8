#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/body_frame.h"

namespace {

constexpr double kPi = std::numbers::pi;

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Vec3 row(const Matrix4& m, int i) {
  return Vec3(static_cast<float>(m.m[i][1]), static_cast<float>(m.m[i][2]), static_cast<float>(m.m[i][3]));
}

// A proper rotation has determinant +1; a reflection -1.
double determinant3(const Matrix4& m) {
  return m.m[1][1] * (m.m[2][2] * m.m[3][3] - m.m[2][3] * m.m[3][2]) -
         m.m[1][2] * (m.m[2][1] * m.m[3][3] - m.m[2][3] * m.m[3][1]) +
         m.m[1][3] * (m.m[2][1] * m.m[3][2] - m.m[2][2] * m.m[3][1]);
}

void expectOrientationMatchesAxes(BodyFrame& frame, float tolerance = 1e-4f) {
  frame.updateOrientation();
  expectNear(row(frame.orientation, 1), frame.right, tolerance);
  expectNear(row(frame.orientation, 2), frame.up, tolerance);
  expectNear(row(frame.orientation, 3), frame.forward, tolerance);
  EXPECT_NEAR(determinant3(frame.orientation), 1, 1e-4);
}

TEST(BodyFrame, ConstructionAndReset) {
  BodyFrame frame;
  expectNear(frame.forward, Vec3(0, 0, 1));
  expectNear(frame.up, Vec3(0, 1, 0));
  expectNear(frame.right, Vec3(1, 0, 0));
  EXPECT_EQ(frame.orientation.m[1][1], 0);  // matrices start zero

  frame.visible = 1;
  frame.alive = 1;
  frame.position = Vec3(5, 6, 7);
  frame.rotate(0, 1, 0, 1);
  frame.setMotion(1, 0, 0, 50, 1);
  frame.updateOrientation();
  frame.reset();
  expectNear(frame.forward, Vec3(0, 0, 1));
  expectNear(frame.position, Vec3());
  EXPECT_EQ(frame.motionSpeed, 0);
  EXPECT_EQ(frame.visible, 1);  // the owner's flags and the matrices stay
  EXPECT_EQ(frame.alive, 1);
  EXPECT_NE(frame.orientation.m[4][4], 0);

  frame.updateOrientation();  // a reset frame gives the identity
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(frame.orientation.m[i][j], i == j ? 1 : 0, 1e-12) << i << j;
}

TEST(BodyFrame, RotateTurnsAllAxesAndKeepsPosition) {
  BodyFrame frame;
  frame.position = Vec3(1, 2, 3);
  frame.rotate(0, 1, 0, 0.5);
  expectNear(frame.forward, Vec3(-std::sin(0.5f), 0, std::cos(0.5f)));
  expectNear(frame.right, Vec3(std::cos(0.5f), 0, std::sin(0.5f)));
  expectNear(frame.up, Vec3(0, 1, 0));
  expectNear(frame.position, Vec3(1, 2, 3));
  frame.rotate(0, 0, 7, kPi / 2);  // any axis length
  EXPECT_NEAR(frame.forward.length(), 1, 1e-6);
  EXPECT_NEAR(frame.up.dot(frame.forward), 0, 1e-6);
}

TEST(BodyFrame, TurnedFramesOrientationRowsAreItsAxes) {
  struct Turn {
    Vec3 axis;
    double angle;
  };
  const Turn sequences[][3] = {
      {{{0, 1, 0}, 0.3}, {{1, 0, 0}, -0.7}, {{0, 0, 1}, 1.1}},
      {{{1, 1, 0}, 2.0}, {{0, 1, 0}, 2.5}, {{0, 0, 1}, -0.2}},
      {{{0, 1, 0}, 1.5707963}, {{0, 0, 0}, 0}, {{1, 0, 0}, 3.0}},
      {{{0.2f, -1, 0.4f}, -2.9}, {{1, 0, 0}, 0.01}, {{0, 1, 0}, 0.0}},
  };
  for (const auto& turns : sequences) {
    BodyFrame frame;
    for (const Turn& t : turns)
      if (t.angle != 0) frame.rotate(t.axis.x, t.axis.y, t.axis.z, t.angle);
    expectOrientationMatchesAxes(frame);
  }
}

TEST(BodyFrame, DegenerateOrientationsStayRotations) {
  // Forward turned half round (it arrives as (-1.2e-16, 0, -1) or near it),
  // forward already at -z, and a frame rolled upside down about its forward.
  BodyFrame halfTurned;
  halfTurned.rotate(0, 1, 0, kPi);
  expectOrientationMatchesAxes(halfTurned);

  BodyFrame exactBack;
  exactBack.forward = Vec3(0, 0, -1);
  exactBack.right = Vec3(-1, 0, 0);
  expectOrientationMatchesAxes(exactBack);

  BodyFrame rolled;
  rolled.rotate(0, 0, 1, kPi);
  expectOrientationMatchesAxes(rolled);

  BodyFrame exactRoll;
  exactRoll.up = Vec3(0, -1, 0);
  exactRoll.right = Vec3(-1, 0, 0);
  expectOrientationMatchesAxes(exactRoll);

  BodyFrame both;  // half turned and then rolled upside down
  both.rotate(0, 1, 0, kPi);
  both.rotate(0, 0, 1, kPi);
  expectOrientationMatchesAxes(both);
}

TEST(BodyFrame, TurnTowardPointsTheAxisAtTheTarget) {
  struct Case {
    Vec3 position, target;
  };
  for (const Case& k : {Case{{0, 0, 0}, {100, 0, 0}}, Case{{0, 700, -300}, {0, 0, 0}},
                        Case{{5, 0, 5}, {-40, 0, 90}}, Case{{0, 0, 0}, {0, 0, -50}}}) {
    BodyFrame frame;
    frame.position = k.position;
    frame.turnToward(frame.forward, k.target);
    expectNear(frame.forward, normalized(k.target - k.position), 2e-4f);
    EXPECT_NEAR(frame.up.dot(frame.forward), 0, 1e-4);
    EXPECT_NEAR(frame.right.dot(frame.forward), 0, 1e-4);
  }
  // Straight ahead: angle 0, the axes are only renormalised.
  BodyFrame ahead;
  ahead.turnToward(ahead.forward, Vec3(0, 0, 10));
  expectNear(ahead.forward, Vec3(0, 0, 1));
  expectNear(ahead.up, Vec3(0, 1, 0));

  // The up axis can be the one turned.
  BodyFrame upward;
  upward.turnToward(upward.up, Vec3(10, 0, 0));
  expectNear(upward.up, Vec3(1, 0, 0), 2e-4f);
}

TEST(BodyFrame, TurnTowardItsOwnPositionChangesNothing) {
  BodyFrame frame;
  frame.position = Vec3(3, 4, 5);
  frame.rotate(1, 0, 0, 0.4);
  const BodyFrame before = frame;
  frame.turnToward(frame.forward, Vec3(3, 4, 5));
  expectNear(frame.forward, before.forward, 0);
  expectNear(frame.up, before.up, 0);
  expectNear(frame.right, before.right, 0);
}

TEST(BodyFrame, DriftStopsBelowFiveAndDrags) {
  struct Case {
    float speed, drag, dt;
    float stepX, speedAfter;
  };
  for (const Case& k : {Case{4.99f, 0, 0.05f, 0, 0}, Case{5, 0, 0.05f, 0.25f, 5},
                        Case{100, 1, 0.05f, 5, 95},  // 5 % a frame
                        Case{100, 0, 0.05f, 5, 100}}) {
    BodyFrame frame;
    frame.setMotion(3, 0, 0, k.speed, k.drag);  // direction normalised
    expectNear(frame.motionDirection, Vec3(1, 0, 0));
    frame.integrateMotion(k.dt);
    EXPECT_FLOAT_EQ(frame.position.x, k.stepX) << k.speed;
    EXPECT_FLOAT_EQ(frame.motionSpeed, k.speedAfter) << k.speed;
  }
}

TEST(BodyFrame, SpinSnapsBelowOneHundredthAndDrags) {
  BodyFrame slow;
  slow.spinAxis = Vec3(0, 1, 0);
  slow.spinSpeed = 0.009f;
  slow.integrateSpin(1);
  EXPECT_EQ(slow.spinSpeed, 0);
  expectNear(slow.forward, Vec3(0, 0, 1), 0);

  BodyFrame edge;
  edge.spinAxis = Vec3(0, 1, 0);
  edge.spinSpeed = -0.01f;  // the limit itself spins
  edge.integrateSpin(1);
  EXPECT_NE(edge.spinSpeed, 0);

  BodyFrame spinning;
  spinning.spinAxis = Vec3(0, 1, 0);
  spinning.spinSpeed = 2;
  spinning.spinDrag = 1;
  spinning.integrateSpin(0.25f);
  expectNear(spinning.forward, Vec3(-std::sin(0.5f), 0, std::cos(0.5f)));
  EXPECT_FLOAT_EQ(spinning.spinSpeed, 1.5f);
}

}  // namespace
