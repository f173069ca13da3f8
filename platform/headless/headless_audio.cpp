/*
 * Produces no sound: sound and music calls become log lines and start times measured against the
 * hand-moved clock `now`. HeadlessAudio hands out the sound system, loader and performance, which
 * refer back to it; the sound system makes buffers and the loader makes segments. Whether
 * something still sounds is worked out when asked, from its start time and length, so nothing runs
 * when the clock advances. Buffers, segments and performances share a flag that HeadlessAudio's
 * destructor clears, and test it before they use the reference at the end of their lives.
 */
#include "platform/headless/headless_audio.h"

#include <algorithm>
#include <memory>

#include "platform/audio_common.h"

namespace platform::headless {

class HeadlessSoundBuffer : public CommonSoundBuffer {
 public:
  // Joins the audio's set so that loseBuffers can reach it. A primary buffer uses up a number too,
  // though makeBuffer logs no line for it.
  HeadlessSoundBuffer(HeadlessAudio& audio, std::shared_ptr<SoundData> data)
      : CommonSoundBuffer(std::move(data)), audio_(audio), alive_(audio.alive()), id_(audio.nextBufferId++) {
    audio_.buffers().insert(this);
  }
  // The set dies with HeadlessAudio, so a buffer that outlives it must not try to leave it.
  ~HeadlessSoundBuffer() override {
    if (*alive_) audio_.buffers().erase(this);
  }

  int id() const { return id_; }
  void makeLost() { lost_ = true; }

 protected:
  void startVoice(bool looping) override {
    if (!*alive_) return;
    started_ = audio_.now;
    playing_ = true;
    looping_ = looping;
    // add() would drop the entry anyway; testing first saves building the string.
    if (audio_.log().keeping)
      audio_.log().add("sound: play #" + std::to_string(id_) + " at " + std::to_string(volume()));
  }
  void stopVoice() override {
    // Asked before playing_ is cleared, so stopping a sound that has run out or was not started
    // logs nothing.
    if (*alive_ && voicePlaying() && audio_.log().keeping) audio_.log().add("sound: stop #" + std::to_string(id_));
    playing_ = false;
  }
  // The end of a sound is noticed here, not when the clock moves. With a length of 0.5 s and a
  // start at 1.0, it plays at 1.4 and has ended at 1.5. A looping voice runs until it is stopped,
  // restored or the audio is gone.
  bool voicePlaying() override {
    if (!playing_ || !*alive_) return false;
    if (!looping_ && audio_.now - started_ >= length()) playing_ = false;
    return playing_;
  }
  void voiceVolume(int32_t) override {}
  bool lost() override { return lost_; }
  // With restoreFailures at 2, two calls fail and the third succeeds; a negative count is not used
  // up, so it fails them all. Failed tries count in restoreAttempts as well.
  Result restoreVoice() override {
    if (!*alive_) return RESULT_BUFFER_LOST;
    ++audio_.restoreAttempts;
    if (audio_.restoreFailures != 0) {
      if (audio_.restoreFailures > 0) --audio_.restoreFailures;
      return RESULT_BUFFER_LOST;
    }
    // A restored buffer comes back empty, as lost memory does.
    lost_ = false;
    playing_ = false;
    if (!primary()) {
      std::fill(data()->samples.begin(), data()->samples.end(), uint8_t{0});
      ++data()->version;
    }
    return RESULT_OK;
  }

 private:
  // Seconds from position() to the end of the data: 11025 bytes left at 22050 a second give 0.5. A
  // zero byte rate gives 0 instead of a division by zero, so an unlooped sound ends at once.
  double length() const {
    if (audio_.playLength >= 0) return audio_.playLength;
    const SoundData& d = *data();
    if (d.format.averageBytesPerSecond == 0) return 0;
    return static_cast<double>(d.samples.size() - position()) / d.format.averageBytesPerSecond;
  }

  HeadlessAudio& audio_;
  std::shared_ptr<bool> alive_;
  int id_;
  double started_ = 0;
  bool playing_ = false;
  bool looping_ = false;
  bool lost_ = false;
};

namespace {

class HeadlessSoundSystem : public CommonSoundSystem {
 public:
  explicit HeadlessSoundSystem(HeadlessAudio& audio) : audio_(audio) {}

  Result setCooperativeLevel(WindowHandle window, uint32_t level) override {
    audio_.log().add("sound: cooperative level " + std::to_string(level));
    return CommonSoundSystem::setCooperativeLevel(window, level);
  }

 protected:
  Result makeBuffer(std::shared_ptr<SoundData> data, SoundBuffer** buffer) override {
    auto* made = new HeadlessSoundBuffer(audio_, std::move(data));
    if (!made->primary())
      audio_.log().add("sound: buffer #" + std::to_string(made->id()) + " of " +
                       std::to_string(made->data()->samples.size()) + " bytes");
    *buffer = made;
    return RESULT_OK;
  }

