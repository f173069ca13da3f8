#pragma once
// Where tests find the stand-in data, write pictures for people to look at,
// and keep scratch folders.

#include <filesystem>
#include <string>

namespace testing_support {

// The generated stand-in data set under the build folder.
std::filesystem::path dataDir();
// A file under the build folder's test-output/, for pictures a person looks at.
std::filesystem::path outputPath(const std::string& name);

// A fresh empty folder, removed with everything in it when the object ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Writes `bytes` to `name` inside the folder (folders made as needed).
  void write(const std::string& name, const std::string& bytes) const;
  // Copies the stand-in data set into the folder, without what the game
  // keeps there itself ("options.dat", "table.dat", "save/").
  void copyData() const;

 private:
  std::filesystem::path path_;
};

std::string readFileBytes(const std::filesystem::path& path);

}  // namespace testing_support
