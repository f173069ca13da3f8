#pragma once
// Background music: numbered MIDI tracks ("midi/<n>.mid" under the game's
// folder), one at a time, the next chosen at random but never the one just
// played. `musicPlayer` is the one instance.

#include <cstdint>
#include <string>

#include "platform/audio.h"

class MusicPlayer {
 public:
  MusicPlayer() = default;
  ~MusicPlayer() { release(); }
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;
  // Starting afresh, as the one-time set-up does to the shared player.
  MusicPlayer& operator=(MusicPlayer&& other) noexcept;

  void create();
  void load(const std::string& path);
  void play();
  // `value` is the master volume plus 5000, in hundredths of a decibel.
  void setVolume(int value);
  void stop();
  void release();
  bool isPlaying();
  void loadRandomTrack(int count);

  platform::MusicLoader* loader = nullptr;
  platform::MusicPerformance* performance = nullptr;
  platform::MusicSegment* segment = nullptr;
  int previousTrack = 0;
  int currentTrack = 1;
  int32_t segmentLength = 0;
  uint8_t started = 0;

  // The box is shown once per process: with the folder missing every retry
  // would show it again.
  static bool missingTrackBoxShown;
};

extern MusicPlayer musicPlayer;
