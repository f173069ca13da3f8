/*
 * Gives the game a Windows-style window system on top of SDL: registered classes, styles, a
 * message queue and window procedures. SDL events are pumped when the queue runs dry, translated
 * into messages for the window they name, and reach its procedure when the caller dispatches them.
 * The same pumping feeds the event watches behind the mouse and the key log. Destroyed windows
 * stay in the list, marked, so that old handles and messages still queued for them are recognised
 * and ignored. Focus changes also go straight to the window's callback, ahead of the queued
 * message.
 */
#include "platform/sdl/sdl_windows.h"

#include <cstdio>
#include <cstdlib>

#include "platform/sdl/sdl_keys.h"

namespace platform::sdl {

namespace {

// The program's icon, drawn here rather than loaded: a ship's arrowhead
// pointing up, with a hot engine glow at its tail.
SDL_Surface* makeIcon() {
  // The caller owns the surface and frees it.
  constexpr int size = 32;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return nullptr;
  auto* pixels = static_cast<Uint32*>(icon->pixels);
  // SDL gives the pitch in bytes; the pixels are indexed as 4-byte values, and a row may be longer
  // than its visible width.
  const int pitch = icon->pitch / 4;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Row 2 gives 28 / 32 = 0, a tip one pixel wide; row 16 gives 7, so the hull spans x 9 to
      // 23.
      const int halfWidth = (y * 14) / size;  // widens toward the tail
      const bool hull = y >= 2 && y < 26 && std::abs(x - 16) <= halfWidth;
      // The notch cuts the hull's tail into two fins. In row 25 it takes 5 pixels each side of the
      // centre out of a half width of 10, leaving those 6 to 10 away.
      const bool notch = y >= 20 && std::abs(x - 16) <= (y - 20);
      const bool glow = y >= 26 && y < 31 && std::abs(x - 16) <= 3;
      Uint8 r = 0, g = 0, b = 0, a = 0;
      if (hull && !notch) r = 90, g = 200, b = 255, a = 255;
      else if (glow) r = 255, g = 160, b = 40, a = 255;
      pixels[y * pitch + x] = SDL_MapRGBA(icon->format, r, g, b, a);
    }
  }
  return icon;
}

}  // namespace

bool drawsOffScreen(const char* videoDriver) {
  if (!videoDriver) return false;
  for (const char* name : {"offscreen", "dummy", "evdev"})
    if (SDL_strcmp(videoDriver, name) == 0) return true;
  return false;
}

bool videoDriverAsked() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the hint or SDL_VIDEODRIVER
  return asked && *asked;
}

SdlWindows::SdlWindows() {
  videoReady_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!videoReady_) std::fprintf(stderr, "Kelvane: no video: %s\n", SDL_GetError());
  // An off-screen driver counts as no display only when SDL settled on it by itself. Asked for by
  // name, as for a run without a screen, it counts as a display.
  hasDisplay_ = videoReady_ && !(drawsOffScreen(SDL_GetCurrentVideoDriver()) && !videoDriverAsked());
}

