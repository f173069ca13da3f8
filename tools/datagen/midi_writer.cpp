/*
 * Stores each track's events as finished byte strings and joins the tracks into one MIDI file.
 * Events may be added in any time order, because chunk() sorts a copy and only then turns absolute
 * ticks into the deltas the format wants. midiFileBytes() gives every track the same end tick.
 */
#include "tools/datagen/midi_writer.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {
void put32(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Seven bits a byte, highest group first, with the top bit set on all but the last: 480 becomes
// 0x83 0x60.
void putVariable(std::string& s, uint32_t v) {
  char bytes[5];
  int n = 0;
  bytes[n++] = static_cast<char>(v & 0x7F);
  while ((v >>= 7) != 0) bytes[n++] = static_cast<char>(0x80 | (v & 0x7F));
  while (n > 0) s.push_back(bytes[--n]);
}
char byte(int v) { return static_cast<char>(v & 0xFF); }
}  // namespace

void MidiTrack::name(const std::string& text) {
  std::string b = {byte(0xFF), byte(0x03)};
  putVariable(b, static_cast<uint32_t>(text.size()));
  events_.push_back({0, 0, b + text});
}

void MidiTrack::tempo(uint32_t tick, double bpm) {
  // The format stores microseconds per beat in three bytes; 120 bpm gives 500000.
  uint32_t micro = static_cast<uint32_t>(std::lround(60000000.0 / bpm));
  events_.push_back({tick, 0, {byte(0xFF), byte(0x51), byte(3), byte(micro >> 16), byte(micro >> 8), byte(micro)}});
}

void MidiTrack::program(uint32_t tick, int channel, int instrument) {
  events_.push_back({tick, 1, {byte(0xC0 | channel), byte(instrument)}});
}

void MidiTrack::controller(uint32_t tick, int channel, int number, int value) {
  events_.push_back({tick, 1, {byte(0xB0 | channel), byte(number), byte(value)}});
}

void MidiTrack::note(uint32_t tick, uint32_t length, int channel, int key, int velocity) {
  key = std::clamp(key, 0, 127);
  // Velocity stays above 0 because a note-on with velocity 0 means note-off.
  events_.push_back({tick, 3, {byte(0x90 | channel), byte(key), byte(std::clamp(velocity, 1, 127))}});
  // At least one tick long, or the note-off would sort ahead of its own note-on.
  events_.push_back({tick + std::max<uint32_t>(1, length), 2, {byte(0x80 | channel), byte(key), byte(64)}});
}

std::string MidiTrack::chunk(uint32_t endTick) const {
  std::vector<Event> sorted = events_;
  // Stable, so events equal in tick and order keep the order of the calls.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::string body;
  uint32_t now = 0;
  for (const Event& e : sorted) {
    putVariable(body, e.tick - now);
    now = e.tick;
    body += e.bytes;
  }
  putVariable(body, endTick > now ? endTick - now : 0);
  body += {byte(0xFF), byte(0x2F), byte(0)};
  std::string out = "MTrk";
  put32(out, static_cast<uint32_t>(body.size()));
  return out + body;
}

std::string midiFileBytes(const std::vector<MidiTrack>& tracks, uint32_t endTick) {
  std::string out = "MThd";
  put32(out, 6);
  out += {byte(0), byte(1), byte(tracks.size() >> 8), byte(tracks.size()), byte(kTicksPerBeat >> 8), byte(kTicksPerBeat)};
  for (const MidiTrack& t : tracks) out += t.chunk(endTick);
  return out;
}

}  // namespace datagen
