/*
 * Checks that a BodyFrame's right, up and forward axes stay a proper set through rotations, turns
 * toward a target, drift and spin, and that its orientation matrix follows them. Turning changes
 * the axes at once, but the matrix waits for updateOrientation, so the helpers that compare the
 * two call it first. They expect rows 1 to 3 to equal right, up and forward, with determinant +1.
 * One test puts several thousand frames, many of them near a half turn, through that comparison
 * and reports the misses together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/body_frame.h"

namespace {

constexpr double kPi = std::numbers::pi;

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Vec3 row(const Matrix4& m, int i) {
  // The matrix is used from index 1, so i runs from 1 to 3 and element 0 is left out.
  return Vec3(static_cast<float>(m.m[i][1]), static_cast<float>(m.m[i][2]), static_cast<float>(m.m[i][3]));
}

// A proper rotation has determinant +1; a reflection -1.
double determinant3(const Matrix4& m) {
  // Expansion along the first row. The identity gives 1 x (1 x 1 - 0) = 1; with right alone
  // negated it gives -1, although the rows are still of unit length and perpendicular.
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
  // Element [4][4] was set by updateOrientation above, so a non-zero value shows that reset did
  // not clear the matrix.
  EXPECT_NE(frame.orientation.m[4][4], 0);

  frame.updateOrientation();  // a reset frame gives the identity
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(frame.orientation.m[i][j], i == j ? 1 : 0, 1e-12) << i << j;
}

TEST(BodyFrame, RotateTurnsAllAxesAndKeepsPosition) {
  BodyFrame frame;
  frame.position = Vec3(1, 2, 3);
  frame.rotate(0, 1, 0, 0.5);
  // A positive angle about +y carries forward toward -x: 0.5 radians gives about (-0.479, 0,
  // 0.878).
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
  // Each sequence has room for three turns, so a turn of angle 0 is a filler that the loop skips.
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
  // Right is negated along with forward, so that right x up still equals forward and the axes do
  // not form a reflection.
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

// Largest miss of the orientation's rows against the frame's axes, and of its
// determinant against +1.
double orientationMiss(BodyFrame frame) {
  frame.updateOrientation();
  const Vec3 axes[3] = {frame.right, frame.up, frame.forward};
  double miss = std::abs(determinant3(frame.orientation) - 1);
  for (int i = 0; i < 3; ++i) {
    const Vec3 r = row(frame.orientation, i + 1);
    miss = std::max({miss, double(std::abs(r.x - axes[i].x)), double(std::abs(r.y - axes[i].y)),
                     double(std::abs(r.z - axes[i].z))});
  }
  // A NaN determinant stays in miss, because miss stands first in each max list and comparisons
  // with NaN are false. The huge value then makes the frame count as a miss.
  return std::isnan(miss) ? 1e9 : miss;
}

TEST(BodyFrame, OrientationFollowsTheAxesNearHalfTurns) {
  struct Named {
    std::string name;
    BodyFrame frame;
  };
  std::vector<Named> frames;
  const float halfTurn = static_cast<float>(kPi);
  const Vec3 worldAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // pitch, yaw, roll
  // The cosine of 2.4e-4 is 1 - 2.9e-8, which rounds to 1 in float, while that of 1e-3 is 1 -
  // 5e-7, which does not. An angle found from a dot product alone would therefore lose the smaller
  // offsets near a half turn.
  const double offsets[] = {0,     1e-7, -1e-7,  1.4e-6, 1e-5, -1e-5, 3e-5,   1e-4,
                            -3e-4, 1e-3, 0.0088, -0.005, 1e-2, -1e-2, 2.4e-4, 6e-3};
  // A half turn about one world axis, then a small turn about each axis, and a
  // half turn missed by the small angle itself.
  for (int half = 0; half < 3; ++half)
    for (double offset : offsets) {
      const Vec3& h = worldAxes[half];
      for (int small = 0; small < 3; ++small) {
        const Vec3& s = worldAxes[small];
        BodyFrame frame;
        frame.rotate(h.x, h.y, h.z, halfTurn);
        frame.rotate(s.x, s.y, s.z, static_cast<float>(offset));
        frames.push_back({"half " + std::to_string(half) + " then " + std::to_string(small) + " by " +
                              std::to_string(offset),
                          frame});
      }
      BodyFrame near;
      // The sum is made in double and then narrowed. Floats near pi are about 2.4e-7 apart, so an
      // offset of 1e-7 lands on the same float as pi itself.
      near.rotate(h.x, h.y, h.z, static_cast<float>(kPi + offset));
      frames.push_back({"about " + std::to_string(half) + " by pi + " + std::to_string(offset), near});
      BodyFrame small;  // near no turn the dot products round to +1
      small.rotate(h.x, h.y, h.z, static_cast<float>(offset));
      frames.push_back({"about " + std::to_string(half) + " by " + std::to_string(offset), small});
    }

  std::mt19937 random(12);
  std::uniform_real_distribution<float> unit(-1, 1);
  std::uniform_real_distribution<float> angle(-halfTurn, halfTurn);
  // Drawing the exponent spreads the sizes evenly from 1e-7 to 1e-2; drawing the angle itself
  // would hardly ever give the tiny ones.
  std::uniform_real_distribution<float> exponent(-7, -2);
  const auto randomAxis = [&] { return Vec3(unit(random), unit(random), unit(random)); };
  for (int i = 0; i < 2000; ++i) {
    BodyFrame frame;
    for (int turn = 0; turn < 3; ++turn) {
      const Vec3 a = randomAxis();
      frame.rotate(a.x, a.y, a.z, angle(random));
    }
    frames.push_back({"random " + std::to_string(i), frame});

    // Half turns about the world axes followed by tiny random turns, as a tumble passes them.
    BodyFrame tumbled;
    const Vec3& h = worldAxes[i % 3];
    tumbled.rotate(h.x, h.y, h.z, halfTurn);
    const Vec3 a = randomAxis();
    tumbled.rotate(a.x, a.y, a.z, std::copysign(std::pow(10.0f, exponent(random)), unit(random)));
    frames.push_back({"near half turn " + std::to_string(i), tumbled});
  }

  // A tumble at 60 frames a second through several half turns.
  BodyFrame tumbling;
  tumbling.spinAxis = Vec3(0.3f, 1, -0.2f);
  // 600 steps of 1/60 second at 2.7 radians a second make 27 radians, more than eight half turns.
  // The frame is kept after each step, so rounding built up on the way is tested too.
  tumbling.spinSpeed = 2.7f;
  for (int step = 0; step < 600; ++step) {
    tumbling.integrateSpin(1 / 60.0f);
    frames.push_back({"tumble step " + std::to_string(step), tumbling});
  }

  // Turned toward a target exactly behind: a half turn about the nudged perpendicular.
  BodyFrame behind;
  behind.turnToward(behind.forward, Vec3(0, 0, -50));
  frames.push_back({"turned toward a target behind", behind});
  BodyFrame behindUp;
  behindUp.position = Vec3(0, 10, 0);
  behindUp.turnToward(behindUp.up, Vec3(0, -20, 0));
  frames.push_back({"up turned toward a target below", behindUp});

  // Misses are gathered and reported once, with a count and the first name, in place of a separate
  // failure for each frame.
  std::vector<std::string> misses;
  for (const Named& k : frames) {
    const double miss = orientationMiss(k.frame);
    if (!(miss <= 1e-4)) misses.push_back(k.name + ": " + std::to_string(miss));
  }
  EXPECT_TRUE(misses.empty()) << misses.size() << " of " << frames.size() << " frames, first " << (misses.empty() ? "" : misses.front());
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
    // The target fixes only where forward points, not the roll about it, so up and right are
    // merely checked to be perpendicular to it.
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
  // The direction to the target has length zero and gives no axis to turn about, so the frame must
  // stay exactly as it was.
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
  // Below 5 the frame does not move and its speed becomes 0. At 5 it moves 5 x 0.05 = 0.25. With
  // drag 1 the step uses the speed before drag, 100 x 0.05 = 5, and the speed then loses 100 x 1 x
  // 0.05 = 5.
  for (const Case& k : {Case{4.99f, 0, 0.05f, 0, 0}, Case{5, 0, 0.05f, 0.25f, 5},
                        Case{100, 1, 0.05f, 5, 95},  // 5 % a frame
                        Case{100, 0, 0.05f, 5, 100}}) {
    BodyFrame frame;
    // Left at length 3, the direction would make the step three times as long.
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
  // The negative sign shows that the limit is tested on the size of the speed, not on its signed
  // value.
  edge.spinSpeed = -0.01f;  // the limit itself spins
  edge.integrateSpin(1);
  EXPECT_NE(edge.spinSpeed, 0);

  BodyFrame spinning;
  spinning.spinAxis = Vec3(0, 1, 0);
  spinning.spinSpeed = 2;
  spinning.spinDrag = 1;
  // Turns by the speed before drag, 2 x 0.25 = 0.5 radians, and then loses 2 x 1 x 0.25 = 0.5 of
  // speed.
  spinning.integrateSpin(0.25f);
  expectNear(spinning.forward, Vec3(-std::sin(0.5f), 0, std::cos(0.5f)));
  EXPECT_FLOAT_EQ(spinning.spinSpeed, 1.5f);
}

}  // namespace
