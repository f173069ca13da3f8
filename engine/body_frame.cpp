#include "engine/body_frame.h"

#include <cmath>
#include <numbers>

BodyFrame::BodyFrame() { reset(); }

void BodyFrame::reset() {
  forward = Vec3(0, 0, 1);
  up = Vec3(0, 1, 0);
  right = Vec3(1, 0, 0);
  position = Vec3();
  lastPosition = Vec3();
  speed = 0;
  motionDrag = 0;
  motionSpeed = 0;
  motionDirection = Vec3();
  spinSpeed = 0;
  spinDrag = 0;
  spinAxis = Vec3();
}

void BodyFrame::rotate(float axisX, float axisY, float axisZ, double angle) {
  const Matrix4 m = Matrix4::rotationAxis(Vec3(axisX, axisY, axisZ), angle);
  forward = m.transformPoint(forward);
  up = m.transformPoint(up);
  right = m.transformPoint(right);
  normalizeAxes();
}

namespace {
// Keeps a component off exact zero and the whole vector off the axes, so the
// cross product below never collapses for the directions the game uses.
Vec3 nudged(Vec3 v) {
  constexpr double kNudge = 0.00001;
  if (v.y == 0) v.y = static_cast<float>(kNudge);
  v.x = static_cast<float>(v.x + kNudge);
  v.y = static_cast<float>(v.y + kNudge);
  v.z = static_cast<float>(v.z + kNudge);
  return v;
}
}  // namespace

void BodyFrame::turnToward(Vec3 axis, const Vec3& target) {
  const Vec3 offset = target - position;
  // At the frame's own position there is no direction to turn to.
  if (offset.x == 0 && offset.y == 0 && offset.z == 0) return;
  const Vec3 d = normalized(offset);
  const Vec3 k = nudged(normalized(nudged(d).cross(axis)));
  const float angle = static_cast<float>(std::acos(double(d.dot(axis))));
  if (std::isnan(angle) || !(angle > -6.3f && angle < 6.3f)) return;
  const Matrix4 m = Matrix4::rotationAxis(k, angle);
  forward = m.transformPoint(forward);
  up = m.transformPoint(up);
  right = m.transformPoint(right);
  normalizeAxes();
}

void BodyFrame::normalizeAxes() {
  forward.normalize();
  up.normalize();
  right.normalize();
}

void BodyFrame::updateOrientation() {
  computeOrientation(Vec3(0, 0, 1), Vec3(0, 1, 0));
  orientation = workingMatrix;
}

namespace {
constexpr double kDegenerateCross = 1e-6;

// The turn by the angle between `from` and `to` about normalised (to x from),
// which carries `from` onto `to`. When the two are opposite the cross product
// vanishes (or is a rounding residue such as 1e-16) and would give a
// reflection; then the half turn goes about `halfTurnAxis`, which must be
// perpendicular to both.
Matrix4 turnOnto(const Vec3& to, const Vec3& from, const Vec3& halfTurnAxis) {
  const Vec3 cross = to.cross(from);
  const float cosine = to.dot(from);
  if (cross.length() < kDegenerateCross && cosine < 0) return Matrix4::rotationAxis(halfTurnAxis, std::numbers::pi);
  const double angle = std::acos(double(cosine));
  if (std::isnan(angle) || !(angle > -6.31 && angle < 6.31)) return Matrix4::rotationAxis(Vec3(0, 1, 0), 0.001);
  return Matrix4::rotationAxis(normalized(cross), angle);
}
}  // namespace

void BodyFrame::computeOrientation(const Vec3& worldForward, const Vec3& worldUp) {
  workingMatrix.identity();
  const Vec3 f = normalized(forward * 500);
  const Vec3 w = normalized(worldForward);
  // Any axis perpendicular to the world forward turns it onto its opposite; the world up serves.
  const Matrix4 r1 = turnOnto(f, w, normalized(worldUp));

  const Vec3 turnedUp = normalized(r1.transformPoint(worldUp));
  const Vec3 u = normalized(up * 500);
  // The second turn must leave the forward where the first put it: about forward itself.
  const Matrix4 r2 = turnOnto(u, turnedUp, f);

  workingMatrix = workingMatrix.multiply(r1).multiply(r2);
}

void BodyFrame::setMotion(float dirX, float dirY, float dirZ, float newSpeed, float drag) {
  motionDirection = normalized(Vec3(dirX, dirY, dirZ));
  motionSpeed = newSpeed;
  motionDrag = drag;
}

void BodyFrame::integrateMotion(float dt) {
  if (!(motionSpeed >= 5)) motionSpeed = 0;
  position += motionDirection * motionSpeed * dt;
  motionSpeed -= motionSpeed * (dt * motionDrag);
}

void BodyFrame::integrateSpin(float dt) {
  if (spinSpeed > -0.01f && spinSpeed < 0.01f) spinSpeed = 0;
  if (spinSpeed != 0) {
    rotate(spinAxis.x, spinAxis.y, spinAxis.z, spinSpeed * dt);
    spinSpeed -= spinSpeed * (dt * spinDrag);
  }
}
