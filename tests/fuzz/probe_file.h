#pragma once
// A file of the fuzz target's own under TMPDIR (or /tmp), for readers that
// take a path: each input is written to it, and it goes when the target ends.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace fuzz_probe {

inline std::string& path() {
  static std::string made;
  return made;
}

// Names the file "kelvane-fuzz-<name>-<process id><extension>"; for LLVMFuzzerInitialize.
inline void make(const std::string& name, const std::string& extension) {
  const char* folder = std::getenv("TMPDIR");
  path() = std::string(folder ? folder : "/tmp") + "/kelvane-fuzz-" + name + "-" + std::to_string(getpid()) + extension;
  std::atexit([] { unlink(path().c_str()); });
}

// The file holds exactly `data` after this, or the target stops.
inline void write(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(path().c_str(), "wb");
  if (file == nullptr) std::abort();
  if (std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

}  // namespace fuzz_probe
