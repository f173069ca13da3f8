#pragma once
// Steps the game update and the menu update both take.

#include <cstdint>

#include "engine/timer.h"

// A long frame counts as 0.05 s; the clamped time is stored back so the
// render of the frame sees it too.
float clampFrameTime(float& elapsed);
// Reads the mouse into `mouseState` and sets this frame's button flags:
// down while held, clicked when released after the last frame.
void readMouseButtons();
// The flags become last frame's history.
void endButtonHistory();
// Forgets every started sound that has finished, and every one while sound
// is off; `stopBuffers` also stops those buffers (the menus let them play out).
void pruneStartedSounds(bool stopBuffers);
// A button byte of a mouse or joystick state is held.
inline bool buttonDown(uint8_t state) { return (state & 0x80) != 0; }
