/*
 * Builds a complete WAV file in memory, a 44-byte header followed by the samples, with every
 * number written low byte first whatever the host's byte order.
 */
#include "tools/datagen/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace datagen {

namespace {
void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
}  // namespace

std::string wavBytes(const std::vector<float>& samples, int sampleRate) {
  const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
  std::string s = "RIFF";
  // 36 is the header after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's heading.
  put32(s, 36 + dataSize);
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);  // PCM
  put16(s, 1);  // mono
  put32(s, static_cast<uint32_t>(sampleRate));
  put32(s, static_cast<uint32_t>(sampleRate) * 2);
  put16(s, 2);
  put16(s, 16);
  s += "data";
  put32(s, dataSize);
  for (float v : samples) {
    // Clamping first keeps the result within 16 bits: 0.5 becomes 16384, and 3.0 becomes 32767.
    long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    put16(s, static_cast<uint16_t>(static_cast<int16_t>(q)));
  }
  return s;
}

}  // namespace datagen
