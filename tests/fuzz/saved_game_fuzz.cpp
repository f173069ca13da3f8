// Plain texts through the episode record's parse; a record that parses
// writes back to a text that parses to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/saved_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<SavedGame> record = parseSavedGame(text);
  if (!record) return 0;
  if (record->rocketAmmo.size() != static_cast<size_t>(SAVED_ROCKET_KINDS)) std::abort();
  std::string written = record->composeText();
  std::optional<SavedGame> again = parseSavedGame(written);
  if (!again || again->composeText() != written) std::abort();
  return 0;
}
