#include "shell/entry_point.h"

#include <cstdio>

#include "platform/services.h"
#include "platform/window.h"
#include "shell/application.h"
#include "shell/options.h"

int runProgram(Application& app) {
  loadOptions("options.dat");
  if (const platform::Result r = app.create(); platform::failed(r))
    return r == APP_ERR_NO_DISPLAY ? EXIT_NO_DISPLAY : 0;
  // Full screen gives no other sign that the game has started.
  std::puts("Kelvane is running; Exit on its main menu leaves it.");
  std::fflush(stdout);
  platform::services().windows->showCursor(false);
  return app.run();
}
