#include "tests/support/test_paths.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace testing_support {

namespace fs = std::filesystem;

fs::path dataDir() { return KELVANE_TEST_DATA_DIR; }

fs::path outputPath(const std::string& name) {
  fs::path p = fs::path(KELVANE_TEST_OUTPUT_DIR) / name;
  fs::create_directories(p.parent_path());
  return p;
}

namespace {

// The folders alive now and the process that made each. A test that ends its
// process with exit or quick_exit (a death test's child, the headless
// exitProcess) never runs the destructors, so the process's end removes the
// folders it made itself; a forked child leaves its parent's alone.
struct LiveFolder {
  fs::path path;
  pid_t owner;
};
std::mutex liveFoldersLock;
std::vector<LiveFolder>& liveFolders() {
  static auto* folders = new std::vector<LiveFolder>;  // outlives every exit handler
  return *folders;
}

void removeFoldersMadeHere() {
  std::lock_guard<std::mutex> hold(liveFoldersLock);
  const pid_t self = getpid();
  std::error_code ec;
  for (const LiveFolder& folder : liveFolders())
    if (folder.owner == self) fs::remove_all(folder.path, ec);
}

void remember(const fs::path& path) {
  static std::once_flag handlers;
  std::call_once(handlers, [] {
    std::atexit(removeFoldersMadeHere);
    std::at_quick_exit(removeFoldersMadeHere);
  });
  std::lock_guard<std::mutex> hold(liveFoldersLock);
  liveFolders().push_back({path, getpid()});
}

void forget(const fs::path& path) {
  std::lock_guard<std::mutex> hold(liveFoldersLock);
  std::erase_if(liveFolders(), [&](const LiveFolder& folder) { return folder.path == path; });
}

}  // namespace

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  fs::path base = fs::temp_directory_path();
  for (;;) {
    fs::path candidate = base / ("kelvane-test-" + std::to_string(getpid()) + "-" +
                                 std::to_string(counter++));
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      break;
    }
  }
  remember(path_);
}

TempDir::~TempDir() {
  forget(path_);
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
  // The game played in the data folder leaves its own files there: a test
  // starts from the stand-in set alone.
  for (const fs::directory_entry& entry : fs::directory_iterator(dataDir())) {
    const std::string name = entry.path().filename().string();
    if (name == "options.dat" || name == "table.dat" || name == "save") continue;
    fs::copy(entry.path(), path_ / name, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
}

std::string readFileBytes(const fs::path& path) {
  // A file that cannot be opened gives an empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testing_support
