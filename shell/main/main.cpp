// The process entry point: the real platform, then the program on the one
// application object.

#include "game/game_application.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/entry_point.h"

int main() {
  platform::sdl::SdlPlatform platform;
  return runProgram(application);
}
