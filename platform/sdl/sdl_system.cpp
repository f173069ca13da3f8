#include "platform/sdl/sdl_system.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

namespace {

// Whether an executable file of that name stands in a folder of PATH (an
// empty entry is the working folder, as for the exec calls).
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest = path;
  for (;;) {
    const size_t colon = rest.find(':');
    std::string_view folder = rest.substr(0, colon);
    if (folder.empty()) folder = ".";
    std::string file(folder);
    file += '/';
    file += program;
    struct stat info {};
    if (stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(file.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

}  // namespace

double SdlSystem::clockSeconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void SdlSystem::sleepSeconds(double seconds) {
  // Zero or a negative time returns at once, without giving up the processor.
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

uint16_t SdlSystem::asyncKeyState(int virtualKey) {
  return virtualKeyHeld(virtualKey) ? KEY_HELD : 0;
}

void SdlSystem::messageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                           MessageBoxIcon icon) {
  const Uint32 flags = icon == MESSAGE_BOX_ERROR     ? SDL_MESSAGEBOX_ERROR
                       : icon == MESSAGE_BOX_WARNING ? SDL_MESSAGEBOX_WARNING
                                                     : SDL_MESSAGEBOX_INFORMATION;
  SDL_Window* parent = owner ? asSdlWindow(owner)->sdl : nullptr;
  // The offscreen driver has no display to show a box on.
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL names no current driver until its video subsystem is up, so the environment's choice is
  // consulted instead.
  if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
  const bool offscreen = driver && SDL_strcmp(driver, "offscreen") == 0;
  if (offscreen || SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), parent) != 0)
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

Result SdlSystem::openWebAddress(const std::string& address) {
  // SDL starts the desktop's opener detached, with the address as its one
  // argument and no shell, and reports success whether or not the opener
  // exists: without one on PATH nothing would ever open.
  if (!onPath("xdg-open")) return RESULT_FAIL;
  return SDL_OpenURL(address.c_str()) == 0 ? RESULT_OK : RESULT_FAIL;
}

void SdlSystem::exitProcess(int code) {
  std::fflush(nullptr);
  // std::exit does not unwind the stack, so a platform object living in a caller's frame would not
  // get to shut SDL down.
  if (SDL_WasInit(0)) SDL_Quit();
  std::exit(code);
}

}  // namespace platform::sdl
