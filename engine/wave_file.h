#pragma once
// A RIFF WAVE reader: finds the "fmt " and "data" chunks wherever they stand
// inside the RIFF chunk and hands out the sample bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/result.h"

class WaveFile {
 public:
  static constexpr int MODE_READ = 1;

  WaveFile() = default;
  ~WaveFile() { close(); }
  WaveFile(const WaveFile&) = delete;
  WaveFile& operator=(const WaveFile&) = delete;

  // Reads the header and finds the data; any failure leaves the file closed.
  // Only reading is supported, and `format` is not used for it.
  platform::Result open(const std::string& fileName, const platform::WaveFormat* format, int mode);
  platform::Result readHeader();
  // Back to the first sample byte.
  platform::Result rewind();
  // Copies up to `n` bytes of samples, never past the data chunk, and says
  // how many in `count`. Where a damaged file ends inside its data, fewer
  // come back and the caller pads with silence.
  platform::Result read(uint8_t* destination, uint32_t n, uint32_t* count);
  uint32_t size() const { return dataSize_; }
  const platform::WaveFormat& format() const { return format_; }
  void close();

 private:
  struct Chunk {
    uint32_t id = 0;
    uint32_t size = 0;
    size_t dataOffset = 0;  // first byte after the chunk's 8-byte header
  };
  // Searches the chunks from `from` up to `end` for `id`.
  bool findChunk(uint32_t id, size_t from, size_t end, Chunk* found) const;

  std::vector<uint8_t> bytes_;
  bool isOpen_ = false;
  platform::WaveFormat format_;
  Chunk riff_;
  Chunk data_;
  uint32_t dataSize_ = 0;
  uint32_t readPosition_ = 0;  // within the data chunk
  int mode_ = 0;
};
