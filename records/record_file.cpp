#include "records/record_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>

#include "engine/file_access.h"
#include "records/score_table.h"

namespace {

const uint8_t* bytesOf(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

uint32_t textCrc(const std::string& text) { return computeCrc(bytesOf(text), text.size(), RECORD_CRC_POLYNOMIAL); }

// Moves a record file that no longer reads aside instead of writing over it:
// the player may still get scores or an episode back from it. Tried names:
// "<name>.damaged", then "<name>.damaged.2" and on, never replacing one kept
// before. False when it could not be kept (the write must not go ahead).
bool keepDamagedRecord(const std::string& fileName, const CipherKey& key) {
  const RecordRead old = readRecordFile(fileName, key);
  if (!old.damagedFile) return true;
  constexpr int KEPT_COPIES_LIMIT = 99;
  int error = 0;
  for (int copy = 1; copy <= KEPT_COPIES_LIMIT; ++copy) {
    std::string kept = fileName + DAMAGED_RECORD_SUFFIX;
    if (copy > 1) kept += "." + std::to_string(copy);
    error = ::renameat2(AT_FDCWD, fileName.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (error == EINVAL) {
      // A file system that cannot refuse to replace: look first, then move.
      std::error_code taken;
      if (std::filesystem::exists(kept, taken) || taken)
        error = EEXIST;
      else
        error = std::rename(fileName.c_str(), kept.c_str()) == 0 ? 0 : errno;
    }
    if (error == 0) {
      reportFileProblem(fileName, old.problem, "it is kept as \"" + kept + "\" and a new one takes its place");
      return true;
    }
    if (error != EEXIST) break;
  }
  reportWriteFailure(fileName,
                     "the damaged file in its place cannot be moved aside: " + std::string(std::strerror(error)),
                     "the new record is lost, the damaged file stays as it is");
  return false;
}

}  // namespace

std::string encodeRecord(const std::string& text, const CipherKey& key) {
  std::string bytes(cipherTextLength(text.size()) + 4, '\0');
  uint8_t* out = reinterpret_cast<uint8_t*>(bytes.data());
  size_t length = encryptBuffer(bytesOf(text), text.size(), out, bytes.size(), key);
  uint32_t crc = textCrc(text);
  for (int i = 0; i < 4; ++i) out[length + i] = static_cast<uint8_t>(crc >> (8 * i));
  return bytes;
}

std::optional<std::string> decodeRecord(const std::string& bytes, const CipherKey& key) {
  if (bytes.size() < RECORD_FILE_MIN_SIZE) return std::nullopt;
  size_t cipherLength = bytes.size() - 4;
  const uint8_t* trailer = bytesOf(bytes) + cipherLength;
  uint32_t storedCrc = 0;
  for (int i = 0; i < 4; ++i) storedCrc |= static_cast<uint32_t>(trailer[i]) << (8 * i);

  // Bytes past the last whole block before the trailer are ignored.
  std::vector<uint8_t> plain(cipherLength - cipherLength % 8);
  std::ptrdiff_t length = decryptBuffer(bytesOf(bytes), cipherLength, plain.data(), plain.size(), key);
  uint8_t count = plain.back();
  if (count > 7) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(plain.data()), static_cast<size_t>(length));
  if (textCrc(text) != storedCrc) return std::nullopt;
  return text;
}

RecordRead readRecordFile(const std::string& fileName, const CipherKey& key) {
  RecordRead result;
  // Records are tiny: anything past the limit is not one, and reading stops
  // there instead of taking the whole file into memory.
  FileContents file = readWholeFile(fileName, RECORD_FILE_MAX_SIZE);
  result.missing = file.missing;
  if (!file.read) {
    result.problem = file.problem;
    std::error_code error;
    result.damagedFile = !file.missing && std::filesystem::is_regular_file(fileName, error);
    return result;
  }
  std::optional<std::string> decoded = decodeRecord(file.bytes, key);
  if (!decoded) {
    result.problem = "is damaged, or was written under another key";
    result.damagedFile = true;
    return result;
  }
  result.read = true;
  result.text = std::move(*decoded);
  return result;
}

bool ScoreTable::writeFile(const std::string& fileName, const std::string& text) const {
  // A fresh file is written beside the old one and renamed over it, so that a
  // failure or a crash part way leaves the old record whole.
  if (!keepDamagedRecord(fileName, key)) return false;
  const std::string failure = replaceFile(fileName, encodeRecord(text, key));
  if (failure.empty()) return true;
  reportWriteFailure(fileName, failure, "the new record is lost, the file keeps what it held");
  return false;
}

bool ScoreTable::readFile(const std::string& fileName, std::string& text) const {
  RecordRead record = readRecordFile(fileName, key);
  text = std::move(record.text);
  return record.read;
}
