#include "engine/body_frame.h"

#include <cmath>
#include <optional>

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
// The turn by the angle between `from` and `to` about normalised (to x from),
// which carries `from` onto `to`; an angle that is not a number or lies
// outside one turn gives a token turn instead.
Matrix4 turnOnto(const Vec3& to, const Vec3& from) {
  const double angle = std::acos(double(to.dot(from)));
  if (std::isnan(angle) || !(angle > -6.31 && angle < 6.31)) return Matrix4::rotationAxis(Vec3(0, 1, 0), 0.001);
  return Matrix4::rotationAxis(normalized(to.cross(from)), angle);
}

// An orthonormal basis in doubles: forward kept, up made perpendicular to it.
struct Basis {
  double right[3], up[3], forward[3];
};

std::optional<Basis> orthonormalBasis(const Vec3& forward, const Vec3& up) {
  const double f[3] = {forward.x, forward.y, forward.z};
  const double fLength = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  if (!(fLength > 0.5)) return std::nullopt;
  Basis b;
  for (int i = 0; i < 3; ++i) b.forward[i] = f[i] / fLength;
  const double along = up.x * b.forward[0] + up.y * b.forward[1] + up.z * b.forward[2];
  const double u[3] = {up.x - along * b.forward[0], up.y - along * b.forward[1], up.z - along * b.forward[2]};
  const double uLength = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  if (!(uLength > 0.5)) return std::nullopt;
  for (int i = 0; i < 3; ++i) b.up[i] = u[i] / uLength;
  b.right[0] = b.up[1] * b.forward[2] - b.up[2] * b.forward[1];
  b.right[1] = b.up[2] * b.forward[0] - b.up[0] * b.forward[2];
  b.right[2] = b.up[0] * b.forward[1] - b.up[1] * b.forward[0];
  return b;
}

// The rotation that carries the world's right, up and forward onto the
// frame's: for the world axes its rows are the frame's right, up and forward.
// None when a forward is zero or its up lies along it.
std::optional<Matrix4> rotationFromAxes(const Vec3& forward, const Vec3& up, const Vec3& worldForward,
                                        const Vec3& worldUp) {
  const std::optional<Basis> world = orthonormalBasis(worldForward, worldUp);
  const std::optional<Basis> frame = orthonormalBasis(forward, up);
  if (!world || !frame) return std::nullopt;
  const double* worldRows[3] = {world->right, world->up, world->forward};
  const double* frameRows[3] = {frame->right, frame->up, frame->forward};
  Matrix4 r;
  r.identity();
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) sum += worldRows[k][i - 1] * frameRows[k][j - 1];
      r.m[i][j] = sum;
    }
  return r;
}

bool near(const Vec3& a, const Vec3& b, float tolerance) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}
}  // namespace

void BodyFrame::computeOrientation(const Vec3& worldForward, const Vec3& worldUp) {
  workingMatrix.identity();
  const Vec3 f = normalized(forward * 500);
  const Vec3 w = normalized(worldForward);
  const Matrix4 r1 = turnOnto(f, w);

  const Vec3 turnedUp = normalized(r1.transformPoint(worldUp));
  const Vec3 u = normalized(up * 500);
  const Matrix4 r2 = turnOnto(u, turnedUp);

  workingMatrix = workingMatrix.multiply(r1).multiply(r2);

  // Near a half turn the float dot products round to -1 and the two turns can
  // pick axes that undo each other (a frame yawed half round and pitched by
  // 1e-5 came out with its forward reversed); near no turn they round to +1
  // and lose up to 2e-4 rad. Where the two turns miss the frame's axes, the
  // rows are built from the axes themselves.
  const Vec3 worldUpAxis = normalized(worldUp);
  constexpr float kTolerance = 1e-5f;
  if (near(workingMatrix.transformPoint(w), f, kTolerance) &&
      near(workingMatrix.transformPoint(worldUpAxis), u, kTolerance) &&
      near(workingMatrix.transformPoint(worldUpAxis.cross(w)), right, kTolerance))
    return;
  if (const std::optional<Matrix4> fromAxes = rotationFromAxes(forward, up, worldForward, worldUp))
    workingMatrix = *fromAxes;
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
