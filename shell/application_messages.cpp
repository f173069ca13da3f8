/*
 * Translates window messages into changes of the shell's state. windowProc passes messages to the
 * active application, whose handler updates the flags, timer and saved rectangles that the message
 * loop and the device code read. Cases that break go on to the default procedure; those that
 * return keep it from acting.
 */
#include "platform/services.h"
#include "shell/application.h"
#include "shell/control_timer.h"

using namespace platform;

intptr_t windowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (activeApplication) return activeApplication->handleMessage(window, message, wParam, lParam);
  WindowSystem* ws = services().windows;
  return ws ? ws->defaultWindowProc(window, message, wParam, lParam) : 0;
}

intptr_t Application::handleMessage(WindowHandle handle, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam) {
  WindowSystem* ws = services().windows;
  switch (message) {
    case MSG_SIZE:
      // A minimized window runs no frames, since run needs active to be set.
      active = !(wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE);
      break;
    case MSG_PAINT:
      // With ready at 0 no frame will repaint the window, so the back buffer is presented from
      // here.
      if (device && !ready && windowed) device->present();
      break;
    case MSG_CLOSE:
      cleanup();
      ws->destroyWindow(handle);
      ws->postQuitMessage(0);
      return 0;
    case MSG_SET_CURSOR:
      if (active && ready && !windowed) {
        ws->showCursor(false);
        return 1;
      }
      break;
    case MSG_GET_MIN_MAX_INFO:
      if (auto* info = reinterpret_cast<MinMaxInfo*>(lParam)) {
        info->minTrackWidth = 100;
        info->minTrackHeight = 100;
      }
      break;
    case MSG_SYS_COMMAND:
      if (!windowed) {
        switch (wParam) {
          case SC_MOVE:
          case SC_SIZE:
          case SC_MAXIMIZE:
          case SC_KEYMENU:
          case SC_MONITORPOWER:
            return 1;
        }
      }
      break;
    case MSG_HIT_TEST:
      if (!windowed) return HIT_CLIENT;
      break;
    case MSG_MOUSE_MOVE:
      if (active && ready && device) device->setCursorPosition(lowWord(lParam), highWord(lParam), 0);
      break;
    case MSG_ENTER_MENU_LOOP:
      setPaused(true);
      break;
    case MSG_EXIT_MENU_LOOP:
      setPaused(false);
      break;
    case MSG_POWER_BROADCAST:
      if (wParam == POWER_QUERY_SUSPEND || wParam == POWER_RESUME_SUSPEND) return 1;
      break;
    case MSG_ENTER_SIZE_MOVE:
      // A stopped timer makes elapsed 0, so runFrame draws nothing while the user drags the
      // window.
      controlTimer(TIMER_STOP);
      break;
    case MSG_EXIT_SIZE_MOVE:
      controlTimer(TIMER_START);
      if (active && windowed && device) {
        // A plain move only saves the new position; going from 400 x 300 to 500 x 300 also resizes
        // the back buffer and resets the device.
        const Rect oldClient = clientRect;
        windowRect = ws->getWindowRect(handle);
        clientRect = ws->getClientRect(handle);
        if (oldClient.width() != clientRect.width() || oldClient.height() != clientRect.height()) {
          ready = 0;
          presentParams.backBufferWidth = static_cast<uint32_t>(clientRect.width());
          presentParams.backBufferHeight = static_cast<uint32_t>(clientRect.height());
          if (failed(resetDevice())) {
            showError(APP_ERR_RESIZE_FAILED, ERROR_APP_MUST_EXIT);
            // showError has sent MSG_CLOSE, so the window may be gone and the default procedure is
            // skipped.
            return 0;
          }
          ready = 1;
        }
      }
      break;
  }
  return ws->defaultWindowProc(handle, message, wParam, lParam);
}
