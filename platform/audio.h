#pragma once
// Sound buffers and music. A sound system makes buffers from a PCM format and
// a size; the game locks a buffer, copies the samples in and plays it once
// (a playing buffer starts over). Duplicates share the samples and play on
// their own. Volumes are in hundredths of a decibel, -10000 (silent) to 0
// (full). Music is a MIDI file loaded into a segment and played once by a
// performance at a master volume.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/releasable.h"
#include "platform/result.h"
#include "platform/window_handle.h"

namespace platform {

// ---------------------------------------------------------------- values

inline constexpr uint16_t WAVE_FORMAT_PCM = 1;

struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSecond = 0;
  uint32_t averageBytesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  // Format-specific bytes that follow the 16 common ones in the file.
  std::vector<uint8_t> extra;
};

// Cooperative levels.
inline constexpr uint32_t SOUND_LEVEL_NORMAL = 1;
inline constexpr uint32_t SOUND_LEVEL_PRIORITY = 2;
inline constexpr uint32_t SOUND_LEVEL_EXCLUSIVE = 3;
inline constexpr uint32_t SOUND_LEVEL_WRITEPRIMARY = 4;

// Buffer capabilities.
inline constexpr uint32_t BUFFER_PRIMARY = 0x01;
inline constexpr uint32_t BUFFER_STATIC = 0x02;
inline constexpr uint32_t BUFFER_CONTROL_FREQUENCY = 0x20;
inline constexpr uint32_t BUFFER_CONTROL_PAN = 0x40;
inline constexpr uint32_t BUFFER_CONTROL_VOLUME = 0x80;

// Buffer status bits.
inline constexpr uint32_t BUFFER_STATUS_PLAYING = 0x1;
inline constexpr uint32_t BUFFER_STATUS_LOST = 0x2;
inline constexpr uint32_t BUFFER_STATUS_LOOPING = 0x4;

// Play and lock flags.
inline constexpr uint32_t PLAY_LOOPING = 0x1;
inline constexpr uint32_t LOCK_FROM_WRITE_CURSOR = 0x1;
inline constexpr uint32_t LOCK_ENTIRE_BUFFER = 0x2;

inline constexpr int32_t VOLUME_MIN = -10000;
inline constexpr int32_t VOLUME_MAX = 0;

// Sound results beyond the shared ones.
inline constexpr Result RESULT_NOT_INITIALIZED = static_cast<Result>(0x800401F0);
inline constexpr Result RESULT_BAD_FORMAT = static_cast<Result>(0x88780064);
inline constexpr Result RESULT_NO_DRIVER = static_cast<Result>(0x88780078);
inline constexpr Result RESULT_FILE_NOT_OPENED = static_cast<Result>(0x88781192);
inline constexpr Result RESULT_NOT_MIDI = static_cast<Result>(0x88781193);
// A success code: the buffer works, without 3D virtualisation.
inline constexpr Result RESULT_NO_VIRTUALIZATION = static_cast<Result>(0x0878000A);

struct BufferDesc {
  uint32_t flags = 0;
  uint32_t bufferBytes = 0;      // 0 for the primary buffer
  const WaveFormat* format = nullptr;  // null for the primary buffer
};

// ---------------------------------------------------------------- sound

class SoundBuffer : public Releasable {
 public:
  // Hands out the bytes from `offset` (LOCK_ENTIRE_BUFFER: all of them) as
  // one part; the second part is always empty, since nothing wraps.
  virtual Result lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1,
                      void** part2, uint32_t* bytes2, uint32_t flags) = 0;
  // The samples written while locked take effect from the next play.
  virtual Result unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) = 0;
  virtual Result setCurrentPosition(uint32_t position) = 0;
  virtual Result getCurrentPosition(uint32_t* play, uint32_t* write) = 0;
  virtual Result play(uint32_t reserved, uint32_t priority, uint32_t flags) = 0;
  virtual Result stop() = 0;
  virtual Result getStatus(uint32_t* status) = 0;
  virtual Result restore() = 0;
  // -10000..0; anything outside is refused.
  virtual Result setVolume(int32_t volume) = 0;
  virtual Result getVolume(int32_t* volume) = 0;
  // For the primary buffer: the output format asked for.
  virtual Result setFormat(const WaveFormat& format) = 0;
};

class SoundSystem : public Releasable {
 public:
  virtual Result setCooperativeLevel(WindowHandle window, uint32_t level) = 0;
  // Only PCM with 8 or 16 bits per sample makes a secondary buffer.
  virtual Result createSoundBuffer(const BufferDesc& desc, SoundBuffer** buffer) = 0;
  virtual Result duplicateSoundBuffer(SoundBuffer* original, SoundBuffer** duplicate) = 0;
};

// ---------------------------------------------------------------- music

class MusicPerformance;

class MusicSegment : public Releasable {
 public:
  // Length in music ticks (768 to the quarter note).
  virtual Result getLength(int32_t* length) = 0;
  // Makes the segment's instruments ready on `performance`.
  virtual Result download(MusicPerformance* performance) = 0;
};

class MusicLoader : public Releasable {
 public:
  // Fails for a missing file and for one that is not a standard MIDI file.
  virtual Result loadSegment(const std::string& path, MusicSegment** segment) = 0;
};

class MusicPerformance : public Releasable {
 public:
  virtual Result initAudio(uint32_t channels) = 0;
  // Plays the segment once as the only one sounding.
  virtual Result playSegment(MusicSegment* segment, uint32_t flags, int64_t startTime) = 0;
  // Stops everything at once.
  virtual Result stop() = 0;
  virtual Result closeDown() = 0;
  // RESULT_OK while the segment sounds, RESULT_FALSE otherwise.
  virtual Result isPlaying(MusicSegment* segment) = 0;
  virtual Result setMasterVolume(int32_t volume) = 0;
};

// ---------------------------------------------------------------- factory

class AudioFactory {
 public:
  virtual ~AudioFactory() = default;
  // Fails when there is no sound output; the game then runs silent.
  virtual Result createSoundSystem(SoundSystem** system) = 0;
  virtual Result createMusicLoader(MusicLoader** loader) = 0;
  virtual Result createMusicPerformance(MusicPerformance** performance) = 0;
};

// Gain, 0..1, of a volume in hundredths of a decibel: 10^(v / 2000).
double volumeGain(int32_t volume);
// True when `bytes` starts with a standard MIDI file header.
bool looksLikeMidi(const std::vector<uint8_t>& bytes);

}  // namespace platform
