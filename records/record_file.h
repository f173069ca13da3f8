#pragma once
// The bytes of a record file: the enciphered, framed text, then the CRC of
// the plain text as 4 bytes, least significant first.

#include <optional>
#include <string>

#include "records/file_cipher.h"

// Even an empty text makes one block and the trailer.
inline constexpr size_t RECORD_FILE_MIN_SIZE = 12;

std::string encodeRecord(const std::string& text, const CipherKey& key);
// The text of a record file's bytes, or nothing when they are too short, the
// count byte is off or the CRC does not match.
std::optional<std::string> decodeRecord(const std::string& bytes, const CipherKey& key);
