/*
 * Caps the frame time, prunes started sounds and keeps the button flags, which readMouseButtons
 * sets and endButtonHistory saves as history and clears, so it must run after everything that
 * reads them.
 */
#include "game/frame_steps.h"

#include <cstddef>

#include "engine/sound_manager.h"
#include "game/game_state.h"
#include "shell/input_devices.h"
#include "shell/options.h"

using namespace platform;

namespace {
constexpr float MAX_FRAME_TIME = 0.05f;
}

float clampFrameTime(float& elapsed) {
  if (elapsed > MAX_FRAME_TIME) elapsed = MAX_FRAME_TIME;
  return elapsed;
}

void readMouseButtons() {
  readMouse(&mouseState);
  const bool left = buttonDown(mouseState.buttons[0]);
  const bool right = buttonDown(mouseState.buttons[1]);
  // A click is the release edge: held last frame, up now.
  if (mouseWasDown && !left) mouseClicked = 1;
  if (rightMouseWasDown && !right) rightMouseClicked = 1;
  if (left) mouseDown = 1;
  if (right) rightMouseDown = 1;
}

void endButtonHistory() {
  mouseWasDown = mouseDown;
  rightMouseWasDown = rightMouseDown;
  mouseDown = mouseClicked = rightMouseDown = rightMouseClicked = 0;
}

void pruneStartedSounds(bool stopBuffers) {
  for (size_t i = 0; i < playingSounds.size();) {
    const PlayingSound& playing = playingSounds[i];
    SoundBuffer* buffer = playing.buffer ? *playing.buffer : nullptr;
    // A record without a buffer keeps status 0 and is dropped like a finished one.
    uint32_t status = 0;
    if (buffer) buffer->getStatus(&status);
    if ((status & BUFFER_STATUS_PLAYING) && options.soundOn) {
      ++i;
      continue;
    }
    if (stopBuffers && buffer) buffer->stop();
    // Erasing shifts the next record into slot i, so i stays put.
    playingSounds.erase(playingSounds.begin() + static_cast<std::ptrdiff_t>(i));
  }
}
