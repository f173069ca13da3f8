/*
 * Applies the device rules to raw readings that a source object supplies and packs the results
 * into the caller's state record. A device needs its data format set, then acquire, and only then
 * do reads succeed; format and level cannot change while it is held. The base class keeps that
 * shared state and offers two gatekeepers, acquireBlocker and readBlocker, which the mouse and
 * joystick classes call before doing their own work. The two differ on losing the focus: the mouse
 * stays acquired and resumes by itself, while the joystick drops its hold and must be acquired
 * again.
 */
#include "platform/input_devices_common.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

namespace platform {

int32_t scaleAxis(int16_t raw, int32_t minimum, int32_t maximum) {
  // Maps -32768 to 0.0 and 32767 to 1.0. With a range of -1000..1000 a raw 0 gives t of about
  // 0.500008, so 0.015, which rounds to 0.
  double t = (static_cast<double>(raw) + 32768.0) / 65535.0;
  // Subtracting as doubles keeps a very wide range from overflowing int32_t.
  return static_cast<int32_t>(std::lround(minimum + t * (static_cast<double>(maximum) - minimum)));
}

namespace {

Result reportObjects(const std::vector<ObjectInstance>& objects, const ObjectCallback& callback,
                     uint32_t typeFilter) {
  for (const auto& object : objects) {
    // One shared bit is enough to match, so OBJECT_AXIS (0x03) lets both relative and absolute
    // axes through.
    if (typeFilter != OBJECT_ALL && (object.type & typeFilter) == 0) continue;
    // A callback that stops early still ends in RESULT_OK.
    if (callback(object) == ENUM_STOP) break;
  }
  return RESULT_OK;
}

ObjectInstance object(uint32_t type, uint32_t instance, std::string name) {
  // Type and id carry the same value: push button 3 gives 0x304 in both.
  return {makeObjectId(type, instance), makeObjectId(type, instance), std::move(name)};
}

}  // namespace

// ---------------------------------------------------------------- common

CommonInputDevice::CommonInputDevice(DataFormat expected, uint32_t stateSize)
    : expected_(expected), stateSize_(stateSize) {}

Result CommonInputDevice::setDataFormat(DataFormat format) {
  if (acquired_) return RESULT_ACQUIRED;
  if (format != expected_) return RESULT_INVALID_ARG;
  formatSet_ = true;
  return RESULT_OK;
}

Result CommonInputDevice::setCooperativeLevel(WindowHandle window, uint32_t flags) {
  bool exclusive = flags & COOPERATIVE_EXCLUSIVE, shared = flags & COOPERATIVE_NONEXCLUSIVE;
  bool foreground = flags & COOPERATIVE_FOREGROUND, background = flags & COOPERATIVE_BACKGROUND;
  // Exactly one flag of each pair must be given; both or neither is refused, and the previous
  // level and window stay in place.
  if (exclusive == shared || foreground == background) return RESULT_INVALID_ARG;
  // A foreground or exclusive device follows a window's focus: it needs one.
  if ((foreground || exclusive) && window == nullptr) return RESULT_INVALID_ARG;
  // The window must not change under a held device, because a captured pointer is later let go
  // through the same window_.
  if (acquired_) return RESULT_ACQUIRED;
  level_ = flags;
  window_ = window;
  return RESULT_OK;
}

Result CommonInputDevice::unacquire() {
  // RESULT_FALSE is positive, so giving back a device that is not held still counts as success.
  if (!acquired_) return RESULT_FALSE;
  acquired_ = false;
  return RESULT_OK;
}

// The order decides which reason is reported: a missing format first, then a missing device, then
// the focus. MouseDevice::acquire relies on the focus refusal having its own code.
Result CommonInputDevice::acquireBlocker(bool inForeground, bool present) const {
  if (!formatSet_) return RESULT_INVALID_ARG;
  if (!present) return RESULT_INPUT_LOST;
  if (foregroundOnly() && !inForeground) return RESULT_OTHER_APP_HAS_PRIORITY;
  return RESULT_OK;
}

Result CommonInputDevice::readBlocker(uint32_t size, void* state) const {
  // The size is checked before the record is cleared, so a wrong size never writes past the
  // caller's buffer.
  if (state == nullptr || size != stateSize_) return RESULT_INVALID_ARG;
  // Cleared before the acquired check, so later failures leave zeros and the joystick read need
  // not fill absent axes or buttons.
  std::memset(state, 0, size);
  if (!acquired_) return RESULT_NOT_ACQUIRED;
  return RESULT_OK;
}

// ---------------------------------------------------------------- mouse

MouseDevice::MouseDevice(std::unique_ptr<MouseSource> source)
    : CommonInputDevice(DataFormat::Mouse, sizeof(MouseState)), source_(std::move(source)) {}

// Runs while source_ still exists, since members are destroyed after this body.
MouseDevice::~MouseDevice() { capture(false); }

void MouseDevice::capture(bool on) {
  // Only an exclusive level takes the pointer; at other levels a request to capture becomes a
  // release.
  on = on && (level_ & COOPERATIVE_EXCLUSIVE);
  if (on == captured_) return;
  captured_ = on;
  source_->setCaptured(window_, on);
}

Result MouseDevice::acquire() {
  const bool focused = source_->focused(window_);
  const bool inFront = focused || source_->awaitingFirstFocus(window_);
  if (Result r = acquireBlocker(inFront, true); failed(r)) {
    // Only a focus refusal is remembered for a retry by getDeviceState; a missing data format is
    // not.
    if (r == RESULT_OTHER_APP_HAS_PRIORITY) acquireRefused_ = true;
    return r;
  }
  acquireRefused_ = false;
  // Returns before takeMotion, so acquiring again does not throw away motion that the next read
  // should report.
  if (acquired_) return RESULT_FALSE;
  acquired_ = true;
  int32_t dx, dy, wheel;
  source_->takeMotion(&dx, &dy, &wheel);  // motion from before the game held it is not ours
  // The pointer is held once the window really has the focus (the next read).
  if (focused) capture(true);
  return RESULT_OK;
}

Result MouseDevice::unacquire() {
  // Cancels the pending retry, or the next read in front would take back a mouse the caller has
  // just given up.
  acquireRefused_ = false;
  capture(false);
  return CommonInputDevice::unacquire();
}

// Nothing needs refreshing, because getDeviceState asks the source directly.
Result MouseDevice::poll() { return acquired_ ? RESULT_FALSE : RESULT_NOT_ACQUIRED; }

Result MouseDevice::getDeviceState(uint32_t size, void* state) {
  // The result is ignored on purpose: if the retry fails, readBlocker reports RESULT_NOT_ACQUIRED.
  if (!acquired_ && acquireRefused_ && source_->focused(window_)) acquire();
  if (Result r = readBlocker(size, state); failed(r)) return r;
  auto* mouse = static_cast<MouseState*>(state);
  int32_t dx, dy, wheel;
  source_->takeMotion(&dx, &dy, &wheel);
  if (foregroundOnly() && !source_->focused(window_)) {
    // In the background the pointer belongs to the desktop: let it go and
    // drop what moved meanwhile; the read comes back empty.
    capture(false);
    // acquired_ stays true, so reads succeed again once the window has the focus.
    return RESULT_INPUT_LOST;
  }
  capture(true);
  mouse->x = dx;
  mouse->y = dy;
  mouse->z = wheel;
  uint32_t held = source_->buttonsHeld();
  // Held bits of 0b101 set buttons 0 and 2 to 0x80 and the rest to 0.
  for (int i = 0; i < 8; ++i) mouse->buttons[i] = (held >> i) & 1 ? BUTTON_DOWN : 0;
  return RESULT_OK;
}

Result MouseDevice::enumObjects(const ObjectCallback& callback, uint32_t typeFilter) {
  std::vector<ObjectInstance> objects;
  const char* axisNames[] = {"X Axis", "Y Axis", "Wheel"};
  for (uint32_t i = 0; i < 3; ++i) objects.push_back(object(OBJECT_RELATIVE_AXIS, i, axisNames[i]));
  for (uint32_t i = 0; i < 8; ++i)
    objects.push_back(object(OBJECT_PUSH_BUTTON, i, "Button " + std::to_string(i)));
  return reportObjects(objects, callback, typeFilter);
}

Result MouseDevice::setRangeProperty(uint32_t, uint32_t, int32_t, int32_t) {
  return RESULT_NOT_IMPLEMENTED;  // relative axes have no range
}

// ---------------------------------------------------------------- joystick

JoystickDevice::JoystickDevice(std::unique_ptr<JoystickSource> source)
    : CommonInputDevice(DataFormat::Joystick, sizeof(JoystickState)), source_(std::move(source)) {
  // The axis count is taken once, here, and each axis starts with the default range 0..65535. A
  // negative count becomes 0 rather than a huge size.
  ranges_.resize(static_cast<size_t>(std::max(source_->axisCount(), 0)));
}

Result JoystickDevice::acquire() {
  // Unlike the mouse, there is no allowance for a window still waiting for its first focus.
  if (Result r = acquireBlocker(source_->focused(window_), source_->attached()); failed(r)) return r;
  if (acquired_) return RESULT_FALSE;
  acquired_ = true;
  return RESULT_OK;
}

Result JoystickDevice::checkStillHeld() {
  if (!acquired_) return RESULT_NOT_ACQUIRED;
  if (!source_->attached() || (foregroundOnly() && !source_->focused(window_))) {
    // Later calls then return RESULT_NOT_ACQUIRED until acquire succeeds again.
    acquired_ = false;
    return RESULT_INPUT_LOST;
  }
  return RESULT_OK;
}

Result JoystickDevice::poll() {
  if (Result r = checkStillHeld(); failed(r)) return r;
  // getDeviceState does not call update itself, so callers poll first and then read.
  source_->update();
  return RESULT_OK;
}

Result JoystickDevice::getDeviceState(uint32_t size, void* state) {
  if (Result r = readBlocker(size, state); failed(r)) return r;
  // Comes after readBlocker, so a loss found here still leaves the record zeroed.
  if (Result r = checkStillHeld(); failed(r)) return r;
  auto* joy = static_cast<JoystickState*>(state);
  // The source's axis index picks the field: 0 is x, 5 is rz, 6 and 7 the sliders. Axes past the
  // eighth are not reported.
  int32_t* axes[] = {&joy->x, &joy->y, &joy->z, &joy->rx, &joy->ry, &joy->rz,
                     &joy->sliders[0], &joy->sliders[1]};
  for (size_t i = 0; i < ranges_.size() && i < std::size(axes); ++i)
    *axes[i] = scaleAxis(source_->axis(static_cast<int>(i)), ranges_[i].minimum, ranges_[i].maximum);
  // A centred hat's -1 turns into 0xFFFFFFFF, the same value an absent hat gets; 0 would mean up.
  for (int i = 0; i < 4; ++i)
    joy->pov[i] = i < source_->hatCount() ? static_cast<uint32_t>(source_->hatAngle(i)) : 0xFFFFFFFFu;
  for (int i = 0; i < source_->buttonCount() && i < 128; ++i)
    joy->buttons[i] = source_->button(i) ? BUTTON_DOWN : 0;
  return RESULT_OK;
}

Result JoystickDevice::enumObjects(const ObjectCallback& callback, uint32_t typeFilter) {
  std::vector<ObjectInstance> objects;
  for (uint32_t i = 0; i < ranges_.size(); ++i)
    objects.push_back(object(OBJECT_ABSOLUTE_AXIS, i, "Axis " + std::to_string(i)));
  // Clamping before the cast stops a negative count from becoming a huge loop bound, and 128
  // matches the button slots in the record.
  for (uint32_t i = 0; i < static_cast<uint32_t>(std::clamp(source_->buttonCount(), 0, 128)); ++i)
    objects.push_back(object(OBJECT_PUSH_BUTTON, i, "Button " + std::to_string(i)));
  for (uint32_t i = 0; i < static_cast<uint32_t>(std::clamp(source_->hatCount(), 0, 4)); ++i)
    objects.push_back(object(OBJECT_POV, i, "Hat " + std::to_string(i)));
  return reportObjects(objects, callback, typeFilter);
}

Result JoystickDevice::setRangeProperty(uint32_t how, uint32_t object, int32_t minimum,
                                        int32_t maximum) {
  if (minimum >= maximum) return RESULT_INVALID_ARG;
  // Applies to every axis at once, and succeeds even when there are none.
  if (how == PROPERTY_DEVICE && object == 0) {
    for (auto& range : ranges_) range = {minimum, maximum};
    return RESULT_OK;
  }
  if (how != PROPERTY_BY_ID) return RESULT_INVALID_ARG;
  // Id 0x202 is an absolute axis (0x02) with instance 2, so it sets ranges_[2]. A button id such
  // as 0x204 shares no bit with OBJECT_AXIS and is not found.
  uint32_t index = objectInstance(object);
  if ((object & OBJECT_AXIS) == 0 || index >= ranges_.size()) return RESULT_OBJECT_NOT_FOUND;
  ranges_[index] = {minimum, maximum};
  return RESULT_OK;
}

}  // namespace platform
