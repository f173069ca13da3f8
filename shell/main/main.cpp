// The process entry point: read the options, create the application, hide
// the pointer and run the message loop until the window closes.

#include <cstdio>

#include "game/game_application.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/services.h"
#include "platform/window.h"
#include "shell/options.h"

int main() {
  platform::sdl::SdlPlatform platform;
  loadOptions("options.dat");
  // The application has already shown its error box.
  if (platform::failed(application.create())) return 0;
  // Full screen gives no other sign that the game has started.
  std::puts("Kelvane is running; Exit on its main menu leaves it.");
  std::fflush(stdout);
  platform::services().windows->showCursor(false);
  return application.run();
}
