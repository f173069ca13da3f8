#pragma once
// The key of the record files: seven lowercase letters and a NUL, built in at
// configure time. The environment variable KELVANE_RECORD_KEY may replace it
// for a run; files written under one key read as empty under another.

#include <optional>
#include <string>
#include <string_view>

#include "records/file_cipher.h"

// The built-in key.
const CipherKey& builtInRecordKey();

// Seven lowercase letters as a key with its NUL; nothing for anything else.
std::optional<CipherKey> parseRecordKey(std::string_view letters);

// The key in force when the environment holds `environmentValue` (null when
// unset). A value that is not a key is refused: the built-in key is kept and
// `refusal` (when given) receives the reason.
CipherKey chooseRecordKey(const char* environmentValue, std::string* refusal);

// The key every record file of this run uses, chosen once from the
// environment on first use.
const CipherKey& recordKey();
