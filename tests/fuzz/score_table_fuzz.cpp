// Plain texts through the score table's parse (random bytes would pass a
// record file's CRC once in 2^32), then the saved form parsed again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/score_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ScoreTable table;
  table.loadText(text);
  // A line added whole is taken as it stands (its name may even hold an LF),
  // so it only has to be survived.
  ScoreTable added;
  added.addLine(text);
  added.composeText();

  // Every line the save writes is one the parse keeps.
  std::string saved = table.composeText();
  size_t lines = 0;
  for (char c : saved) lines += c == '\n';
  ScoreTable back;
  back.loadText(saved);
  if (back.entries.size() != lines) std::abort();
  return 0;
}
