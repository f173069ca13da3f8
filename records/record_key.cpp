/*
 * Settles which key the record files use: the environment's value if it parses, otherwise the one
 * compiled in. recordKey drives the choice and reports a refused value on stderr.
 */
#include "records/record_key.h"

#include <cstdio>
#include <cstdlib>

#ifndef KELVANE_RECORD_KEY
#error "KELVANE_RECORD_KEY is set by the build"
#endif

namespace {
constexpr const char* ENVIRONMENT_VARIABLE = "KELVANE_RECORD_KEY";
}

std::optional<CipherKey> parseRecordKey(std::string_view letters) {
  if (letters.size() != 7) return std::nullopt;
  CipherKey key{};
  for (size_t i = 0; i < letters.size(); ++i) {
    char c = letters[i];
    // The plain range test keeps the accepted letters independent of the locale.
    if (c < 'a' || c > 'z') return std::nullopt;
    key[i] = static_cast<uint8_t>(c);
  }
  key[7] = 0;
  return key;
}

const CipherKey& builtInRecordKey() {
  // The build checks the letters, so this cannot fail.
  static const CipherKey key = *parseRecordKey(KELVANE_RECORD_KEY);
  return key;
}

CipherKey chooseRecordKey(const char* environmentValue, std::string* refusal) {
  // Only an unset variable passes silently; one set to an empty text fails the length check and is
  // refused with a message.
  if (environmentValue == nullptr) return builtInRecordKey();
  if (std::optional<CipherKey> key = parseRecordKey(environmentValue)) return *key;
  if (refusal != nullptr)
    *refusal = std::string(ENVIRONMENT_VARIABLE) +
               " must be 7 lowercase letters (a to z); using the built-in record key";
  return builtInRecordKey();
}

const CipherKey& recordKey() {
  // The static is initialized once, so later environment changes have no effect and a refusal is
  // printed at most once.
  static const CipherKey key = [] {
    std::string refusal;
    CipherKey chosen = chooseRecordKey(std::getenv(ENVIRONMENT_VARIABLE), &refusal);
    if (!refusal.empty()) std::fprintf(stderr, "%s\n", refusal.c_str());
    return chosen;
  }();
  return key;
}
