/*
 * Keeps windows as records and moves messages through a single queue. A class must be registered
 * before createWindow can copy its procedure into a new window. Posted messages wait until
 * getMessage or a removing peekMessage takes them, and dispatchMessage then calls the procedure of
 * the window they name; sendMessage goes there directly, past the queue. A handle is the address
 * of its record, and destroying a window only marks the record, so an old handle is still
 * recognised and refused.
 */
#include "platform/headless/headless_windows.h"

#include <cstdio>

namespace platform::headless {

bool HeadlessWindows::registerClass(const WindowClass& windowClass) {
  if (windowClass.name.empty() || !windowClass.procedure) return false;
  classes[windowClass.name] = windowClass;
  return true;
}

// Windows here have no borders, so the client and window rectangles are the same size.
Rect HeadlessWindows::adjustWindowRect(const Rect& client, uint32_t) { return client; }

HeadlessWindow* HeadlessWindows::find(WindowHandle window) {
  for (auto& w : windows)
    if (w.get() == window && !w->destroyed) return w.get();
  return nullptr;
}

WindowHandle HeadlessWindows::createWindow(const std::string& className, const std::string& title,
                                           uint32_t style, int x, int y, int width, int height) {
  log_.add("window.create " + title);
  auto found = classes.find(className);
  if (failCreate || found == classes.end()) return nullptr;
  auto w = std::make_unique<HeadlessWindow>();
  w->className = className;
  w->title = title;
  w->procedure = found->second.procedure;
  w->style = style;
  // Defaults are settled before the rectangle is built, since its right and bottom are sums: a
  // width of 640 then spans 100 to 740.
  if (x == DEFAULT_POSITION) x = 100;
  if (y == DEFAULT_POSITION) y = 100;
  w->rect = {x, y, x + width, y + height};
  w->visible = (style & STYLE_VISIBLE) != 0;
  windows.push_back(std::move(w));
  return windows.back().get();
}

void HeadlessWindows::destroyWindow(WindowHandle window) {
  if (HeadlessWindow* w = find(window)) {
    log_.add("window.destroy");
    // The record stays in the list, so window() can still return it, but messages sent to it are
    // answered with 0.
    w->destroyed = true;
    w->visible = false;
  }
}

bool HeadlessWindows::isWindow(WindowHandle window) { return find(window) != nullptr; }

uint32_t HeadlessWindows::getStyle(WindowHandle window) {
  HeadlessWindow* w = find(window);
  return w ? w->style : 0;
}

void HeadlessWindows::setStyle(WindowHandle window, uint32_t style) {
  HeadlessWindow* w = find(window);
  if (!w) return;
  char text[48];
  std::snprintf(text, sizeof text, "window.setStyle 0x%08x", style);
  log_.add(text);
  w->style = style;
  // A window without a caption is treated as full screen and covers the desktop. Giving the
  // caption back does not restore the old rectangle; that takes setWindowPosition.
  if (!(style & STYLE_CAPTION)) w->rect = {0, 0, desktopWidth, desktopHeight};
}

Rect HeadlessWindows::getWindowRect(WindowHandle window) {
  HeadlessWindow* w = find(window);
  return w ? w->rect : Rect{};
}

Rect HeadlessWindows::getClientRect(WindowHandle window) {
  HeadlessWindow* w = find(window);
  return w ? Rect{0, 0, w->rect.width(), w->rect.height()} : Rect{};
}

void HeadlessWindows::setWindowPosition(WindowHandle window, const Rect& rect) {
  HeadlessWindow* w = find(window);
  if (!w) return;
  log_.add("window.setPosition " + std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.width()) + "x" + std::to_string(rect.height()));
  w->rect = rect;
  w->visible = true;
}

void HeadlessWindows::resizeClient(int width, int height) {
  HeadlessWindow* w = window();
  if (!w) return;
  w->rect.right = w->rect.left + width;
  w->rect.bottom = w->rect.top + height;
  post(MSG_ENTER_SIZE_MOVE);
  // Only the exit message carries the new size, width in the low half and height in the high half.
  post(MSG_EXIT_SIZE_MOVE, 0, packLowHigh(width, height));
}

bool HeadlessWindows::peekMessage(Message* message, bool remove) {
  if (queue.empty()) return false;
  *message = queue.front();
  if (remove) queue.pop_front();
  return true;
}

bool HeadlessWindows::getMessage(Message* message) {
  if (queue.empty()) {
    ++waits;
    if (whenWaiting) whenWaiting();
    // Checked again because the callback may have posted something; it gets one chance per call.
    if (queue.empty()) {
      waitedForever = true;
      *message = {nullptr, MSG_QUIT, static_cast<uintptr_t>(-1), 0};
      return false;
    }
  }
  *message = queue.front();
  queue.pop_front();
  // The quit message is still copied out, so the caller can read the exit code from wParam after
  // the false result.
  return message->message != MSG_QUIT;
}

intptr_t HeadlessWindows::dispatchMessage(const Message& message) {
  HeadlessWindow* w = find(message.window);
  if (!w || !w->procedure) return 0;
  return w->procedure(w, message.message, message.wParam, message.lParam);
}

intptr_t HeadlessWindows::sendMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam) {
  return dispatchMessage({window, message, wParam, lParam});
}

void HeadlessWindows::postMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  queue.push_back({window, message, wParam, lParam});
}

void HeadlessWindows::postQuitMessage(int exitCode) {
  log_.add("window.postQuit " + std::to_string(exitCode));
  queue.push_back({nullptr, MSG_QUIT, static_cast<uintptr_t>(exitCode), 0});
}

intptr_t HeadlessWindows::defaultWindowProc(WindowHandle, uint32_t message, uintptr_t, intptr_t) {
  if (message == MSG_HIT_TEST) return HIT_CLIENT;
  return 0;
}

void HeadlessWindows::showCursor(bool show) {
  // Visibility is a plain flag, not a counter, so repeated calls change nothing and leave no log
  // entry.
  if (show == cursorVisible) return;
  log_.add(show ? "window.showCursor" : "window.hideCursor");
  cursorVisible = show;
}

}  // namespace platform::headless
