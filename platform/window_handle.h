#pragma once
// A window as the rest of the platform layer sees it. Each backend derives its
// own window from this and recovers it with a static_cast inside the backend.

namespace platform {

class Window {
 public:
  virtual ~Window() = default;
};

using WindowHandle = Window*;

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

}  // namespace platform
