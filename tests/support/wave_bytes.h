#pragma once
// Small RIFF WAVE and standard MIDI files built byte by byte, for the sound
// and music tests.

#include <cstdint>
#include <string>

namespace testing_support {

inline std::string le16(uint32_t v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
inline std::string le32(uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }
inline std::string be16(uint32_t v) { return {char((v >> 8) & 0xFF), char(v & 0xFF)}; }
inline std::string be32(uint32_t v) { return be16(v >> 16) + be16(v & 0xFFFF); }

// One RIFF chunk, padded to an even length; `claimedSize` overrides the size field.
inline std::string riffChunk(const std::string& id, const std::string& payload, int64_t claimedSize = -1) {
  std::string out = id + le32(claimedSize < 0 ? uint32_t(payload.size()) : uint32_t(claimedSize)) + payload;
  if (payload.size() % 2) out += '\0';
  return out;
}

inline std::string formatPayload(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  uint16_t align = uint16_t(channels * bits / 8);
  return le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}

inline std::string riffWave(const std::string& chunks) {
  return "RIFF" + le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks;
}

inline std::string pcmWave(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& samples) {
  return riffWave(riffChunk("fmt ", formatPayload(1, channels, rate, bits)) + riffChunk("data", samples));
}

// 16-bit mono samples of a square wave at `amplitude`, `count` of them.
inline std::string squareWave16(int16_t amplitude, size_t count, size_t period = 50) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += le16(uint16_t((i % period) < period / 2 ? amplitude : -amplitude));
  return out;
}

// A one-track MIDI file: a note of `ticks` at 96 ticks a beat, 120 beats a minute.
inline std::string midiNote(uint32_t ticks = 96, uint8_t note = 60) {
  std::string track;
  track += std::string("\x00\xC0\x00", 3);                     // program 0
  track += std::string("\x00\x90", 2) + char(note) + '\x64';   // note on
  std::string delta;                                           // variable-length ticks
  uint32_t v = ticks;
  delta += char(v & 0x7F);
  while (v >>= 7) delta.insert(delta.begin(), char(0x80 | (v & 0x7F)));
  track += delta + '\x80' + char(note) + '\x40';               // note off
  track += std::string("\x00\xFF\x2F\x00", 4);                 // end of track
  return "MThd" + be32(6) + be16(0) + be16(1) + be16(96) + "MTrk" + be32(uint32_t(track.size())) + track;
}

}  // namespace testing_support
