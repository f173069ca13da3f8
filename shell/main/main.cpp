// The process entry point: read the options, create the application, hide
// the pointer and run the message loop until the window closes.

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
  platform::services().windows->showCursor(false);
  return application.run();
}
