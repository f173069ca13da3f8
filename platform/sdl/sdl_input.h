#pragma once
// Mouse and joysticks over SDL. The mouse sums SDL's motion and wheel events
// between reads and holds the pointer in relative mode while the game owns
// it; joysticks go through SDL's joystick interface, which opens every device
// (the game-controller interface opens only the mapped ones).

#include <cstdint>
#include <memory>

#include "platform/input.h"
#include "platform/input_devices_common.h"

namespace platform::sdl {

class SdlInputFactory : public InputFactory {
 public:
  Result createInputSystem(uint32_t version, InputSystem** system) override;
};

// The system mouse's raw readings: motion and wheel summed from SDL's events
// as they are queued, buttons from SDL's state.
std::unique_ptr<MouseSource> createSdlMouse();

// SDL numbers buttons 1 left, 2 middle, 3 right, 4 and 5 side; the game's
// order is 0 left, 1 right, 2 middle, 3 and 4 side. -1 for the rest.
int gameMouseButton(int sdlButton);
// The game's button bits from SDL_GetMouseState's mask.
uint32_t gameMouseButtons(uint32_t sdlMask);
// SDL's hat position as hundredths of a degree clockwise from up, -1 centred.
int32_t hatAngle(uint8_t sdlHat);

}  // namespace platform::sdl
