/*
 * Creates, reads and releases the mouse and the first joystick that opens, both made from one
 * shared input system. createMouse replaces that system along with the mouse, and createJoystick
 * searches through it, so createJoystick has to run after createMouse. The enumeration callbacks
 * receive only the item found, so they pass their result back through the global joystickDevice.
 * The read functions use whatever device those globals hold at the time.
 */
#include "shell/input_devices.h"

#include "platform/services.h"
#include "shell/application.h"

using platform::Result;

platform::InputSystem* directInput = nullptr;
platform::InputDevice* mouseDevice = nullptr;
platform::InputDevice* joystickDevice = nullptr;
bool joystickReady = false;
platform::MouseState mouseState;
platform::JoystickState joystickState;

namespace {

constexpr int32_t kAxisMinimum = -1000;
constexpr int32_t kAxisMaximum = 1000;
// A joystick that keeps reporting itself lost is tried again next frame
// rather than holding the frame up.
constexpr int kAcquireAttempts = 8;

platform::WindowHandle applicationWindow() { return activeApplication ? activeApplication->window : nullptr; }

template <typename T>
void releaseAndNull(T*& object) {
  // Clearing the pointer after the release makes a second call do nothing, and lets the null
  // checks elsewhere see that the device is gone.
  if (object) object->release();
  object = nullptr;
}

}  // namespace

void releaseInputDevices() {
  // The devices go before the input system that made them.
  releaseAndNull(mouseDevice);
  releaseAndNull(joystickDevice);
  releaseAndNull(directInput);
}

Result createMouse() {
  // The devices of the previous restore go first, so the new ones can have
  // the exclusive access they ask for.
  releaseAndNull(mouseDevice);
  releaseAndNull(directInput);
  platform::InputFactory* input = platform::services().input;
  if (input == nullptr) return platform::RESULT_FAIL;
  if (Result r = input->createInputSystem(platform::INPUT_VERSION, &directInput); platform::failed(r))
    return r;
  if (Result r = directInput->createDevice(platform::SYSTEM_MOUSE, &mouseDevice); platform::failed(r))
    return r;
  if (Result r = mouseDevice->setDataFormat(platform::DataFormat::Mouse); platform::failed(r)) return r;
  Result level = mouseDevice->setCooperativeLevel(
      applicationWindow(), platform::COOPERATIVE_EXCLUSIVE | platform::COOPERATIVE_FOREGROUND);
  if (platform::succeeded(level)) mouseDevice->acquire();
  return level;
}

int addJoystick(const platform::DeviceInstance& instance) {
  // The first device that opens ends the search. After a failure the pointer is put back to null,
  // because createJoystick takes a non-null pointer to mean that one was found.
  if (platform::succeeded(directInput->createDevice(instance.id, &joystickDevice)) && joystickDevice)
    return platform::ENUM_STOP;
  joystickDevice = nullptr;
  return platform::ENUM_CONTINUE;
}

int setAxisRange(const platform::ObjectInstance& object) {
  // Buttons and other objects without an axis have no range to set, so they are passed over.
  if ((object.type & platform::OBJECT_AXIS) == 0) return platform::ENUM_CONTINUE;
  Result r = joystickDevice->setRangeProperty(platform::PROPERTY_BY_ID, object.id, kAxisMinimum, kAxisMaximum);
  return platform::failed(r) ? platform::ENUM_STOP : platform::ENUM_CONTINUE;
}

bool createJoystick() {
  // A device left from an earlier restore must not pass for a new one.
  releaseAndNull(joystickDevice);
  if (directInput == nullptr) return false;
  if (platform::failed(directInput->enumDevices(platform::DEVICE_CLASS_GAME_CONTROLLER, addJoystick,
                                                platform::ENUM_ATTACHED_ONLY)))
    return false;
  // An enumeration that finds nothing can still succeed; only the pointer tells.
  if (joystickDevice == nullptr) return false;
  if (platform::failed(joystickDevice->setDataFormat(platform::DataFormat::Joystick))) return false;
  if (platform::failed(joystickDevice->setCooperativeLevel(
          applicationWindow(), platform::COOPERATIVE_EXCLUSIVE | platform::COOPERATIVE_FOREGROUND)))
    return false;
  return platform::succeeded(joystickDevice->enumObjects(setAxisRange, platform::OBJECT_ALL));
}

Result readMouse(platform::MouseState* state) {
  if (mouseDevice == nullptr || state == nullptr) return platform::RESULT_OK;
  *state = {};
  mouseDevice->getDeviceState(sizeof(*state), state);
  return platform::RESULT_OK;
}

Result readJoystick(platform::JoystickState* state) {
  if (state == nullptr) return platform::RESULT_OK;
  *state = {};
  if (joystickDevice == nullptr) return platform::RESULT_OK;
  if (platform::failed(joystickDevice->poll())) {
    Result r = joystickDevice->acquire();
    // The call above counts as the first attempt, so at most 7 more follow. Any result other than
    // a lost device ends the loop at once.
    for (int attempt = 1; r == platform::RESULT_INPUT_LOST && attempt < kAcquireAttempts; ++attempt)
      r = joystickDevice->acquire();
    return platform::RESULT_OK;
  }
  return joystickDevice->getDeviceState(sizeof(*state), state);
}
