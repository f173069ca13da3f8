// Writes the seed corpora of the fuzz targets: kelvane_fuzz_seeds <folder>
// makes <folder>/<target>/ with a few record files and plain texts.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "records/record_file.h"
#include "records/record_key.h"
#include "records/saved_game.h"

namespace fs = std::filesystem;

namespace {

bool writeSeed(const fs::path& folder, int number, const std::string& bytes) {
  fs::create_directories(folder);
  std::FILE* file = std::fopen((folder / ("seed" + std::to_string(number))).c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  const std::vector<std::string> tables = {
      "",
      "2000-Feb-21\tace\t1\t12345\n",
      "2000-Feb-21\tace\t1\t900\n2000-Feb-21\tbob\t1\t-5\r\nbad\tline\n2000-Feb-21\tcy\t1\t77",
  };
  const std::vector<std::string> records = {
      "2\t80\t3\t950\t4\t3\t10\t5\t0\t",
      "5\t100\t1\t2147483647\t9\t3\t0\t0\t0\t",
      "1\t35\t0\t0\t1\t3\t20\t0\t0",
  };
  bool ok = true;
  int number = 0;
  for (const std::string& text : tables) {
    ok = writeSeed(root / "score_table_fuzz", number, text) && ok;
    ok = writeSeed(root / "record_file_fuzz", number++, encodeRecord(text, recordKey())) && ok;
  }
  for (const std::string& text : records) {
    ok = writeSeed(root / "saved_game_fuzz", number, text) && ok;
    ok = writeSeed(root / "record_file_fuzz", number++, encodeRecord(text, recordKey())) && ok;
  }
  if (!ok) std::fprintf(stderr, "could not write the seeds under %s\n", root.c_str());
  return ok ? 0 : 1;
}
