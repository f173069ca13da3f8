#pragma once
// The scripted mouse and joysticks. A test moves the mouse, turns its wheel,
// holds buttons, plugs joysticks in and sets their axes between frames; the
// devices report exactly that. `focused` says whether the game's window is in
// the foreground.

#include <deque>
#include <memory>
#include <string>

#include "platform/headless/call_log.h"
#include "platform/input.h"

namespace platform::headless {

class HeadlessInput : public InputFactory {
 public:
  explicit HeadlessInput(CallLog& log) : log_(log) {}
  ~HeadlessInput() override { *alive_ = false; }
  HeadlessInput(const HeadlessInput&) = delete;
  HeadlessInput& operator=(const HeadlessInput&) = delete;

  struct Joystick {
    std::string name;
    bool opens = true;     // false: creating the device fails
    bool attached = true;  // false: polls and acquires report the device lost
    int16_t axes[8] = {};  // raw, -32768..32767
    bool buttons[32] = {};
    int axisCount = 6;
    int buttonCount = 12;
  };

  bool focused = true;
  // The window is shown but its focus not yet reported, as SDL's is until its
  // events are pumped: an acquire counts it as in front, reads do not.
  bool awaitingFocus = false;
  bool failCreate = false;  // the input system itself cannot be made

  void moveMouse(int dx, int dy) {
    mouseX += dx;
    mouseY += dy;
  }
  void turnWheel(int notches) { mouseWheel += notches * WHEEL_NOTCH; }
  // Button in the game's order: 0 left, 1 right, 2 middle, 3 and 4 side.
  void setMouseButton(int index, bool down);
  bool mouseCaptured() const { return captured; }

  // Plugs in a joystick; the returned record stays valid and can be changed.
  Joystick& addJoystick(std::string name, bool opens = true);
  Joystick& joystick(size_t index) { return joysticks_.at(index); }

  Result createInputSystem(uint32_t version, InputSystem** system) override;

  // Motion and wheel not yet read, buttons held, and the pointer's capture.
  int32_t mouseX = 0, mouseY = 0, mouseWheel = 0;
  uint32_t mouseButtons = 0;
  bool captured = false;

  CallLog& log() { return log_; }
  // False once this object is gone: devices the game never gave back are
  // destroyed at exit, after a test's platform has ended.
  std::shared_ptr<bool> alive() const { return alive_; }

 private:
  CallLog& log_;
  std::deque<Joystick> joysticks_;  // a deque keeps the records in place
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::headless
