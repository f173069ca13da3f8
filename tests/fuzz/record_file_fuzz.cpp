// Raw bytes as a record file on disk, through the reader the game uses; and
// the same bytes as a plain text through a write and a read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "records/record_file.h"
#include "records/score_table.h"

namespace {
std::string probePath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* folder = std::getenv("TMPDIR");
  probePath = std::string(folder ? folder : "/tmp") + "/kelvane-fuzz-record-" + std::to_string(getpid()) + ".dat";
  std::atexit([] { unlink(probePath.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ScoreTable table;

  std::FILE* file = std::fopen(probePath.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  std::string text;
  bool read = table.readFile(probePath, text);
  std::optional<std::string> decoded = decodeRecord(bytes, table.key);
  if (read != decoded.has_value() || (read && text != *decoded) || (!read && !text.empty())) std::abort();

  // Any text comes back exactly as written.
  if (decodeRecord(encodeRecord(bytes, table.key), table.key) != bytes) std::abort();
  return 0;
}
