#pragma once
// The machine outside the window: the clock, the keyboard polled by
// virtual-key code, message boxes, web links and leaving the process.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/window_handle.h"

namespace platform {

// Virtual-key codes, numbered as the game polls them. Letters and digits use
// their own character codes ('A'..'Z', '0'..'9').
enum VirtualKey : int {
  KEY_BACKSPACE = 0x08,
  KEY_TAB = 0x09,
  KEY_ENTER = 0x0D,
  KEY_SHIFT = 0x10,
  KEY_CONTROL = 0x11,
  KEY_PAUSE = 0x13,
  KEY_ESCAPE = 0x1B,
  KEY_SPACE = 0x20,
  KEY_LEFT = 0x25,
  KEY_UP = 0x26,
  KEY_RIGHT = 0x27,
  KEY_DOWN = 0x28,
  KEY_0 = 0x30,  // ..0x39
  KEY_A = 0x41,  // ..0x5A
  KEY_MULTIPLY = 0x6A,
  KEY_ADD = 0x6B,
  KEY_SUBTRACT = 0x6D,
  KEY_DIVIDE = 0x6F,
  KEY_SEMICOLON = 0xBA,
  KEY_EQUALS = 0xBB,
  KEY_COMMA = 0xBC,
  KEY_MINUS = 0xBD,
  KEY_PERIOD = 0xBE,
  KEY_SLASH = 0xBF,
  KEY_BACKQUOTE = 0xC0,
  KEY_LEFT_BRACKET = 0xDB,
  KEY_BACKSLASH = 0xDC,
  KEY_RIGHT_BRACKET = 0xDD,
  KEY_QUOTE = 0xDE,
};
// Bit of a polled key state that is set while the key is held.
inline constexpr uint16_t KEY_HELD = 0x8000;

// A key that went down, and whether Shift was held as it did.
struct KeyPress {
  int virtualKey = 0;
  bool shift = false;
};

enum MessageBoxIcon : uint32_t {
  MESSAGE_BOX_ERROR = 0x10,
  MESSAGE_BOX_WARNING = 0x30,
  MESSAGE_BOX_INFORMATION = 0x40,
};

class System {
 public:
  virtual ~System() = default;
  // Seconds on one monotonic high-resolution clock; the origin is arbitrary.
  virtual double clockSeconds() = 0;
  // Gives the processor away for about `seconds` on that clock.
  virtual void sleepSeconds(double seconds) = 0;
  // The state of one key by virtual-key code: KEY_HELD while it is down, 0
  // otherwise (and for codes no key has).
  virtual uint16_t asyncKeyState(int virtualKey) = 0;
  // The keys that went down since `forgetKeyPresses` was last called, in the
  // order they went down, whether still held or already let go; a held key's
  // auto-repeat is no press. A key tapped between two polls still shows here.
  virtual std::vector<KeyPress> keyPresses() = 0;
  virtual void forgetKeyPresses() = 0;
  // A modal box with one OK button. Works before any window exists; with no
  // display the text goes to standard error. `owner` may be null.
  virtual void messageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                          MessageBoxIcon icon) = 0;
  // Hands a web address to the desktop's opener as its one argument, through
  // no shell; failure when there is no opener to hand it to.
  virtual Result openWebAddress(const std::string& address) = 0;
  // Ends the process at once with `code`, flushing standard output first.
  [[noreturn]] virtual void exitProcess(int code) = 0;
};

// The calls below go to the installed bundle's System (platform/services.h).
double clockSeconds();
uint16_t asyncKeyState(int virtualKey);
std::vector<KeyPress> keyPresses();
void forgetKeyPresses();
void messageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                MessageBoxIcon icon);
Result openWebAddress(const std::string& address);
// Without an installed System this still ends the process.
[[noreturn]] void exitProcess(int code);

}  // namespace platform
