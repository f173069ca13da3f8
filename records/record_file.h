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

// What reading a record file gave: its text, or why there is none.
struct RecordRead {
  bool read = false;
  bool missing = false;      // nothing by that name: no record yet, not a fault
  bool damagedFile = false;  // a regular file that did not read as a record
  std::string problem;       // why not, for a report ("is damaged", "is a folder, not a file")
  std::string text;
};
RecordRead readRecordFile(const std::string& fileName, const CipherKey& key);

// The name a damaged record file is kept under: "<name>.damaged".
inline constexpr const char* DAMAGED_RECORD_SUFFIX = ".damaged";
