#pragma once
// The real windows and message queue over SDL. SDL's events are mapped once,
// here, onto the messages the shell handles; SDL has no begin or end of a
// move or resize, so a size change becomes an enter and an exit of the
// size-move loop.

#include <SDL.h>

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_window.h"
#include "platform/window.h"

namespace platform::sdl {

// SDL's video drivers that show nothing on any screen. SDL falls back to one
// of them when it finds no display; tests and CI ask for one on purpose.
bool drawsOffScreen(const char* videoDriver);
// Whether a video driver was named, by the hint or by SDL_VIDEODRIVER.
bool videoDriverAsked();

struct SdlAppWindow : SdlWindow {
  WindowProc procedure = nullptr;
  uint32_t style = 0;
  bool destroyed = false;
};

class SdlWindows : public WindowSystem {
 public:
  SdlWindows();
  ~SdlWindows() override;
  SdlWindows(const SdlWindows&) = delete;
  SdlWindows& operator=(const SdlWindows&) = delete;

  bool hasDisplay() override { return hasDisplay_; }
  bool registerClass(const WindowClass& windowClass) override;
  Rect adjustWindowRect(const Rect& client, uint32_t style) override;
  WindowHandle createWindow(const std::string& className, const std::string& title, uint32_t style,
                            int x, int y, int width, int height) override;
  void destroyWindow(WindowHandle window) override;
  bool isWindow(WindowHandle window) override;
  uint32_t getStyle(WindowHandle window) override;
  void setStyle(WindowHandle window, uint32_t style) override;
  Rect getWindowRect(WindowHandle window) override;
  Rect getClientRect(WindowHandle window) override;
  void setWindowPosition(WindowHandle window, const Rect& rect) override;
  bool peekMessage(Message* message, bool remove) override;
  bool getMessage(Message* message) override;
  void translateMessage(const Message&) override {}
  intptr_t dispatchMessage(const Message& message) override;
  intptr_t sendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void postMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void postQuitMessage(int exitCode) override;
  intptr_t defaultWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void showCursor(bool show) override;

 private:
  SdlAppWindow* find(WindowHandle window);
  SdlAppWindow* find(Uint32 sdlWindowId);
  SdlAppWindow* mainWindow();
  void translate(const SDL_Event& event);
  void translateWindowEvent(SdlAppWindow* window, const SDL_WindowEvent& event);
  void post(SdlAppWindow* window, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
  void pump();

  bool videoReady_ = false;
  bool hasDisplay_ = false;
  std::map<std::string, WindowClass> classes_;
  std::vector<std::unique_ptr<SdlAppWindow>> windows_;
  std::deque<Message> queue_;
};

}  // namespace platform::sdl
