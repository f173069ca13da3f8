#include "engine/file_access.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string errnoText(int error) { return std::strerror(error); }

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The mode a newly created file gets, as plain fopen would give it (mkstemp
// makes its files private).
mode_t newFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::filesystem::path folderOf(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// mkstemp's six characters. A suffix of lowercase letters only is a word a
// person chose ("table.dat.backup"), which mkstemp seldom draws: it stays.
bool isTemporarySuffix(const std::string& suffix) {
  if (suffix.size() != 6) return false;
  bool onlyLowercase = true;
  for (char c : suffix) {
    const bool lower = c >= 'a' && c <= 'z';
    if (!lower && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) return false;
    onlyLowercase = onlyLowercase && lower;
  }
  return !onlyLowercase;
}

// Temporary files of this name that a killed game left between creating and
// renaming them. Only old ones go: a young one may be another running game's
// write in progress.
void removeStaleTemporaries(const std::string& path) {
  constexpr auto STALE_AFTER = std::chrono::minutes(1);
  const std::string prefix = std::filesystem::path(path).filename().string() + ".";
  const auto now = std::filesystem::file_time_type::clock::now();
  std::error_code error;
  std::filesystem::directory_iterator it(folderOf(path), error), end;
  for (; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (!isTemporarySuffix(name.substr(prefix.size()))) continue;
    std::error_code fileError;
    if (!it->is_regular_file(fileError) || it->is_symlink(fileError)) continue;
    const auto written = std::filesystem::last_write_time(it->path(), fileError);
    if (fileError || now - written < STALE_AFTER) continue;
    std::filesystem::remove(it->path(), fileError);
  }
}

// After a rename the folder holds the new name only once it reaches the disk.
void syncFolder(const std::string& path) {
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::mutex reportLock;
std::set<std::string> reportedProblems;

void sayLine(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

std::string reportLine(const std::string& file, const std::string& what, const std::string& then) {
  return "Kelvane: " + file + ": " + what + "; " + then;
}

}  // namespace

FileContents readWholeFile(const std::string& path, uintmax_t limit) {
  FileContents result;
  // Not blocking, so a pipe by that name cannot stall the game on opening.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    result.missing = errno == ENOENT || errno == ENOTDIR;
    result.problem = result.missing ? "is missing" : "cannot be opened (" + errnoText(errno) + ")";
    return result;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    result.problem = "cannot be read (" + errnoText(errno) + ")";
  } else if (S_ISDIR(status.st_mode)) {
    result.problem = "is a folder, not a file";
  } else if (!S_ISREG(status.st_mode)) {
    result.problem = "is not a regular file";
  } else if (static_cast<uintmax_t>(status.st_size) > limit) {
    result.problem = "is larger than " + std::to_string(limit) + " bytes";
  } else {
    // One byte more than the file's size is asked for, up to one past the
    // limit, so a file that grows while it is read still shows itself.
    const uintmax_t ceiling = limit + 1;
    uintmax_t room = std::min(static_cast<uintmax_t>(status.st_size) + 1, ceiling);
    result.bytes.resize(static_cast<size_t>(room));
    size_t done = 0;
    for (;;) {
      ssize_t n = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.problem = "cannot be read (" + errnoText(errno) + ")";
        break;
      }
      done += static_cast<size_t>(n);
      if (n == 0 || done == ceiling) break;
      if (done == result.bytes.size()) {
        room = std::min(room * 2, ceiling);
        result.bytes.resize(static_cast<size_t>(room));
      }
    }
    if (result.problem.empty() && done > limit) result.problem = "is larger than " + std::to_string(limit) + " bytes";
    result.read = result.problem.empty();
    result.bytes.resize(result.read ? done : 0);
  }
  ::close(fd);
  return result;
}

std::string replaceFile(const std::string& path, const std::string& bytes) {
  removeStaleTemporaries(path);
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return errnoText(errno);
  int error = 0;
  // Flushed before the rename: otherwise a power cut can leave the new name
  // on an empty file.
  if (::fchmod(fd, newFileMode()) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0) error = errno ? errno : EIO;
  if (::close(fd) != 0 && error == 0) error = errno ? errno : EIO;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno ? errno : EIO;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return errnoText(error);
  }
  syncFolder(path);
  return "";
}

void reportFileProblem(const std::string& file, const std::string& problem, const std::string& instead) {
  const std::string line = reportLine(file, problem, instead);
  std::lock_guard<std::mutex> hold(reportLock);
  if (reportedProblems.insert(line).second) sayLine(line);
}

void reportWriteFailure(const std::string& file, const std::string& reason, const std::string& lost) {
  const std::string line = reportLine(file, "cannot be written (" + reason + ")", lost);
  std::lock_guard<std::mutex> hold(reportLock);
  sayLine(line);
}

void forgetReportedFileProblems() {
  std::lock_guard<std::mutex> hold(reportLock);
  reportedProblems.clear();
}
