#pragma once
// The test's System: a clock the test advances, keys the test holds down or
// taps, message boxes and web links recorded instead of shown.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/call_log.h"
#include "platform/system.h"

namespace platform::headless {

struct RecordedMessageBox {
  WindowHandle owner = nullptr;
  std::string text;
  std::string caption;
  MessageBoxIcon icon = MESSAGE_BOX_ERROR;
};

class HeadlessSystem : public System {
 public:
  explicit HeadlessSystem(CallLog& log) : log_(log) {}

  double clockSeconds() override { return now; }
  // Returns at once with the clock moved on by `seconds`, noted in `sleeps`.
  void sleepSeconds(double seconds) override;
  uint16_t asyncKeyState(int virtualKey) override;
  std::vector<KeyPress> keyPresses() override { return pressed; }
  void forgetKeyPresses() override { pressed.clear(); }
  void messageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                  MessageBoxIcon icon) override;
  Result openWebAddress(const std::string& address) override;
  // Flushes the standard streams and leaves with quick_exit, so a test checks
  // it in a child process (EXPECT_EXIT): no static destructor runs, only what
  // the test registered with at_quick_exit (its scratch folders go).
  [[noreturn]] void exitProcess(int code) override;

  void advance(double seconds) { now += seconds; }
  // A key going down is also a press, with Shift as it is held then.
  void holdKey(int virtualKey);
  void releaseKey(int virtualKey) { keysHeld.erase(virtualKey); }
  // A key down and up again before the game polls it: only the press is left.
  void tapKey(int virtualKey) { pressed.push_back({virtualKey, keysHeld.count(KEY_SHIFT) != 0}); }

  // Scripted by the test.
  double now = 0;
  std::set<int> keysHeld;
  std::vector<KeyPress> pressed;
  Result openWebAddressResult = RESULT_OK;
  // Runs inside `messageBox`, as a modal box would run while it is open.
  std::function<void(const RecordedMessageBox&)> onMessageBox;
  // Runs inside `exitProcess` with the code, just before the process ends.
  std::function<void(int)> onExit;

  // Recorded.
  std::vector<RecordedMessageBox> messageBoxes;
  std::vector<std::string> openedAddresses;
  std::vector<double> sleeps;

 private:
  CallLog& log_;
};

}  // namespace platform::headless