 private:
  HeadlessAudio& audio_;
};

class HeadlessSegment : public MusicSegment {
 public:
  HeadlessSegment(HeadlessAudio& audio, std::string path)
      : audio_(audio), alive_(audio.alive()), path_(std::move(path)) {}
  // Forgets the segment, so that a new one allocated at the same address is not taken for the one
  // playing.
  ~HeadlessSegment() override {
    if (*alive_ && audio_.musicSegment == this) audio_.musicSegment = nullptr;
  }
  // The same for any file, as it comes from musicLength: two beats a second times 768 is 1536, so
  // 10 seconds give 15360 ticks.
  Result getLength(int32_t* length) override {
    if (length == nullptr) return RESULT_INVALID_ARG;
    *length = static_cast<int32_t>(audio_.musicLength * 1536);  // 768 ticks a beat at 120 a minute
    return RESULT_OK;
  }
  Result download(MusicPerformance*) override { return RESULT_OK; }
  const std::string& path() const { return path_; }

 private:
  HeadlessAudio& audio_;
  std::shared_ptr<bool> alive_;
  std::string path_;
};

class HeadlessLoader : public MusicLoader {
 public:
  explicit HeadlessLoader(HeadlessAudio& audio) : audio_(audio) {}
  Result loadSegment(const std::string& path, MusicSegment** segment) override {
    if (segment == nullptr) return RESULT_INVALID_ARG;
    *segment = nullptr;
    // Read just to learn whether the file loads; the segment keeps the path and not the bytes.
    std::vector<uint8_t> bytes;
    Result r = readMidiFile(path, &bytes);
    audio_.log().add("music: load " + path + (failed(r) ? " failed" : ""));
    if (failed(r)) return r;
    *segment = new HeadlessSegment(audio_, path);
    return RESULT_OK;
  }

 private:
  HeadlessAudio& audio_;
};

class HeadlessPerformance : public MusicPerformance {
 public:
  explicit HeadlessPerformance(HeadlessAudio& audio) : audio_(audio), alive_(audio.alive()) {}
  ~HeadlessPerformance() override { closeDown(); }
  Result initAudio(uint32_t) override {
    if (!*alive_ || audio_.noDevice) return RESULT_NOT_INITIALIZED;  // as with no sound output
    audio_.masterVolume = 0;  // a new performance starts at full volume
    ready_ = true;
    return RESULT_OK;
  }
  // The playing segment is one record in HeadlessAudio, shared by all performances, so a new play
  // replaces the old without a stop line. The segment must come from HeadlessLoader, as the cast
  // is unchecked.
  Result playSegment(MusicSegment* segment, uint32_t, int64_t) override {
    if (segment == nullptr) return RESULT_INVALID_ARG;
    if (!ready_ || !*alive_) return RESULT_NOT_INITIALIZED;
    audio_.musicSegment = segment;
    audio_.musicPath = static_cast<HeadlessSegment*>(segment)->path();
    audio_.musicStarted = audio_.now;
    audio_.log().add("music: play " + audio_.musicPath);
    return RESULT_OK;
  }
  Result stop() override {
    if (!*alive_) return RESULT_OK;
    // A segment that ran out by time is still set here, so stopping it does log a line; a second
    // stop does not.
    if (audio_.musicSegment) audio_.log().add("music: stop");
    audio_.musicSegment = nullptr;
    return RESULT_OK;
  }
  Result closeDown() override {
    // A performance that was not initialised, or is already closed, must not stop music that
    // another one started.
    if (ready_) stop();
    ready_ = false;
    return RESULT_OK;
  }
  Result isPlaying(MusicSegment* segment) override {
    bool sounding = ready_ && *alive_ && segment != nullptr && audio_.musicSegment == segment &&
                    audio_.now - audio_.musicStarted < audio_.musicLength;
    return sounding ? RESULT_OK : RESULT_FALSE;
  }
  Result setMasterVolume(int32_t volume) override {
    if (!ready_ || !*alive_) return RESULT_NOT_INITIALIZED;
    audio_.masterVolume = volume;
    audio_.log().add("music: volume " + std::to_string(volume));
    return RESULT_OK;
  }

 private:
  HeadlessAudio& audio_;
  std::shared_ptr<bool> alive_;
  bool ready_ = false;
};

}  // namespace

void HeadlessAudio::loseBuffers() {
  for (auto* buffer : buffers_) buffer->makeLost();
}

std::string HeadlessAudio::playingMusic() const {
  bool sounding = musicSegment != nullptr && now - musicStarted < musicLength;
  return sounding ? musicPath : std::string();
}

Result HeadlessAudio::createSoundSystem(SoundSystem** system) {
  if (system == nullptr) return RESULT_INVALID_ARG;
  *system = nullptr;
  if (noDevice) return RESULT_NO_DRIVER;
  *system = new HeadlessSoundSystem(*this);
  return RESULT_OK;
}

Result HeadlessAudio::createMusicLoader(MusicLoader** loader) {
  if (loader == nullptr) return RESULT_INVALID_ARG;
  *loader = new HeadlessLoader(*this);
  return RESULT_OK;
}

// Succeeds even with noDevice set; the missing output shows up in initAudio instead.
Result HeadlessAudio::createMusicPerformance(MusicPerformance** performance) {
  if (performance == nullptr) return RESULT_INVALID_ARG;
  *performance = new HeadlessPerformance(*this);
  return RESULT_OK;
}

}  // namespace platform::headless
