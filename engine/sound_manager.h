#pragma once
// Sound effects: WAV files from "sound", each loaded into ten buffers so up
// to ten copies of one effect sound at once, played by name at a volume in
// hundredths of a decibel. `soundManager` is the one instance and
// `playingSounds` the list of started effects that the updates prune.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/wave_file.h"
#include "platform/audio.h"
#include "platform/window_handle.h"

// Cleared when the sound device cannot be made; every sound and music call
// then returns at once.
extern uint8_t audioEnabled;

// The buffers of one effect; buffer 0 holds the samples, the others share them.
class Sound {
 public:
  Sound(std::vector<platform::SoundBuffer*> buffers, uint32_t size, uint32_t count, WaveFile* wave);
  virtual ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // The first buffer that is not playing, else a random one; its index goes
  // to `index`.
  platform::SoundBuffer* getFreeBuffer(uint32_t* index);
  platform::SoundBuffer* getBuffer(uint32_t index);
  // The slot of buffer `index` in the buffer array, which stays in place for
  // the sound's whole life.
  platform::SoundBuffer** bufferSlot(uint32_t index) { return &buffers_[index]; }
  platform::Result play(uint32_t priority, uint32_t flags, platform::SoundBuffer* buffer);
  // Brings a lost buffer back; `restored` says whether it had been lost.
  platform::Result restoreBuffer(platform::SoundBuffer* buffer, bool* restored);
  platform::Result fillBuffer(platform::SoundBuffer* buffer, bool repeatIfShort);
  platform::Result reset();
  uint32_t count() const { return count_; }

 private:
  std::vector<platform::SoundBuffer*> buffers_;
  uint32_t size_;
  std::unique_ptr<WaveFile> wave_;
  uint32_t count_;
};

class SoundDevice {
 public:
  ~SoundDevice() { release(); }
  platform::Result initialize(platform::WindowHandle window, uint32_t level, uint16_t channels,
                              uint32_t rate, uint16_t bits);
  platform::Result setPrimaryFormat(uint16_t channels, uint32_t rate, uint16_t bits);
  // Reads `fileName` and makes `count` buffers of it; *out is a new Sound.
  platform::Result createSound(Sound** out, const std::string& fileName, uint32_t flags,
                               uint32_t algorithm3D, uint32_t count);
  void release();
  platform::SoundSystem* system() const { return sound_; }

 private:
  platform::SoundSystem* sound_ = nullptr;
};

// One started effect: the slot of the buffer it plays in.
struct PlayingSound {
  platform::SoundBuffer** buffer = nullptr;
  void* unused = nullptr;
};

// Held by value: the list keeps its room, so starting a sound allocates
// nothing once play has begun.
extern std::vector<PlayingSound> playingSounds;

class SoundManager {
 public:
  static constexpr uint32_t BUFFERS_PER_SOUND = 10;
  static constexpr size_t NAME_LENGTH = 49;  // names are kept to this many characters
  static constexpr uint32_t LOAD_FLAGS = platform::BUFFER_CONTROL_FREQUENCY |
                                         platform::BUFFER_CONTROL_PAN |
                                         platform::BUFFER_CONTROL_VOLUME;

  ~SoundManager() { release(); }
  platform::Result init(platform::WindowHandle window);
  // Loads "sound/<fileName>"; a file that fails leaves its slot empty but
  // keeps its name, so the indices stay aligned.
  void loadSound(const std::string& fileName);
  // The index of the first sound of that name; 0 when there is none.
  int findSound(const std::string& name) const;
  bool isPlaying(const std::string& name);
  void play(const std::string& name, uint32_t flags, float volume);
  void addPlayingSound();
  void release();

  size_t soundCount() const { return sounds_.size(); }
  Sound* sound(size_t index) const { return index < sounds_.size() ? sounds_[index] : nullptr; }

 private:
  // The sound of that name when it loaded, else null.
  Sound* loadedSound(const std::string& name) const;

  SoundDevice* device_ = nullptr;
  std::vector<Sound*> sounds_;
  std::vector<std::string> names_;
};

extern SoundManager soundManager;

// Stops every started effect and empties `playingSounds`; the restore and
// the tear-down do this before the sounds go.
void clearPlayingSounds();
