#pragma once
// Files that fail the way a player's disk can: a write that runs out of room,
// and what the game says about it on standard error.

#include <string>

#include <sys/resource.h>

#include "engine/file_access.h"

namespace testing_support {

// While it lives, no file of this process may grow past `bytes`: a longer
// write fails with EFBIG, as on a full disk, instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

// Standard error caught in a pipe, which a file size limit does not cut (a
// few lines: a pipe holds 64 KB).
class StderrCatcher {
 public:
  StderrCatcher();
  ~StderrCatcher();
  StderrCatcher(const StderrCatcher&) = delete;
  StderrCatcher& operator=(const StderrCatcher&) = delete;
  // Everything written since the catcher was made; standard error is back.
  std::string take();

 private:
  int saved_ = -1;
  int pipe_ = -1;
};

// Runs `action` with every file problem sayable again and returns what it
// wrote on standard error.
template <typename Action>
std::string reportsOf(Action action) {
  forgetReportedFileProblems();
  StderrCatcher catcher;
  action();
  return catcher.take();
}

}  // namespace testing_support
