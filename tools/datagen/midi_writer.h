#pragma once
// Standard MIDI files, format 1: one track per part, 480 ticks a beat.

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

constexpr int kTicksPerBeat = 480;

class MidiTrack {
 public:
  void name(const std::string& text);
  void tempo(uint32_t tick, double beatsPerMinute);
  void program(uint32_t tick, int channel, int instrument);
  void controller(uint32_t tick, int channel, int number, int value);
  void note(uint32_t tick, uint32_t length, int channel, int key, int velocity);
  // The track chunk, events in time order, ended at `endTick` or later.
  std::string chunk(uint32_t endTick) const;

 private:
  struct Event {
    uint32_t tick;
    int order;  // at one tick: meta and set-up first, note-offs before note-ons
    std::string bytes;
  };
  std::vector<Event> events_;
};

std::string midiFileBytes(const std::vector<MidiTrack>& tracks, uint32_t endTick);

}  // namespace datagen
