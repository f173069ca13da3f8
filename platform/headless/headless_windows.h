#pragma once
// The test's windows: rectangles and styles kept as plain values, and a
// message queue the test posts into. Nothing is ever drawn.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/headless/call_log.h"
#include "platform/window.h"

namespace platform::headless {

struct HeadlessWindow : Window {
  std::string className;
  std::string title;
  WindowProc procedure = nullptr;
  uint32_t style = 0;
  Rect rect;  // the client area in screen coordinates
  bool visible = false;
  bool destroyed = false;
};

class HeadlessWindows : public WindowSystem {
 public:
  explicit HeadlessWindows(CallLog& log) : log_(log) {}

  bool hasDisplay() override { return !noDisplay; }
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

  // The window created last, or null.
  HeadlessWindow* window() { return windows.empty() ? nullptr : windows.back().get(); }
  // Posts to the window created last.
  void post(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    postMessage(window(), message, wParam, lParam);
  }
  // The user drags the window's edge: the backend's resize becomes an enter
  // and exit of the size-move loop.
  void resizeClient(int width, int height);

  // Scripted by the test.
  int desktopWidth = 1024;
  int desktopHeight = 768;
  bool failCreate = false;
  // Stands for a machine with no screen, as over a plain remote shell.
  bool noDisplay = false;
  // Runs when `getMessage` finds the queue empty, where the real one would
  // wait; when it posts nothing, `getMessage` gives up with a quit of -1 and
  // sets `waitedForever`, so a test cannot hang.
  std::function<void()> whenWaiting;

  // State and what happened.
  std::deque<Message> queue;
  std::vector<std::unique_ptr<HeadlessWindow>> windows;
  std::map<std::string, WindowClass> classes;
  bool cursorVisible = true;
  bool waitedForever = false;
  int waits = 0;

 private:
  HeadlessWindow* find(WindowHandle window);
  CallLog& log_;
};

}  // namespace platform::headless
