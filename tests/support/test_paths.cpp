/*
 * Gives tests their data and output locations, set at build time, and scratch folders that live as
 * long as a TempDir object.
 */
#include "tests/support/test_paths.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

fs::path dataDir() { return KELVANE_TEST_DATA_DIR; }

fs::path outputPath(const std::string& name) {
  fs::path p = fs::path(KELVANE_TEST_OUTPUT_DIR) / name;
  fs::create_directories(p.parent_path());
  return p;
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  fs::path base = fs::temp_directory_path();
  for (;;) {
    fs::path candidate = base / ("kelvane-test-" + std::to_string(getpid()) + "-" +
                                 std::to_string(counter++));
    // False means the name is already there, so the next counter value is tried; other errors
    // throw.
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      break;
    }
  }
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  fs::path p = path_ / name;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

void TempDir::copyData() const {
  fs::copy(dataDir(), path_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string readFileBytes(const fs::path& path) {
  // A file that cannot be opened gives an empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testing_support
