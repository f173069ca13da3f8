// The bracket around one frame's drawing, viewed from a body frame.

#include "engine/body_frame.h"
#include "platform/d3dx_math.h"
#include "platform/graphics.h"

namespace {
platform::Float3 toFloat3(const Vec3& v) { return {v.x, v.y, v.z}; }
}  // namespace

void beginScene(platform::Device* device, const BodyFrame& frame) {
  // Results are not checked: a lost device shows up in the next frame's test.
  device->clear(platform::CLEAR_TARGET | platform::CLEAR_ZBUFFER, 0, 1.0f, 0);
  device->beginScene();
  platform::Matrix view;
  platform::matrixLookAtLH(&view, toFloat3(frame.position), toFloat3(frame.position + frame.forward),
                           toFloat3(frame.up));
  device->setTransform(platform::TRANSFORM_VIEW, view);
  device->setRenderState(platform::RS_ZENABLE, platform::ZB_TRUE);
}

void endScene(platform::Device* device) { device->endScene(); }
