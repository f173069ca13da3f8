#pragma once
// The placement of everything that moves or is drawn: unit axes, position,
// a drift with drag, a spin with drag, and the orientation matrix the mesh
// and model renderers read. Copied by value; owns nothing.

#include <cstdint>

#include "engine/matrix4.h"
#include "engine/vec3.h"

namespace platform {
class Device;
}

struct BodyFrame {
  // Two flag bytes for the owner; the frame never touches them after construction.
  uint8_t visible = 0;
  uint8_t alive = 0;

  Vec3 forward;
  Vec3 up;
  Vec3 right;
  Vec3 position;
  Vec3 lastPosition;
  float speed = 0;  // the owner's; the frame never reads it
  float motionDrag = 0;
  float motionSpeed = 0;
  Vec3 motionDirection;
  float spinSpeed = 0;  // radians per second
  float spinDrag = 0;
  Vec3 spinAxis;
  Matrix4 orientation;
  Matrix4 workingMatrix;

  BodyFrame();

  // Axes to the world's, position and motion to zero; flags and matrices stay.
  void reset();
  // Turns the axes about (axisX, axisY, axisZ) by angle radians, in the
  // matrices' sense: rotate (0, 1, 0, +a) turns forward into (-sin a, 0, cos a).
  void rotate(float axisX, float axisY, float axisZ, double angle);
  // Turns the frame so that axis (one of its own, by value) points at target.
  void turnToward(Vec3 axis, const Vec3& target);
  void normalizeAxes();
  // computeOrientation against the world axes, copied into orientation.
  void updateOrientation();
  // workingMatrix = the turn carrying worldForward onto forward and then the
  // turned worldUp onto up; where those miss the axes (near a half turn) it is
  // built from the axes themselves. Its rows 1..3 are right, up and forward,
  // made orthonormal with forward kept.
  void computeOrientation(const Vec3& worldForward, const Vec3& worldUp);
  void setMotion(float dirX, float dirY, float dirZ, float newSpeed, float drag);
  void integrateMotion(float dt);
  void integrateSpin(float dt);
};

// Around one frame's drawing: clear to black (alpha 0) and depth 1, begin the
// scene, view from the frame (left-handed look-at along its forward), depth on.
void beginScene(platform::Device* device, const BodyFrame& frame);
void endScene(platform::Device* device);
