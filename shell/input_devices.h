#pragma once
// The mouse and the first joystick, held exclusively while the game's window
// is in the foreground. Both are made anew by every device restore; the game
// and menu updates read them once a frame.

#include "platform/input.h"

extern platform::InputSystem* directInput;
extern platform::InputDevice* mouseDevice;     // null when not created
extern platform::InputDevice* joystickDevice;  // null when none was found
// A joystick was set up by the last restore; the game update reads it only then.
extern bool joystickReady;
extern platform::MouseState mouseState;
extern platform::JoystickState joystickState;

// Creates the input system and the mouse, for the application's window, and
// acquires it; returns the cooperative level's result (or the first failure
// before it).
platform::Result createMouse();
// True when the first attached joystick that opens is set up for the
// application's window; it is acquired by its first read.
bool createJoystick();
// Enumeration callbacks.
int addJoystick(const platform::DeviceInstance& instance);
int setAxisRange(const platform::ObjectInstance& object);

// Zeroes the state and reads the mouse into it; a mouse the game does not
// hold leaves it zeroed. Without a mouse the state is left as it was.
platform::Result readMouse(platform::MouseState* state);
// Zeroes the state and reads the joystick; a lost joystick is acquired again
// and reads as zero for that frame.
platform::Result readJoystick(platform::JoystickState* state);

// Gives back both devices and the input system.
void releaseInputDevices();
