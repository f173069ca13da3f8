// Raw bytes as a record file on disk, through the reader the game uses; and
// the same bytes as a plain text through a write and a read.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/record_file.h"
#include "records/score_table.h"
#include "tests/fuzz/probe_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_probe::make("record", ".dat");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ScoreTable table;

  fuzz_probe::write(data, size);
  std::string text;
  bool read = table.readFile(fuzz_probe::path(), text);
  std::optional<std::string> decoded = decodeRecord(bytes, table.key);
  if (read != decoded.has_value() || (read && text != *decoded) || (!read && !text.empty())) std::abort();

  // Any text comes back exactly as written.
  if (decodeRecord(encodeRecord(bytes, table.key), table.key) != bytes) std::abort();
  return 0;
}
