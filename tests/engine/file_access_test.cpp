/*
 * Checks reading a whole file under a size limit, replacing a file's content, and the lines that
 * file problems leave on standard error. Exact bytes and exact problem texts are compared, so a
 * changed wording fails here too.
 */
#include "engine/file_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "tests/support/file_faults.h"
#include "tests/support/test_paths.h"

namespace {

using testing_support::reportsOf;
using testing_support::TempDir;
namespace fs = std::filesystem;

TEST(ReadWholeFile, OnlyARegularFileWithinTheLimitIsRead) {
  TempDir dir;
  dir.write("text", "abc");
  dir.write("empty", "");
  dir.write("large", "abcde");
  fs::create_directory(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    bool read, missing;
    std::string bytes, problem;
  } cases[] = {
      {(dir / "text").string(), true, false, "abc", ""},
      {(dir / "empty").string(), true, false, "", ""},
      {(dir / "large").string(), false, false, "", "is larger than 4 bytes"},
      {(dir / "folder").string(), false, false, "", "is a folder, not a file"},
      // A pipe would block the game for good if it were opened for reading.
      {(dir / "pipe").string(), false, false, "", "is not a regular file"},
      {"/dev/zero", false, false, "", "is not a regular file"},
      {(dir / "none").string(), false, true, "", "is missing"},
      {(dir / "text/below").string(), false, true, "", "is missing"},
      {"", false, true, "", "is missing"},
  };
  for (const Case& c : cases) {
    // The limit of 4 lets the 3 bytes of "abc" through and refuses the 5 of "abcde". An empty file
    // still counts as read, which tells it apart from a failure that also gives no bytes.
    const FileContents file = readWholeFile(c.path, 4);
    EXPECT_EQ(file.read, c.read) << c.path;
    EXPECT_EQ(file.missing, c.missing) << c.path;
    EXPECT_EQ(file.bytes, c.bytes) << c.path;
    EXPECT_EQ(file.problem, c.problem) << c.path;
  }
}

TEST(ReplaceFile, WritesWholeOrLeavesTheOldFile) {
  TempDir dir;
  const std::string path = (dir / "record").string();
  EXPECT_EQ(replaceFile(path, "first"), "");
  EXPECT_EQ(replaceFile(path, "second"), "");
  EXPECT_EQ(testing_support::readFileBytes(path), "second");
  {
    // The 5 bytes of "third" go past a limit of 3, so this write fails after it has begun. The
    // block ends the limit before the checks below.
    testing_support::FileSizeLimit fullDisk(3);
    EXPECT_EQ(replaceFile(path, "third"), "File too large");
  }
  EXPECT_EQ(testing_support::readFileBytes(path), "second");
  // A parent folder that does not exist is an error; it is not created on the way.
  EXPECT_EQ(replaceFile((dir / "no/record").string(), "x"), "No such file or directory");
  // Only the file itself is left: no temporary of a write, good or failed.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

TEST(FileReports, AReadProblemIsSaidOnceAndEveryFailedWriteEachTime) {
  const std::string said = reportsOf([] {
    for (int frame = 0; frame < 3; ++frame) reportFileProblem("table.dat", "is damaged", "it reads as empty");
    // Same file, other problem: a new line is due, so a repeat is judged by more than the path.
    reportFileProblem("table.dat", "is a folder, not a file", "it reads as empty");
    for (int save = 0; save < 2; ++save) reportWriteFailure("table.dat", "No space left on device", "it is lost");
  });
  EXPECT_EQ(said,
            "Kelvane: table.dat: is damaged; it reads as empty\n"
            "Kelvane: table.dat: is a folder, not a file; it reads as empty\n"
            "Kelvane: table.dat: cannot be written (No space left on device); it is lost\n"
            "Kelvane: table.dat: cannot be written (No space left on device); it is lost\n");
}

}  // namespace
