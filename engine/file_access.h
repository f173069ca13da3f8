#pragma once
// The game's one way of reading a file whole, replacing a file safely and
// telling the player, on standard error, about a file it could not use:
// "Kelvane: <file>: <what is wrong>; <what the game does instead>".

#include <cstdint>
#include <string>

struct FileContents {
  bool read = false;     // `bytes` holds the whole file
  bool missing = false;  // there is nothing at all by that name
  // Why the file was not read, ready for a report: "is missing", "is not a
  // regular file", "cannot be read (Permission denied)", "is larger than ...".
  std::string problem;
  std::string bytes;
};

// Reads a regular file of at most `limit` bytes. Anything else (a folder, a
// device, a pipe, a file that cannot be opened or read, a larger file) is not
// read and says why; nothing here throws.
FileContents readWholeFile(const std::string& path, uintmax_t limit);

// Writes `bytes` to a fresh file beside `path`, flushes it to the disk and
// renames it over `path`, so the old file stays whole until the new one is
// complete. Empty on success, else the reason ("No space left on device").
// Temporary files of earlier writes that never reached the rename (a killed
// game) are removed first.
std::string replaceFile(const std::string& path, const std::string& bytes);

// One line about a file that could not be read or used as its format says.
// Each such line is said once per run, however often the file is read again
// (the name entry reads the score table every frame).
void reportFileProblem(const std::string& file, const std::string& problem, const std::string& instead);
// One line about a write that failed; said every time, since each loses
// something.
void reportWriteFailure(const std::string& file, const std::string& reason, const std::string& lost);
// Lets every read problem be said again (tests start each case afresh).
void forgetReportedFileProblems();
