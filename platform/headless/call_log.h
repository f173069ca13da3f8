#pragma once
// One ordered log of platform calls, shared by every headless service and by
// a test's own hooks, so a test can assert the order in which things happened.

#include <string>
#include <vector>

namespace platform::headless {

class CallLog {
 public:
  void add(std::string entry) {
    if (keeping) entries_.push_back(std::move(entry));
  }
  const std::vector<std::string>& entries() const { return entries_; }
  void clear() { entries_.clear(); }
  // Entries that start with `prefix`, in order.
  std::vector<std::string> matching(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }

 private:
  std::vector<std::string> entries_;

 public:
  // Cleared by benchmarks, which want the game's work and not the log's; the
  // sound calls made every frame then make no line at all.
  bool keeping = true;
};

}  // namespace platform::headless
