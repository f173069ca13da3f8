/*
 * Answers the System calls directly from the standard library and SDL, keeping no state of its
 * own. Polled keys go through virtualKeyHeld, so they are as fresh as the last events SDL
 * processed.
 */
#include "platform/sdl/sdl_system.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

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
