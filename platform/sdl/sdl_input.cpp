/*
 * Turns SDL's mouse and joystick state into the readings the game's input devices poll. An input
 * system lists devices and makes them: the mouse from a fixed id, joysticks from SDL instance ids,
 * each wrapped round a source object defined here. The mouse source gathers motion and wheel
 * through an event watch whenever SDL's events are pumped, while joysticks are read straight from
 * SDL. Focus questions are answered from the SDL window behind the game's handle.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <memory>

#include "platform/input_devices_common.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

int gameMouseButton(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

// SDL's mask puts button n at bit n - 1, so each bit has to move to the game's order. Right alone
// is SDL mask 4 (button 3) and comes out as 2 (bit 1); middle alone is 2 and comes out as 4. The
// loop covers just the five buttons gameMouseButton knows, so the shift never sees its -1.
uint32_t gameMouseButtons(uint32_t sdlMask) {
  uint32_t held = 0;
  for (int b = SDL_BUTTON_LEFT; b <= SDL_BUTTON_X2; ++b)
    if (sdlMask & SDL_BUTTON(b)) held |= 1u << gameMouseButton(b);
  return held;
}

int32_t hatAngle(uint8_t sdlHat) {
  switch (sdlHat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    // The centred hat lands here, since 0 already means up.
    default: return -1;
  }
}

namespace {

bool windowFocused(WindowHandle window) {
  SDL_Window* w = window ? asSdlWindow(window)->sdl : nullptr;
  return w != nullptr && (SDL_GetWindowFlags(w) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

// True for a window that is on screen but has had no focus event yet. Once the message pump sets
// focusReported this stays false, and windowFocused alone tells.
bool windowAwaitingFirstFocus(WindowHandle window) {
  SdlWindow* w = window ? asSdlWindow(window) : nullptr;
  if (w == nullptr || w->sdl == nullptr || w->focusReported) return false;
  const Uint32 flags = SDL_GetWindowFlags(w->sdl);
  return (flags & SDL_WINDOW_SHOWN) && !(flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

class SdlMouse : public MouseSource {
 public:
  // SDL keeps the raw this pointer, so the destructor must remove the watch with the same function
  // and pointer.
  SdlMouse() { SDL_AddEventWatch(&SdlMouse::watch, this); }
  ~SdlMouse() override { SDL_DelEventWatch(&SdlMouse::watch, this); }

  bool focused(WindowHandle window) override { return windowFocused(window); }
  bool awaitingFirstFocus(WindowHandle window) override { return windowAwaitingFirstFocus(window); }
  void takeMotion(int32_t* dx, int32_t* dy, int32_t* wheel) override {
    *dx = dx_;
    *dy = dy_;
    *wheel = wheel_;
    // Reading empties the sums, so each movement is handed out once; a second read with no event
    // between gives zeros.
    dx_ = dy_ = wheel_ = 0;
  }
  // SDL's state is as fresh as the last event pump; nothing is pumped here.
  uint32_t buttonsHeld() override { return gameMouseButtons(SDL_GetMouseState(nullptr, nullptr)); }
  void setCaptured(WindowHandle, bool captured) override {
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
  }

 private:
  // Called from SDL's event pump on the window thread.
  static int watch(void* self, SDL_Event* event) {
    auto* mouse = static_cast<SdlMouse*>(self);
    if (event->type == SDL_MOUSEMOTION) {
      mouse->addMotion(event->motion);
    } else if (event->type == SDL_MOUSEWHEEL) {
      int notches = event->wheel.y;
      // A flipped wheel (natural scrolling) reports the opposite sign; negating it gives the same
      // direction for both settings.
      if (event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      mouse->wheel_ += notches * WHEEL_NOTCH;
    }
    return 0;
  }

  // A window that moves or resizes under a still pointer changes where the
  // pointer is in it, and SDL reports that as motion (the start-up's switch to
  // full screen does). The player's motion is the pointer's on the desktop;
  // in relative mode SDL reports the device's own counts, which no window
  // changes.
  void addMotion(const SDL_MouseMotionEvent& motion) {
    if (SDL_GetRelativeMouseMode()) {
      dx_ += motion.xrel;
      dy_ += motion.yrel;
      // The desktop position goes stale in relative mode. Forgetting it makes the first motion
      // afterwards a new starting point instead of one big jump.
      desktopKnown_ = false;
      return;
    }
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    // The first motion only records a position. From then on the difference counts: from (400,
    // 300) to (410, 295) adds 10 and -5, and a window moved under a still pointer adds 0.
    if (desktopKnown_) {
      dx_ += x - desktopX_;
      dy_ += y - desktopY_;
    }
    desktopKnown_ = true;
    desktopX_ = x;
    desktopY_ = y;
  }

  int32_t dx_ = 0, dy_ = 0, wheel_ = 0;
  // Where the pointer stood on the desktop at the last motion outside
  // relative mode.
  bool desktopKnown_ = false;
  int desktopX_ = 0, desktopY_ = 0;
};

}  // namespace

std::unique_ptr<MouseSource> createSdlMouse() { return std::make_unique<SdlMouse>(); }

namespace {

class SdlJoystick : public JoystickSource {
 public:
  // Holds its own reference on the joystick subsystem, so a device given
  // back after its input system closes safely.
  explicit SdlJoystick(SDL_Joystick* stick) : stick_(stick) { SDL_InitSubSystem(SDL_INIT_JOYSTICK); }
  ~SdlJoystick() override {
    // The stick closes while this object's reference still keeps the subsystem up; the other way
    // round the close could come after SDL's joystick shutdown.
    SDL_JoystickClose(stick_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  bool focused(WindowHandle window) override { return windowFocused(window); }
  bool attached() override { return SDL_JoystickGetAttached(stick_) == SDL_TRUE; }
  void update() override { SDL_JoystickUpdate(); }
  int axisCount() override { return SDL_JoystickNumAxes(stick_); }
  int buttonCount() override { return SDL_JoystickNumButtons(stick_); }
  int hatCount() override { return SDL_JoystickNumHats(stick_); }
  int16_t axis(int index) override { return SDL_JoystickGetAxis(stick_, index); }
  bool button(int index) override { return SDL_JoystickGetButton(stick_, index) != 0; }
  // The sdl:: prefix is needed: a bare hatAngle would find this member first and call itself
  // without end.
  int32_t hatAngle(int index) override { return sdl::hatAngle(SDL_JoystickGetHat(stick_, index)); }

 private:
  SDL_Joystick* stick_;
};

class SdlInputSystem : public InputSystem {
 public:
  // Without the joystick subsystem the system still works and offers the mouse alone.
  SdlInputSystem() { joysticks_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0; }
  ~SdlInputSystem() override {
    if (joysticks_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  Result createDevice(DeviceId id, InputDevice** device) override {
    if (device == nullptr) return RESULT_INVALID_ARG;
    *device = nullptr;
    if (id == SYSTEM_MOUSE) {
      *device = new MouseDevice(createSdlMouse());
      return RESULT_OK;
    }
    if (!joysticks_) return RESULT_DEVICE_NOT_REGISTERED;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      // The index i shifts as devices come and go, so the id handed out by enumDevices is the
      // instance id, and the index is looked up afresh here.
      if (static_cast<uint32_t>(SDL_JoystickGetDeviceInstanceID(i)) != id.value) continue;
      SDL_Joystick* stick = SDL_JoystickOpen(i);
      // The device is present but would not open, which is told apart from an id that matches
      // nothing.
      if (stick == nullptr) return RESULT_FAIL;
      *device = new JoystickDevice(std::make_unique<SdlJoystick>(stick));
      return RESULT_OK;
    }
    return RESULT_DEVICE_NOT_REGISTERED;
  }

  Result enumDevices(uint32_t deviceClass, const DeviceCallback& callback, uint32_t) override {
    // SDL lists only what is plugged in, so every listing is of attached devices.
    if (deviceClass == DEVICE_CLASS_ALL || deviceClass == DEVICE_CLASS_POINTER) {
      // A callback that stops the listing is a normal end, so the result is still RESULT_OK.
      if (callback({SYSTEM_MOUSE, DEVICE_CLASS_POINTER, "Mouse"}) == ENUM_STOP) return RESULT_OK;
    }
    if (!joysticks_ || (deviceClass != DEVICE_CLASS_ALL && deviceClass != DEVICE_CLASS_GAME_CONTROLLER))
      return RESULT_OK;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(i);
      // A negative instance id means the index is no longer valid, as when a device goes during
      // the loop.
      if (instance < 0) continue;
      const char* name = SDL_JoystickNameForIndex(i);
      if (callback({DeviceId{static_cast<uint32_t>(instance)}, DEVICE_CLASS_GAME_CONTROLLER,
                    name ? name : "Joystick"}) == ENUM_STOP)
        break;
    }
    return RESULT_OK;
  }

 private:
  bool joysticks_ = false;
};

}  // namespace

Result SdlInputFactory::createInputSystem(uint32_t version, InputSystem** system) {
  if (system == nullptr) return RESULT_INVALID_ARG;
  *system = nullptr;
  // Callers asking for an older interface than INPUT_VERSION are refused; the same or a newer
  // number is accepted.
  if (version < INPUT_VERSION) return RESULT_FAIL;
  *system = new SdlInputSystem();
  return RESULT_OK;
}

}  // namespace platform::sdl
