#pragma once
// The device rules both backends share: data formats, cooperative levels,
// acquisition, foreground-only reads, axis ranges and the packing of the
// state records. A backend supplies only the raw readings through a source.

#include <memory>
#include <vector>

#include "platform/input.h"

namespace platform {

class MouseSource {
 public:
  virtual ~MouseSource() = default;
  virtual bool focused(WindowHandle window) = 0;
  // True while the window is shown but the window system has not yet said
  // whether it has the focus (SDL tells only once its events are pumped). An
  // acquire then counts the window as in front, as a freshly shown window is.
  virtual bool awaitingFirstFocus(WindowHandle window) = 0;
  // Motion and wheel counts gathered since the last call; they start again at 0.
  virtual void takeMotion(int32_t* dx, int32_t* dy, int32_t* wheel) = 0;
  // Bit i set while button i (0 left, 1 right, 2 middle, 3 and 4 side) is held.
  virtual uint32_t buttonsHeld() = 0;
  // Pointer hidden and held in the window while the game owns the mouse.
  virtual void setCaptured(WindowHandle window, bool captured) = 0;
};

class JoystickSource {
 public:
  virtual ~JoystickSource() = default;
  virtual bool focused(WindowHandle window) = 0;
  virtual bool attached() = 0;
  virtual void update() = 0;
  virtual int axisCount() = 0;
  virtual int buttonCount() = 0;
  virtual int hatCount() = 0;
  virtual int16_t axis(int index) = 0;  // -32768..32767
  virtual bool button(int index) = 0;
  // Hundredths of a degree clockwise from up, or -1 when centred.
  virtual int32_t hatAngle(int index) = 0;
};

// Maps a raw axis reading onto minimum..maximum, ends to ends.
int32_t scaleAxis(int16_t raw, int32_t minimum, int32_t maximum);

// What the two kinds of device have in common: the format, the level and
// whether the game holds the device.
class CommonInputDevice : public InputDevice {
 public:
  Result setDataFormat(DataFormat format) override;
  Result setCooperativeLevel(WindowHandle window, uint32_t flags) override;
  Result unacquire() override;

 protected:
  CommonInputDevice(DataFormat expected, uint32_t stateSize);
  bool foregroundOnly() const { return (level_ & COOPERATIVE_BACKGROUND) == 0; }
  // Checks shared by acquire and reads; 0 when they pass.
  Result acquireBlocker(bool inForeground, bool present) const;
  Result readBlocker(uint32_t size, void* state) const;

  DataFormat expected_;
  uint32_t stateSize_;
  bool formatSet_ = false;
  uint32_t level_ = COOPERATIVE_NONEXCLUSIVE | COOPERATIVE_BACKGROUND;
  WindowHandle window_ = nullptr;
  bool acquired_ = false;
};

class MouseDevice : public CommonInputDevice {
 public:
  explicit MouseDevice(std::unique_ptr<MouseSource> source);
  ~MouseDevice() override;
  Result acquire() override;
  Result unacquire() override;
  Result poll() override;
  Result getDeviceState(uint32_t size, void* state) override;
  Result enumObjects(const ObjectCallback& callback, uint32_t typeFilter) override;
  Result setRangeProperty(uint32_t how, uint32_t object, int32_t minimum, int32_t maximum) override;

 private:
  void capture(bool on);
  std::unique_ptr<MouseSource> source_;
  bool captured_ = false;
  // An acquire was refused because the window was in the background; the
  // first read with the window in front takes the mouse.
  bool acquireRefused_ = false;
};

class JoystickDevice : public CommonInputDevice {
 public:
  explicit JoystickDevice(std::unique_ptr<JoystickSource> source);
  Result acquire() override;
  Result poll() override;
  Result getDeviceState(uint32_t size, void* state) override;
  Result enumObjects(const ObjectCallback& callback, uint32_t typeFilter) override;
  Result setRangeProperty(uint32_t how, uint32_t object, int32_t minimum, int32_t maximum) override;

 private:
  // Unacquires and reports the loss when the device or the focus has gone.
  Result checkStillHeld();
  std::unique_ptr<JoystickSource> source_;
  struct Range {
    int32_t minimum = 0;
    int32_t maximum = 65535;
  };
  std::vector<Range> ranges_;
};

}  // namespace platform
