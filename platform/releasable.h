#pragma once
// Base of the input and audio objects: the game gives each one back with
// `release` once it is done with it, and the object is gone afterwards.

namespace platform {

class Releasable {
 public:
  Releasable() = default;
  Releasable(const Releasable&) = delete;
  Releasable& operator=(const Releasable&) = delete;
  virtual ~Releasable() = default;
  void release() { delete this; }
};

}  // namespace platform