SdlWindows::~SdlWindows() {
  // Windows go before the video subsystem that owns them. Those closed by destroyWindow are
  // skipped, as their SDL window is already gone.
  for (auto& w : windows_)
    if (!w->destroyed && w->sdl) SDL_DestroyWindow(w->sdl);
  if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindows::registerClass(const WindowClass& windowClass) {
  if (windowClass.name.empty() || !windowClass.procedure) return false;
  // Registering a name again replaces its entry; createWindow looks the class up only while making
  // a window.
  classes_[windowClass.name] = windowClass;
  return true;
}

// SDL sizes windows by their client area and leaves the frame to the window
// manager, so the window rectangle is the client rectangle.
Rect SdlWindows::adjustWindowRect(const Rect& client, uint32_t) { return client; }

// The handle is only compared, never followed, so null, stale or foreign handles simply give
// nullptr. The methods taking a handle rely on this as their validity check.
SdlAppWindow* SdlWindows::find(WindowHandle window) {
  for (auto& w : windows_)
    if (w.get() == window && !w->destroyed) return w.get();
  return nullptr;
}

// An id SDL no longer knows gives a null SDL window, which matches nothing because live windows
// have a non-null one.
SdlAppWindow* SdlWindows::find(Uint32 sdlWindowId) {
  SDL_Window* sdlWindow = SDL_GetWindowFromID(sdlWindowId);
  for (auto& w : windows_)
    if (!w->destroyed && w->sdl == sdlWindow) return w.get();
  return nullptr;
}

// The oldest window still alive, as windows are listed in order of creation.
SdlAppWindow* SdlWindows::mainWindow() {
  for (auto& w : windows_)
    if (!w->destroyed) return w.get();
  return nullptr;
}

WindowHandle SdlWindows::createWindow(const std::string& className, const std::string& title,
                                      uint32_t style, int x, int y, int width, int height) {
  auto found = classes_.find(className);
  if (!videoReady_ || found == classes_.end()) return nullptr;
  Uint32 flags = SDL_WINDOW_OPENGL | ((style & STYLE_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  if (style & STYLE_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
  const int px = x == DEFAULT_POSITION ? int(SDL_WINDOWPOS_UNDEFINED) : x;
  const int py = y == DEFAULT_POSITION ? int(SDL_WINDOWPOS_UNDEFINED) : y;
  // The window only ever receives the finished picture, drawn without a depth
  // test: a depth buffer of its size would be held (and touched) for nothing.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // SDL reads these attributes when it creates an OpenGL window, so they must be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_Window* sdlWindow = SDL_CreateWindow(title.c_str(), px, py, width, height, flags);
  if (!sdlWindow) {
    std::fprintf(stderr, "Kelvane: could not create the window: %s\n", SDL_GetError());
    return nullptr;
  }
  auto w = std::make_unique<SdlAppWindow>();
  w->sdl = sdlWindow;
  w->procedure = found->second.procedure;
  w->style = style;
  if (SDL_Surface* icon = makeIcon()) {
    SDL_SetWindowIcon(sdlWindow, icon);
    SDL_FreeSurface(icon);
  }
  // The window joins the list before its procedure is first called; otherwise any call the
  // procedure made with its handle would find nothing.
  windows_.push_back(std::move(w));
  SdlAppWindow* made = windows_.back().get();
  // The window procedure says how small the window may get.
  MinMaxInfo limits;
  // Called directly, not queued, because limits lives on this stack and the answer is needed at
  // once. The procedure must not keep the pointer.
  made->procedure(made, MSG_GET_MIN_MAX_INFO, 0, reinterpret_cast<intptr_t>(&limits));
  if (limits.minTrackWidth > 0 && limits.minTrackHeight > 0)
    SDL_SetWindowMinimumSize(sdlWindow, limits.minTrackWidth, limits.minTrackHeight);
  // A window without a caption is a full-screen one: setStyle spreads it over the desktop,
  // overriding the position and size given above.
  if (!(style & STYLE_CAPTION)) setStyle(made, style);
  return made;
}

void SdlWindows::destroyWindow(WindowHandle window) {
  SdlAppWindow* w = find(window);
  if (!w) return;
  // The entry itself is kept, so its address cannot be reused by a later window and an old handle
  // can never match a new one.
  w->destroyed = true;
  SDL_DestroyWindow(w->sdl);
  w->sdl = nullptr;
}

bool SdlWindows::isWindow(WindowHandle window) { return find(window) != nullptr; }

uint32_t SdlWindows::getStyle(WindowHandle window) {
  SdlAppWindow* w = find(window);
  return w ? w->style : 0;
}

void SdlWindows::setStyle(WindowHandle window, uint32_t style) {
  SdlAppWindow* w = find(window);
  if (!w) return;
  w->style = style;
  // Going back to a framed window restores border and resizing only; its size and place are left
  // for setWindowPosition.
  if (style & STYLE_CAPTION) {
    SDL_SetWindowBordered(w->sdl, SDL_TRUE);
    SDL_SetWindowResizable(w->sdl, (style & STYLE_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
    return;
  }
  // Full screen is a borderless window over the whole desktop. We place and
  // size it ourselves: without a window manager (as under a virtual X
  // server) SDL's desktop full-screen flag reports success and leaves the
  // window as it was.
  SDL_Rect desktop{0, 0, 0, 0};
  int display = SDL_GetWindowDisplayIndex(w->sdl);
  // The bounds are those of the display the window is on: with a second screen starting at x =
  // 1920, the window goes to 1920, not 0. If that display cannot be told, the first display's size
  // at the origin stands in.
  if (display < 0 || SDL_GetDisplayBounds(display, &desktop) != 0) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) desktop = {0, 0, mode.w, mode.h};
  }
  SDL_SetWindowResizable(w->sdl, SDL_FALSE);
  SDL_SetWindowBordered(w->sdl, SDL_FALSE);
  // With no desktop size from either query the window keeps its own, rather than shrinking to
  // nothing.
  if (desktop.w > 0 && desktop.h > 0) {
    SDL_SetWindowPosition(w->sdl, desktop.x, desktop.y);
    SDL_SetWindowSize(w->sdl, desktop.w, desktop.h);
  }
  SDL_ShowWindow(w->sdl);
  SDL_RaiseWindow(w->sdl);
}

Rect SdlWindows::getWindowRect(WindowHandle window) {
  SdlAppWindow* w = find(window);
  if (!w) return {};
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(w->sdl, &x, &y);
  SDL_GetWindowSize(w->sdl, &width, &height);
  // Right and bottom lie just outside: a window at (100, 50) of 800 by 600 gives {100, 50, 900,
  // 650}.
  return {x, y, x + width, y + height};
}

Rect SdlWindows::getClientRect(WindowHandle window) {
  SdlAppWindow* w = find(window);
  if (!w) return {};
  int width = 0, height = 0;
  SDL_GetWindowSize(w->sdl, &width, &height);
  return {0, 0, width, height};
}

// Also shows the window if it was hidden.
void SdlWindows::setWindowPosition(WindowHandle window, const Rect& rect) {
  SdlAppWindow* w = find(window);
  if (!w) return;
  SDL_SetWindowPosition(w->sdl, rect.left, rect.top);
  SDL_SetWindowSize(w->sdl, rect.width(), rect.height());
  SDL_ShowWindow(w->sdl);
}

// Drops the message when there is no window, so callers can pass a lookup's result unchecked.
// postMessage, by contrast, queues any handle and leaves the check to dispatchMessage.
void SdlWindows::post(SdlAppWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (window) queue_.push_back({window, message, wParam, lParam});
}

void SdlWindows::translateWindowEvent(SdlAppWindow* w, const SDL_WindowEvent& event) {
  const bool minimised = (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_MINIMIZED) != 0;
  int width = 0, height = 0;
  SDL_GetWindowSize(w->sdl, &width, &height);
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      post(w, MSG_CLOSE);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      // The callback runs now, during the pump, so the graphics device knows of the loss before
      // the procedure gets the message.
      if (w->onFocusChange) w->onFocusChange(true);
      post(w, MSG_SIZE, SIZE_MINIMIZED, packLowHigh(width, height));
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    // Maximising is reported as SIZE_RESTORED too; the message carries the new size.
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (w->onFocusChange) w->onFocusChange(false);
      post(w, MSG_SIZE, SIZE_RESTORED, packLowHigh(width, height));
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      w->focusReported = true;
      if (w->onFocusChange) w->onFocusChange(false);
      // The low half says active or inactive, and bit 16 is set when the window is minimised.
      post(w, MSG_ACTIVATE, ACTIVATE_ACTIVE | (minimised ? 1u << 16 : 0u));
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      w->focusReported = true;
      if (w->onFocusChange) w->onFocusChange(true);
      post(w, MSG_ACTIVATE, ACTIVATE_INACTIVE | (minimised ? 1u << 16 : 0u));
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      post(w, MSG_PAINT);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Each size change is presented as a complete, finished drag, so a procedure that waits for
      // the end of sizing acts on it. The size comes from the event rather than the query above.
      post(w, MSG_ENTER_SIZE_MOVE);
      post(w, MSG_EXIT_SIZE_MOVE, 0, packLowHigh(event.data1, event.data2));
      break;
    default:
      break;
  }
}

void SdlWindows::translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:  // the window manager's close, or SIGTERM / SIGINT
      post(mainWindow(), MSG_CLOSE);
      break;
    case SDL_WINDOWEVENT:
      if (SdlAppWindow* w = find(event.window.windowID)) translateWindowEvent(w, event.window);
      break;
    case SDL_MOUSEMOTION:
      if (SdlAppWindow* w = find(event.motion.windowID)) {
        // The cursor message goes first, so the procedure can choose the cursor before it handles
        // the move.
        post(w, MSG_SET_CURSOR, 0, HIT_CLIENT);
        post(w, MSG_MOUSE_MOVE, 0, packLowHigh(event.motion.x, event.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // The right button asks for a context menu, in screen coordinates.
      if (event.button.button == SDL_BUTTON_RIGHT)
        if (SdlAppWindow* w = find(event.button.windowID)) {
          int x = 0, y = 0;
          SDL_GetWindowPosition(w->sdl, &x, &y);
          // SDL gives the click relative to the window: with the window at (100, 50), a click at
          // (20, 30) becomes (120, 80).
          post(w, MSG_CONTEXT_MENU, 0, packLowHigh(x + event.button.x, y + event.button.y));
        }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is passed on as further MSG_KEY_DOWN messages, unlike in KeyPressLog, which
      // skips it.
      if (SdlAppWindow* w = find(event.key.windowID))
        if (int vk = virtualKeyOf(event.key.keysym))
          post(w, event.type == SDL_KEYDOWN ? MSG_KEY_DOWN : MSG_KEY_UP, static_cast<uintptr_t>(vk));
      break;
    case SDL_TEXTINPUT:
      if (SdlAppWindow* w = find(event.text.windowID))
        for (const char* c = event.text.text; *c; ++c)
          if (static_cast<unsigned char>(*c) < 0x80) post(w, MSG_CHAR, static_cast<uintptr_t>(*c));
      break;
    default:
      break;
  }
}

void SdlWindows::pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) translate(event);
}

bool SdlWindows::peekMessage(Message* message, bool remove) {
  // SDL is polled only once the queue is empty, so messages already waiting are all taken before
  // newer events are translated.
  if (queue_.empty()) pump();
  if (queue_.empty()) return false;
  *message = queue_.front();
  // Without remove the message stays in front and the next call returns it again.
  if (remove) queue_.pop_front();
  return true;
}

bool SdlWindows::getMessage(Message* message) {
  if (queue_.empty()) pump();
  // An event may translate to no message at all, such as a key without a code, so the wait repeats
  // until something is queued.
  while (queue_.empty()) {
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) {
      // Nothing left to wait on: leave as if the program were told to quit.
      *message = {nullptr, MSG_QUIT, 0, 0};
      return false;
    }
    translate(event);
  }
  *message = queue_.front();
  queue_.pop_front();
  // False ends the caller's message loop; the quit message is still filled in, with the exit code
  // in wParam.
  return message->message != MSG_QUIT;
}

intptr_t SdlWindows::dispatchMessage(const Message& message) {
  // Messages for a window destroyed after they were queued end here with 0, as does MSG_QUIT,
  // which has no window.
  SdlAppWindow* w = find(message.window);
  if (!w || !w->procedure) return 0;
  return w->procedure(w, message.message, message.wParam, message.lParam);
}

// Skips the queue: the procedure runs before this returns, ahead of messages already waiting.
intptr_t SdlWindows::sendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return dispatchMessage({window, message, wParam, lParam});
}

void SdlWindows::postMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  queue_.push_back({window, message, wParam, lParam});
}

void SdlWindows::postQuitMessage(int exitCode) {
  // Quit takes its place at the back, so messages queued earlier are still delivered first.
  queue_.push_back({nullptr, MSG_QUIT, static_cast<uintptr_t>(exitCode), 0});
}

intptr_t SdlWindows::defaultWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t) {
  if (message == MSG_HIT_TEST) return HIT_CLIENT;
  // Sent rather than posted, so the window's own procedure is entered again with MSG_CLOSE and its
  // answer becomes this result.
  if (message == MSG_SYS_COMMAND && wParam == SC_CLOSE) return sendMessage(window, MSG_CLOSE, 0, 0);
  return 0;
}

// This sets the state outright and keeps no count: one show undoes any number of hides.
void SdlWindows::showCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace platform::sdl
