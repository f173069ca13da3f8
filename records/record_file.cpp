#include "records/record_file.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "records/score_table.h"

namespace {

const uint8_t* bytesOf(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

uint32_t textCrc(const std::string& text) { return computeCrc(bytesOf(text), text.size(), RECORD_CRC_POLYNOMIAL); }

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The mode a newly created file gets, as plain fopen would give it.
mode_t newFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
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

bool ScoreTable::writeFile(const std::string& fileName, const std::string& text) const {
  // Write a fresh file beside the old one and rename it over, so that a
  // failure or a crash part way leaves the old record whole.
  std::string bytes = encodeRecord(text, key);
  std::string temporaryName = fileName + ".XXXXXX";
  int fd = ::mkstemp(temporaryName.data());
  if (fd < 0) return false;
  bool written = ::fchmod(fd, newFileMode()) == 0 && writeAll(fd, bytes);
  written = ::close(fd) == 0 && written;
  if (written && ::rename(temporaryName.c_str(), fileName.c_str()) == 0) return true;
  ::unlink(temporaryName.c_str());
  return false;
}

bool ScoreTable::readFile(const std::string& fileName, std::string& text) const {
  text.clear();
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) return false;
  // Records are tiny: anything past the limit is not one, and reading stops
  // there instead of taking the whole file into memory.
  std::string bytes;
  char chunk[10240];
  bool tooLarge = false;
  for (;;) {
    size_t n = std::fread(chunk, 1, sizeof chunk, file);
    bytes.append(chunk, n);
    if (bytes.size() > RECORD_FILE_MAX_SIZE) {
      tooLarge = true;
      break;
    }
    if (n < sizeof chunk) break;
  }
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (tooLarge || failed) return false;
  std::optional<std::string> decoded = decodeRecord(bytes, key);
  if (!decoded) return false;
  text = std::move(*decoded);
  return true;
}
