#pragma once
// Mouse and joystick devices. An input system lists the attached devices and
// creates them; a device is given a data format and a cooperative level, is
// acquired, and is then polled and read into a fixed state record. Reads fail
// (and leave the record zeroed) while the device is not acquired or its window
// is not in the foreground.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/releasable.h"
#include "platform/result.h"
#include "platform/window_handle.h"

namespace platform {

// ---------------------------------------------------------------- states

// The mouse: motion since the previous read, the wheel in 120 per notch, and
// eight buttons (0 left, 1 right, 2 middle, 3 and 4 the side buttons) with bit
// 7 set while held. 20 bytes.
struct MouseState {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  uint8_t buttons[8] = {};
};
static_assert(sizeof(MouseState) == 20);

// A game controller: axes in the range set on them, point-of-view hats and
// 128 buttons with bit 7 set while held, then velocity, acceleration and force
// values that our devices leave at 0. 272 bytes.
struct JoystickState {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  int32_t rx = 0;
  int32_t ry = 0;
  int32_t rz = 0;
  int32_t sliders[2] = {};
  uint32_t pov[4] = {};
  uint8_t buttons[128] = {};
  int32_t motion[24] = {};
};
static_assert(sizeof(JoystickState) == 272);

inline constexpr uint8_t BUTTON_DOWN = 0x80;
inline constexpr int WHEEL_NOTCH = 120;

// ---------------------------------------------------------------- values

inline constexpr uint32_t INPUT_VERSION = 0x0800;

enum class DataFormat { Mouse, Joystick };

// Cooperative-level flags.
inline constexpr uint32_t COOPERATIVE_EXCLUSIVE = 0x1;
inline constexpr uint32_t COOPERATIVE_NONEXCLUSIVE = 0x2;
inline constexpr uint32_t COOPERATIVE_FOREGROUND = 0x4;
inline constexpr uint32_t COOPERATIVE_BACKGROUND = 0x8;

// Device classes for `InputSystem::enumDevices`.
inline constexpr uint32_t DEVICE_CLASS_ALL = 0;
inline constexpr uint32_t DEVICE_CLASS_POINTER = 2;
inline constexpr uint32_t DEVICE_CLASS_GAME_CONTROLLER = 4;
// Enumeration flags.
inline constexpr uint32_t ENUM_ALL_DEVICES = 0;
inline constexpr uint32_t ENUM_ATTACHED_ONLY = 1;

// What an enumeration callback answers.
inline constexpr int ENUM_STOP = 0;
inline constexpr int ENUM_CONTINUE = 1;

// Object type bits, as an object's type and id carry them: the low byte says
// what it is, bits 8..23 which one of its kind.
inline constexpr uint32_t OBJECT_ALL = 0;
inline constexpr uint32_t OBJECT_RELATIVE_AXIS = 0x01;
inline constexpr uint32_t OBJECT_ABSOLUTE_AXIS = 0x02;
inline constexpr uint32_t OBJECT_AXIS = 0x03;
inline constexpr uint32_t OBJECT_PUSH_BUTTON = 0x04;
inline constexpr uint32_t OBJECT_BUTTON = 0x0C;
inline constexpr uint32_t OBJECT_POV = 0x10;
inline constexpr uint32_t makeObjectId(uint32_t type, uint32_t instance) {
  return (type & 0xFF) | ((instance & 0xFFFF) << 8);
}
inline constexpr uint32_t objectInstance(uint32_t id) { return (id >> 8) & 0xFFFF; }

// How a property names its object.
inline constexpr uint32_t PROPERTY_DEVICE = 0;
inline constexpr uint32_t PROPERTY_BY_OFFSET = 1;
inline constexpr uint32_t PROPERTY_BY_ID = 2;

// Input results beyond the shared ones.
inline constexpr Result RESULT_DEVICE_NOT_REGISTERED = static_cast<Result>(0x80040154);
inline constexpr Result RESULT_ACQUIRED = static_cast<Result>(0x800700AA);
inline constexpr Result RESULT_OBJECT_NOT_FOUND = static_cast<Result>(0x80070002);

// Devices are named by an id that the system hands out in its enumeration.
// The system mouse has a fixed one.
struct DeviceId {
  uint32_t value = 0;
  bool operator==(const DeviceId&) const = default;
};
inline constexpr DeviceId SYSTEM_MOUSE{0xFFFF0001u};

struct DeviceInstance {
  DeviceId id;
  uint32_t deviceClass = 0;
  std::string name;
};

struct ObjectInstance {
  uint32_t type = 0;  // OBJECT_* bits plus the instance, as `id`
  uint32_t id = 0;
  std::string name;
};

using DeviceCallback = std::function<int(const DeviceInstance&)>;
using ObjectCallback = std::function<int(const ObjectInstance&)>;

// ---------------------------------------------------------------- objects

class InputDevice : public Releasable {
 public:
  virtual Result setDataFormat(DataFormat format) = 0;
  virtual Result setCooperativeLevel(WindowHandle window, uint32_t flags) = 0;
  // RESULT_FALSE when already acquired; fails while the window is in the
  // background or the device has gone.
  virtual Result acquire() = 0;
  virtual Result unacquire() = 0;
  // Brings a polled device's state up to date; fails while not acquired.
  virtual Result poll() = 0;
  // Copies the state into `state`, which holds `size` bytes: the size of the
  // data format's record. The record is zeroed on failure.
  virtual Result getDeviceState(uint32_t size, void* state) = 0;
  virtual Result enumObjects(const ObjectCallback& callback, uint32_t typeFilter) = 0;
  // The range an absolute axis reports in; `how` is PROPERTY_BY_ID with an
  // object id, or PROPERTY_DEVICE (object 0) for every axis.
  virtual Result setRangeProperty(uint32_t how, uint32_t object, int32_t minimum,
                                  int32_t maximum) = 0;
};

class InputSystem : public Releasable {
 public:
  virtual Result createDevice(DeviceId id, InputDevice** device) = 0;
  virtual Result enumDevices(uint32_t deviceClass, const DeviceCallback& callback,
                             uint32_t flags) = 0;
};

class InputFactory {
 public:
  virtual ~InputFactory() = default;
  virtual Result createInputSystem(uint32_t version, InputSystem** system) = 0;
};

}  // namespace platform
