/*
 * Feeds the common mouse and joystick devices from values a test sets on HeadlessInput.
 * createInputSystem makes a system over the owner's joystick list; its createDevice wraps a
 * scripted source in a MouseDevice or JoystickDevice. The sources copy no input state, so a change
 * by the test shows at the next read, and HeadlessInput must still exist then.
 */
#include "platform/headless/headless_input.h"

#include <memory>

#include "platform/input_devices_common.h"

namespace platform::headless {

namespace {

class ScriptedMouse : public MouseSource {
 public:
  explicit ScriptedMouse(HeadlessInput& input) : input_(input), alive_(input.alive()) {}
  bool focused(WindowHandle) override { return input_.focused; }
  bool awaitingFirstFocus(WindowHandle) override { return input_.awaitingFocus; }
  // Motion is handed over once: with mouseX at 5, the first call gives 5 and the next 0 unless the
  // test moves the mouse again. Held buttons are not reset.
  void takeMotion(int32_t* dx, int32_t* dy, int32_t* wheel) override {
    *dx = input_.mouseX;
    *dy = input_.mouseY;
    *wheel = input_.mouseWheel;
    input_.mouseX = input_.mouseY = input_.mouseWheel = 0;
  }
  uint32_t buttonsHeld() override { return input_.mouseButtons; }
  void setCaptured(WindowHandle, bool captured) override {
    // The flag is shared, so it can still be read once the HeadlessInput is gone; it must be
    // tested before input_ is touched.
    if (!*alive_) return;
    input_.captured = captured;
    input_.log().add(captured ? "input: mouse captured" : "input: mouse released");
  }

 private:
  HeadlessInput& input_;
  std::shared_ptr<bool> alive_;
};

class ScriptedJoystick : public JoystickSource {
 public:
  ScriptedJoystick(HeadlessInput& input, HeadlessInput::Joystick& stick) : input_(input), stick_(stick) {}
  bool focused(WindowHandle) override { return input_.focused; }
  bool attached() override { return stick_.attached; }
  void update() override {}
  int axisCount() override { return stick_.axisCount; }
  int buttonCount() override { return stick_.buttonCount; }
  int hatCount() override { return 0; }
  int16_t axis(int index) override { return index < 8 ? stick_.axes[index] : 0; }
  bool button(int index) override { return index < 32 && stick_.buttons[index]; }
  int32_t hatAngle(int) override { return -1; }

 private:
  HeadlessInput& input_;
  HeadlessInput::Joystick& stick_;
};

class HeadlessInputSystem : public InputSystem {
 public:
  HeadlessInputSystem(HeadlessInput& input, std::deque<HeadlessInput::Joystick>& sticks)
      : input_(input), sticks_(sticks) {}

  Result createDevice(DeviceId id, InputDevice** device) override {
    if (device == nullptr) return RESULT_INVALID_ARG;
    *device = nullptr;
    if (id == SYSTEM_MOUSE) {
      *device = new MouseDevice(std::make_unique<ScriptedMouse>(input_));
      input_.log().add("input: create mouse");
      return RESULT_OK;
    }
    // Joystick ids are list positions plus one, as enumDevices hands them out: id 1 is sticks_[0],
    // and with two sticks id 3 is not registered.
    if (id.value == 0 || id.value > sticks_.size()) return RESULT_DEVICE_NOT_REGISTERED;
    HeadlessInput::Joystick& stick = sticks_[id.value - 1];
    // A stick with opens false is still enumerated, so a test can have a listed device that
    // refuses to open.
    if (!stick.opens || !stick.attached) {
      input_.log().add("input: create joystick " + stick.name + " failed");
      return RESULT_FAIL;
    }
    *device = new JoystickDevice(std::make_unique<ScriptedJoystick>(input_, stick));
    input_.log().add("input: create joystick " + stick.name);
    return RESULT_OK;
  }

  Result enumDevices(uint32_t deviceClass, const DeviceCallback& callback, uint32_t flags) override {
    if (deviceClass == DEVICE_CLASS_ALL || deviceClass == DEVICE_CLASS_POINTER) {
      // A stop here ends the whole enumeration, joysticks included, and still counts as success.
      if (callback({SYSTEM_MOUSE, DEVICE_CLASS_POINTER, "Mouse"}) == ENUM_STOP) return RESULT_OK;
    }
    if (deviceClass != DEVICE_CLASS_ALL && deviceClass != DEVICE_CLASS_GAME_CONTROLLER) return RESULT_OK;
    for (size_t i = 0; i < sticks_.size(); ++i) {
      // Skipping leaves the numbering alone: with the first stick detached, the second still gets
      // id 2.
      if ((flags & ENUM_ATTACHED_ONLY) && !sticks_[i].attached) continue;
      DeviceInstance instance{DeviceId{static_cast<uint32_t>(i + 1)}, DEVICE_CLASS_GAME_CONTROLLER,
                              sticks_[i].name};
      if (callback(instance) == ENUM_STOP) break;
    }
    return RESULT_OK;
  }

 private:
  HeadlessInput& input_;
  std::deque<HeadlessInput::Joystick>& sticks_;
};

}  // namespace

void HeadlessInput::setMouseButton(int index, bool down) {
  if (index < 0 || index >= 8) return;
  if (down)
    mouseButtons |= 1u << index;
  else
    mouseButtons &= ~(1u << index);
}

// The reference stays good as more sticks are added, because appending to a deque does not move
// its elements; open joystick devices rely on this too.
HeadlessInput::Joystick& HeadlessInput::addJoystick(std::string name, bool opens) {
  Joystick& stick = joysticks_.emplace_back();
  stick.name = std::move(name);
  stick.opens = opens;
  return stick;
}

Result HeadlessInput::createInputSystem(uint32_t version, InputSystem** system) {
  if (system == nullptr) return RESULT_INVALID_ARG;
  *system = nullptr;
  // Versions above INPUT_VERSION are accepted; on failure the caller's pointer is already null.
  if (failCreate || version < INPUT_VERSION) return RESULT_FAIL;
  *system = new HeadlessInputSystem(*this, joysticks_);
  return RESULT_OK;
}

}  // namespace platform::headless
