/*
 * Loads a whole wave file into memory and serves its samples from there by offset. Opening closes
 * what was open, reads the format, then locates the data chunk through rewind, which depends on
 * the RIFF bounds that readHeader stored. Each read copies from the current position and moves it
 * on; rewind sets it back to the start.
 */
#include "engine/wave_file.h"

#include <algorithm>
#include <cstring>

#include "engine/file_access.h"

using platform::Result;

namespace {

// The first character lands in the lowest byte, matching read32: "RIFF" gives 0x46464952.
constexpr uint32_t fourCC(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
         uint32_t(uint8_t(s[3])) << 24;
}

// Sound effects are short; a file claiming more is not one of ours.
constexpr uintmax_t kLargestWave = 64 << 20;

// Little-endian, whatever the host's order. Neither reader checks bounds, so callers first make
// sure the bytes exist.
uint16_t read16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
uint32_t read32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

}  // namespace

Result WaveFile::open(const std::string& fileName, const platform::WaveFormat*, int mode) {
  close();
  if (mode != MODE_READ) return platform::RESULT_INVALID_ARG;
  FileContents file = readWholeFile(fileName, kLargestWave);
  if (!file.read) return platform::RESULT_FAIL;
  bytes_.assign(file.bytes.begin(), file.bytes.end());
  // Set before the header is parsed because rewind refuses to run on a closed file.
  isOpen_ = true;
  mode_ = mode;
  Result r = readHeader();
  if (platform::succeeded(r)) r = rewind();
  if (platform::failed(r)) {
    close();
    return r;
  }
  dataSize_ = data_.size;
  return platform::RESULT_OK;
}

// Hops from header to header. A match is returned even if its data runs past the end, so callers
// limit the size themselves; on a miss found stays untouched.
bool WaveFile::findChunk(uint32_t id, size_t from, size_t end, Chunk* found) const {
  end = std::min(end, bytes_.size());
  size_t at = from;
  while (at + 8 <= end) {
    Chunk chunk{read32(bytes_, at), read32(bytes_, at + 4), at + 8};
    if (chunk.id == id) {
      *found = chunk;
      return true;
    }
    // Chunks are padded to an even length.
    uint64_t next = uint64_t(chunk.dataOffset) + chunk.size + (chunk.size & 1);
    // A chunk at 12 with size 5 has its data at 20, so the next starts at 20 + 5 + 1 = 26. The
    // 64-bit sum cannot wrap on a huge size.
    if (next > end) return false;
    at = static_cast<size_t>(next);
  }
  return false;
}

Result WaveFile::readHeader() {
  if (bytes_.size() < 12 || read32(bytes_, 0) != fourCC("RIFF") || read32(bytes_, 8) != fourCC("WAVE"))
    return platform::RESULT_FAIL;
  riff_ = {fourCC("RIFF"), read32(bytes_, 4), 8};
  size_t riffEnd = static_cast<size_t>(std::min<uint64_t>(uint64_t(riff_.dataOffset) + riff_.size, bytes_.size()));

  Chunk fmt;
  if (!findChunk(fourCC("fmt "), 12, riffEnd, &fmt)) return platform::RESULT_FAIL;
  // Cannot wrap: findChunk saw the full 8-byte header inside the file.
  size_t fmtAvailable = std::min<uint64_t>(fmt.size, bytes_.size() - fmt.dataOffset);
  if (fmt.size < 16 || fmtAvailable < 16) return platform::RESULT_FAIL;
  size_t at = fmt.dataOffset;
  format_ = {};
  format_.formatTag = read16(bytes_, at);
  format_.channels = read16(bytes_, at + 2);
  format_.samplesPerSecond = read32(bytes_, at + 4);
  format_.averageBytesPerSecond = read32(bytes_, at + 8);
  format_.blockAlign = read16(bytes_, at + 12);
  format_.bitsPerSample = read16(bytes_, at + 14);
  if (format_.formatTag != platform::WAVE_FORMAT_PCM) {
    // Other formats carry a count of extra bytes and the bytes themselves.
    if (fmtAvailable < 18) return platform::RESULT_FAIL;
    uint16_t extraSize = read16(bytes_, at + 16);
    if (fmtAvailable < 18u + extraSize) return platform::RESULT_FAIL;
    format_.extra.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at + 18),
                         bytes_.begin() + static_cast<std::ptrdiff_t>(at + 18 + extraSize));
  }
  return platform::RESULT_OK;
}

Result WaveFile::rewind() {
  if (!isOpen_) return platform::RESULT_FAIL;
  size_t riffEnd = static_cast<size_t>(std::min<uint64_t>(uint64_t(riff_.dataOffset) + riff_.size, bytes_.size()));
  Chunk data;
  // Starts at 8 + 4 = 12, just past "WAVE", so the data chunk is found even when it precedes the
  // format.
  if (!findChunk(fourCC("data"), riff_.dataOffset + 4, riffEnd, &data)) return platform::RESULT_FAIL;
  // A header that claims more than the whole file cannot be right: keep no
  // more than the file's size, so a damaged size cannot ask for gigabytes.
  data.size = static_cast<uint32_t>(std::min<uint64_t>(data.size, bytes_.size()));
  data_ = data;
  readPosition_ = 0;
  return platform::RESULT_OK;
}

Result WaveFile::read(uint8_t* destination, uint32_t n, uint32_t* count) {
  if (count) *count = 0;
  if (!isOpen_ || destination == nullptr) return platform::RESULT_FAIL;
  // The position never passes data_.size, so this cannot wrap. With size 1000, position 900 and n
  // 256, 100 are wanted; if the file holds only 40 more, 40 are copied. At the end the result is
  // still OK, with a count of 0.
  uint32_t wanted = std::min(n, data_.size - readPosition_);
  size_t start = data_.dataOffset + readPosition_;
  size_t present = start < bytes_.size() ? bytes_.size() - start : 0;
  uint32_t copied = static_cast<uint32_t>(std::min<size_t>(wanted, present));
  if (copied) std::memcpy(destination, bytes_.data() + start, copied);
  readPosition_ += copied;
  if (count) *count = copied;
  return platform::RESULT_OK;
}

// The format and chunk records keep their old values; the cleared isOpen_ is what stops read and
// rewind.
void WaveFile::close() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  isOpen_ = false;
  dataSize_ = 0;
  readPosition_ = 0;
}
