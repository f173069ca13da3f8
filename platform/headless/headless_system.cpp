/*
 * Keeps time, keys and message boxes as plain values, so waiting costs no real time and each
 * request can be checked afterwards.
 */
#include "platform/headless/headless_system.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace platform::headless {

void HeadlessSystem::sleepSeconds(double seconds) {
  if (seconds <= 0) return;
  sleeps.push_back(seconds);
  now += seconds;
}

uint16_t HeadlessSystem::asyncKeyState(int virtualKey) {
  return keysHeld.count(virtualKey) ? KEY_HELD : 0;
}

void HeadlessSystem::holdKey(int virtualKey) {
  // Only the first hold adds a press; repeats find the key already in the set. Inserting first
  // means holding Shift records its own press as shifted.
  if (keysHeld.insert(virtualKey).second) tapKey(virtualKey);
}

void HeadlessSystem::messageBox(WindowHandle owner, const std::string& text,
                                const std::string& caption, MessageBoxIcon icon) {
  log_.add("system.messageBox " + caption);
  messageBoxes.push_back({owner, text, caption, icon});
  if (onMessageBox) onMessageBox(messageBoxes.back());
}

Result HeadlessSystem::openWebAddress(const std::string& address) {
  log_.add("system.openWebAddress " + address);
  openedAddresses.push_back(address);
  return openWebAddressResult;
}

void HeadlessSystem::exitProcess(int code) {
  log_.add("system.exitProcess " + std::to_string(code));
  if (onExit) onExit(code);
  // Flushed after onExit so the callback's output gets out too; quick_exit does not promise to
  // flush.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::quick_exit(code);
}

}  // namespace platform::headless
