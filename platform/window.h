#pragma once
// Windows and the message queue. Messages carry the numbers and parameter
// packing the shell's window procedure was written against; each backend maps
// its own events onto them once.

#include <cstdint>
#include <string>

#include "platform/window_handle.h"

namespace platform {

using WindowProc = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

enum WindowMessage : uint32_t {
  MSG_SIZE = 0x0005,            // wParam SIZE_*; lParam client width | height << 16
  MSG_ACTIVATE = 0x0006,        // wParam ACTIVATE_* | minimised << 16
  MSG_PAINT = 0x000F,
  MSG_CLOSE = 0x0010,
  MSG_QUIT = 0x0012,            // wParam: the exit code
  MSG_SET_CURSOR = 0x0020,      // lParam: hit-test code
  MSG_GET_MIN_MAX_INFO = 0x0024,  // lParam: MinMaxInfo*
  MSG_CONTEXT_MENU = 0x007B,
  MSG_HIT_TEST = 0x0084,
  MSG_KEY_DOWN = 0x0100,        // wParam: virtual-key code
  MSG_KEY_UP = 0x0101,
  MSG_CHAR = 0x0102,            // wParam: the character typed
  MSG_SYS_COMMAND = 0x0112,     // wParam SC_*
  MSG_MOUSE_MOVE = 0x0200,      // lParam: client x | y << 16
  MSG_ENTER_MENU_LOOP = 0x0211,
  MSG_EXIT_MENU_LOOP = 0x0212,
  MSG_POWER_BROADCAST = 0x0218, // wParam POWER_*
  MSG_ENTER_SIZE_MOVE = 0x0231,
  MSG_EXIT_SIZE_MOVE = 0x0232,
};

enum SizeKind : uint32_t {
  SIZE_RESTORED = 0,
  SIZE_MINIMIZED = 1,
  SIZE_MAXIMIZED = 2,
  SIZE_MAXSHOW = 3,
  SIZE_MAXHIDE = 4,
};

enum ActivateKind : uint32_t { ACTIVATE_INACTIVE = 0, ACTIVATE_ACTIVE = 1, ACTIVATE_CLICK = 2 };

enum SystemCommand : uint32_t {
  SC_SIZE = 0xF000,
  SC_MOVE = 0xF010,
  SC_MINIMIZE = 0xF020,
  SC_MAXIMIZE = 0xF030,
  SC_CLOSE = 0xF060,
  SC_KEYMENU = 0xF100,
  SC_RESTORE = 0xF120,
  SC_MONITORPOWER = 0xF170,
};

inline constexpr intptr_t HIT_CLIENT = 1;

enum PowerEvent : uint32_t { POWER_QUERY_SUSPEND = 0, POWER_RESUME_SUSPEND = 7 };

// Window styles, as bits.
enum WindowStyle : uint32_t {
  STYLE_POPUP = 0x80000000,
  STYLE_VISIBLE = 0x10000000,
  STYLE_CAPTION = 0x00C00000,
  STYLE_SYSMENU = 0x00080000,
  STYLE_THICKFRAME = 0x00040000,
  STYLE_MINIMIZEBOX = 0x00020000,
};

// A position that lets the window system choose.
inline constexpr int DEFAULT_POSITION = INT32_MIN;

struct MinMaxInfo {
  int minTrackWidth = 0;
  int minTrackHeight = 0;
};

struct Message {
  WindowHandle window = nullptr;
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

inline intptr_t packLowHigh(int low, int high) {
  return static_cast<intptr_t>((static_cast<uint32_t>(low) & 0xFFFF) | (static_cast<uint32_t>(high) & 0xFFFF) << 16);
}
inline int lowWord(intptr_t v) { return static_cast<int16_t>(v & 0xFFFF); }
inline int highWord(intptr_t v) { return static_cast<int16_t>((v >> 16) & 0xFFFF); }

struct WindowClass {
  std::string name;
  WindowProc procedure = nullptr;
  int iconResource = 0;
};

// The rectangles are the client area in screen coordinates for the window
// rectangle and at (0, 0) for the client rectangle: the frame belongs to the
// desktop's window manager, so a window is exactly the size asked for.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Whether windows show on a screen: false when there is none to show them
  // on, as when the backend fell back, unasked, to drawing off screen.
  virtual bool hasDisplay() = 0;
  virtual bool registerClass(const WindowClass& windowClass) = 0;
  // The window rectangle that gives `client` for this style.
  virtual Rect adjustWindowRect(const Rect& client, uint32_t style) = 0;
  // Null on failure. The window is shown when the style has STYLE_VISIBLE.
  virtual WindowHandle createWindow(const std::string& className, const std::string& title,
                                    uint32_t style, int x, int y, int width, int height) = 0;
  virtual void destroyWindow(WindowHandle window) = 0;
  virtual bool isWindow(WindowHandle window) = 0;

  virtual uint32_t getStyle(WindowHandle window) = 0;
  // A style without a caption is a full-screen window: borderless, at (0, 0),
  // the size of the desktop.
  virtual void setStyle(WindowHandle window, uint32_t style) = 0;
  virtual Rect getWindowRect(WindowHandle window) = 0;
  virtual Rect getClientRect(WindowHandle window) = 0;
  // Puts the window at `rect` (not topmost) and shows it.
  virtual void setWindowPosition(WindowHandle window, const Rect& rect) = 0;

  // Takes the next message, or looks at it when `remove` is false; false when
  // the queue is empty. Never waits.
  virtual bool peekMessage(Message* message, bool remove) = 0;
  // Waits for the next message; false when it is MSG_QUIT.
  virtual bool getMessage(Message* message) = 0;
  virtual void translateMessage(const Message& message) = 0;
  // Hands a message to its window's procedure and returns its answer.
  virtual intptr_t dispatchMessage(const Message& message) = 0;
  // Calls the window's procedure at once, as a nested call.
  virtual intptr_t sendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  virtual void postMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  // Queues MSG_QUIT with `exitCode`.
  virtual void postQuitMessage(int exitCode) = 0;
  // What a window does with a message its procedure leaves alone.
  virtual intptr_t defaultWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;

  // Shows or hides the pointer over the program's windows; saying it twice
  // changes nothing.
  virtual void showCursor(bool show) = 0;
};

}  // namespace platform
