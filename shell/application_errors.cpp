/*
 * Tells the player about a failure in a message box, and for a fatal one also asks the window to
 * close. The text is looked up by code, its ending depends on the kind, and the code comes back
 * unchanged so that a caller can report and return it in one statement.
 */
#include "platform/services.h"
#include "platform/system.h"
#include "shell/application.h"

using namespace platform;

namespace {

const char* errorText(Result code) {
  switch (code) {
    case APP_ERR_NO_DIRECT3D:
      return "Could not initialize Direct3D. You may\nwant to check that the latest version of\n"
             "DirectX is correctly installed on your\nsystem.  Also make sure that this program\n"
             "was compiled with header files that match\nthe installed DirectX DLLs.";
    case APP_ERR_NO_COMPATIBLE_DEVICES:
      return "Could not find any compatible Direct3D\ndevices.";
    case APP_ERR_NO_WINDOWABLE_DEVICES:
      return "This game cannot run with\nthe current display settings.\nPlease change your desktop "
             "settings to a\n16- or 32-bit display mode and re-run this\nsample.";
    case APP_ERR_NO_HARDWARE_DEVICE:
      return "No hardware-accelerated Direct3D devices\nwere found.";
    case APP_ERR_HAL_NOT_COMPATIBLE:
      return "This game requires functionality that is\nnot available on your Direct3D hardware\n"
             "accelerator.";
    case APP_ERR_NO_WINDOWED_HAL:
      return "Your Direct3D hardware accelerator cannot\nrender into a window.\n";
    case APP_ERR_NO_DESKTOP_HAL:
      return "Your Direct3D hardware accelerator cannot\nrender into a window with the current\n"
             "desktop display settings.\nPress F2 while the app is running to see a\n"
             "list of available devices and modes.";
    case APP_ERR_NO_HAL_THIS_MODE:
      return "This sample requires functionality that is\nnot available on your Direct3D hardware\n"
             "accelerator with the current desktop display\nsettings.\nPress F2 while the app is "
             "running to see a\nlist of available devices and modes.";
    case APP_ERR_NONZERO_REFCOUNT:
      return "A D3D object has a non-zero reference\ncount (meaning things were not properly\n"
             "cleaned up).";
    case APP_ERR_RESIZE_FAILED:
      return "Could not reset the Direct3D device.";
    case APP_ERR_NO_DISPLAY:
      return "Kelvane needs a graphical display (X11 or Wayland); none was found.";
    case RESULT_OUT_OF_MEMORY:
      return "Not enough memory.";
    case RESULT_OUT_OF_VIDEO_MEMORY:
      return "Not enough video memory.";
    // RESULT_FAIL lands here too, as when create() cannot make its window.
    default:
      return "Generic application error. Enable\ndebug output for detailed information.";
  }
}

}  // namespace

Result Application::showError(Result code, int kind) {
  std::string text = errorText(code);
  // A kind other than the two tested here shows no box and just hands the code back.
  if (kind == ERROR_APP_MUST_EXIT) {
    text += "\n\nThis sample will now exit.";
    // The box has no owner window, so it can also report failures from before the window exists,
    // such as a missing display.
    messageBox(nullptr, text, title, MESSAGE_BOX_ERROR);
    WindowSystem* ws = services().windows;
    // create() can fail before the window is made, and an earlier close may have destroyed it, so
    // both are checked. The program is not ended here; the caller still has to return the failure.
    if (ws && window && ws->isWindow(window)) ws->sendMessage(window, MSG_CLOSE, 0, 0);
  } else if (kind == ERROR_SWITCHED_TO_REFERENCE) {
    text += "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\n"
            "Direct3D feature set, but runs very slowly.";
    // No close is sent: initDevice() goes on to try the reference device once the box returns.
    messageBox(nullptr, text, title, MESSAGE_BOX_WARNING);
  }
  return code;
}
