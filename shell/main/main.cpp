// The process entry point: read the options, create the application, hide
// the pointer and run the message loop until the window closes.

#include <cstdio>

#include "platform/sdl/sdl_platform.h"
#include "platform/services.h"
#include "platform/window.h"
#include "shell/application.h"
#include "shell/options.h"

namespace {

// Stands in for the game application until it exists: the shell itself with
// hooks that do nothing, set up the way the game sets it.
class ShellApplication : public Application {
 public:
  ShellApplication() {
    title = "Kelvane";
    useDepthBuffer = 1;
  }
};

ShellApplication application;

}  // namespace

int main() {
  platform::sdl::SdlPlatform platform;
  loadOptions("options.dat");
  // The application has already shown its error box.
  if (platform::failed(application.create())) return 0;
  // Until the menus exist the window is all there is to see.
  std::puts("Kelvane is running; close its window to leave.");
  std::fflush(stdout);
  platform::services().windows->showCursor(false);
  return application.run();
}
