#include "tests/support/file_faults.h"

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace testing_support {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &previous_);
  rlimit limit = previous_;
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &previous_);
  std::signal(SIGXFSZ, previousHandler_);
}

StderrCatcher::StderrCatcher() {
  int ends[2];
  std::fflush(stderr);
  if (pipe(ends) != 0) return;
  saved_ = dup(2);
  dup2(ends[1], 2);
  close(ends[1]);
  pipe_ = ends[0];
}

StderrCatcher::~StderrCatcher() { take(); }

std::string StderrCatcher::take() {
  if (pipe_ < 0) return "";
  std::fflush(stderr);
  dup2(saved_, 2);
  close(saved_);
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = read(pipe_, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(n));
  close(pipe_);
  pipe_ = -1;
  return text;
}

}  // namespace testing_support
