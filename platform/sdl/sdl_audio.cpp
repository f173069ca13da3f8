/*
 * Plays sound buffers and music through SDL2_mixer behind the platform's audio interfaces. A sound
 * buffer holds one mixer channel from creation to destruction; starting it converts the shared
 * samples to the mixer's format, or reuses the cached conversion, and points a chunk into the
 * result. Music goes from loader to segment to performance, and since the mixer sounds one piece
 * at a time, a file-wide pointer records which segment that is. Most calls check that the mixer is
 * open first, so objects that outlive it do nothing or report an error.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "platform/audio_common.h"
#include "platform/sdl/sdl_audio_mixer.h"

namespace platform::sdl {

namespace {

// Maps a gain onto the mixer's range of 0 to 128, rounded to nearest: a gain of 0.5 gives 64.
int mixerVolume(int32_t volume) {
  return static_cast<int>(std::lround(MIX_MAX_VOLUME * volumeGain(volume)));
}

// The samples converted to the mixer's format, made again after each unlock.
std::shared_ptr<const std::vector<uint8_t>> convertedSamples(SoundData& data) {
  // The result is cached beside the samples and tagged with their version, so buffers sharing the
  // data share one conversion too. A failed conversion is cached as an empty vector and is not
  // tried again until the version changes.
  if (data.converted && data.convertedVersion == data.version) return data.converted;
  const WaveFormat& in = data.format;
  const MixerFormat& out = mixerFormat();
  // A trailing partial frame is dropped: with a blockAlign of 4, 1003 bytes become 1000.
  size_t whole = data.samples.size() / in.blockAlign * in.blockAlign;
  auto converted = std::make_shared<std::vector<uint8_t>>();
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, in.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB, static_cast<Uint8>(in.channels),
                        static_cast<int>(in.samplesPerSecond), out.format, static_cast<Uint8>(out.channels),
                        out.frequency) >= 0 &&
      whole > 0) {
    // SDL converts in place and may need more room than the input or the final output takes, so
    // the buffer starts at len_mult times the input and is trimmed to the real length afterwards.
    converted->resize(whole * static_cast<size_t>(cvt.len_mult));
    std::memcpy(converted->data(), data.samples.data(), whole);
    cvt.buf = converted->data();
    cvt.len = static_cast<int>(whole);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      converted->clear();
    } else {
      converted->resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : whole);
    }
  }
  data.converted = converted;
  data.convertedVersion = data.version;
  return converted;
}

class SdlSoundBuffer : public CommonSoundBuffer {
 public:
  SdlSoundBuffer(std::shared_ptr<SoundData> data, int channel)
      : CommonSoundBuffer(std::move(data)), channel_(channel) {}
  // The channel is halted here, before the members go, so the mixer thread is done with the chunk
  // and its samples when they are freed.
  ~SdlSoundBuffer() override { giveChannel(channel_); }

 protected:
  void startVoice(bool looping) override {
    if (!mixerOpen()) return;
    // The mixer reads the chunk on its own thread: halt before changing it.
    Mix_HaltChannel(channel_);
    // Holding a reference keeps these bytes alive while the mixer reads them, even if an unlock
    // replaces the cached conversion in the meantime.
    playing_ = convertedSamples(*data());
    const WaveFormat& in = data()->format;
    const MixerFormat& out = mixerFormat();
    size_t outFrame = static_cast<size_t>(out.channels) * (SDL_AUDIO_BITSIZE(out.format) / 8);
    size_t frame = position() / in.blockAlign;
    // The play position counts source bytes, so it is turned into frames, rescaled to the output
    // rate and turned back into bytes. With 2-byte frames at 11025 Hz, position 2000 is frame
    // 1000; at 22050 Hz in 16-bit stereo that is frame 2000, byte 8000. Multiplying by the frame
    // size last keeps the offset on a frame boundary.
    size_t offset = frame * static_cast<size_t>(out.frequency) / in.samplesPerSecond * outFrame;
    // Also catches an empty conversion, which leaves the channel silent.
    if (offset >= playing_->size()) return;
    chunk_.allocated = 0;
    chunk_.abuf = const_cast<Uint8*>(playing_->data()) + offset;
    chunk_.alen = static_cast<Uint32>(playing_->size() - offset);
    // The mixer multiplies chunk and channel volume, so the chunk stays at full and the channel
    // alone carries the buffer's volume, which can then change during play.
    chunk_.volume = MIX_MAX_VOLUME;
    Mix_Volume(channel_, mixerVolume(volume()));
    Mix_PlayChannel(channel_, &chunk_, looping ? -1 : 0);
  }
  void stopVoice() override {
    if (mixerOpen()) Mix_HaltChannel(channel_);
  }
  // Converting at load time keeps the first play of a sound from stalling a frame.
  void samplesChanged() override {
    if (mixerOpen()) convertedSamples(*data());
  }
  bool voicePlaying() override { return mixerOpen() && Mix_Playing(channel_) != 0; }
  void voiceVolume(int32_t volume) override {
    if (mixerOpen()) Mix_Volume(channel_, mixerVolume(volume));
  }

 private:
  int channel_;
  std::shared_ptr<const std::vector<uint8_t>> playing_;
  Mix_Chunk chunk_{};
};

// Stands in for the primary buffer: it has no samples and no channel, accepts the voice calls and
// never reports itself playing.
class SdlPrimaryBuffer : public CommonSoundBuffer {
 public:
  SdlPrimaryBuffer() : CommonSoundBuffer(nullptr) {}

 protected:
  void startVoice(bool) override {}
  void stopVoice() override {}
  bool voicePlaying() override { return false; }
  void voiceVolume(int32_t) override {}
};

class SdlSoundSystem : public CommonSoundSystem {
 protected:
  Result makeBuffer(std::shared_ptr<SoundData> data, SoundBuffer** buffer) override {
    if (data == nullptr) {
      *buffer = new SdlPrimaryBuffer();
      return RESULT_OK;
    }
    int channel = takeChannel();
    // No channel is to be had once the mixer is closed or the pool has reached its limit.
    if (channel < 0) return RESULT_OUT_OF_MEMORY;
    *buffer = new SdlSoundBuffer(std::move(data), channel);
    return RESULT_OK;
  }
};

// ---------------------------------------------------------------- music

// The mixer sounds one piece of music at a time; this is the segment it is.
MusicSegment* soundingSegment = nullptr;

class SdlMusicSegment : public MusicSegment {
 public:
  SdlMusicSegment(std::vector<uint8_t> bytes, Mix_Music* music) : bytes_(std::move(bytes)), music_(music) {}
  ~SdlMusicSegment() override {
    // A stale pointer here could make a later segment allocated at the same address look as if it
    // were playing.
    if (soundingSegment == this) soundingSegment = nullptr;
    Mix_FreeMusic(music_);  // halts it first when it is the one playing
  }
  Result getLength(int32_t* length) override {
    if (length == nullptr) return RESULT_INVALID_ARG;
    // The duration is negative when the mixer cannot tell it, and the length is then 0. A piece of
    // 2.5 seconds gives 3840 ticks.
    double seconds = Mix_MusicDuration(music_);
    // Ticks at 768 a beat and the standard 120 beats a minute.
    *length = seconds > 0 ? static_cast<int32_t>(seconds * 1536.0) : 0;
    return RESULT_OK;
  }
  Result download(MusicPerformance* performance) override {
    return performance ? RESULT_OK : RESULT_INVALID_ARG;
  }
  Mix_Music* music() const { return music_; }

 private:
  std::vector<uint8_t> bytes_;  // kept for as long as the decoder may read them
  Mix_Music* music_;
};

class SdlMusicLoader : public MusicLoader {
 public:
  Result loadSegment(const std::string& path, MusicSegment** segment) override {
    if (segment == nullptr) return RESULT_INVALID_ARG;
    *segment = nullptr;
    if (!mixerOpen()) return RESULT_NOT_INITIALIZED;
    std::vector<uint8_t> bytes;
    // The mixer would take any bytes at all as music; only a MIDI file is.
    if (Result r = readMidiFile(path, &bytes); failed(r)) return r;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) return RESULT_OUT_OF_MEMORY;
    // The stream reads straight from bytes, and moving the vector into the segment below keeps its
    // storage at the same address. SDL_TRUE makes the mixer close the stream itself, on failure as
    // well.
    Mix_Music* music = Mix_LoadMUSType_RW(stream, MUS_MID, SDL_TRUE);
    if (music == nullptr) return RESULT_NOT_MIDI;
    *segment = new SdlMusicSegment(std::move(bytes), music);
    return RESULT_OK;
  }
};

class SdlMusicPerformance : public MusicPerformance {
 public:
  ~SdlMusicPerformance() override { closeDown(); }
  Result initAudio(uint32_t) override {
    if (!mixerOpen()) return RESULT_NOT_INITIALIZED;
    ready_ = true;
    Mix_VolumeMusic(MIX_MAX_VOLUME);  // a new performance starts at full volume
    return RESULT_OK;
  }
  Result playSegment(MusicSegment* segment, uint32_t, int64_t) override {
    if (segment == nullptr) return RESULT_INVALID_ARG;
    if (!ready_ || !mixerOpen()) return RESULT_NOT_INITIALIZED;
    if (Mix_PlayMusic(static_cast<SdlMusicSegment*>(segment)->music(), 0) != 0) return RESULT_FAIL;
    soundingSegment = segment;
    mine_ = true;
    return RESULT_OK;
  }
  Result stop() override {
    // A performance that has started nothing since its last stop leaves the music alone.
    if (ready_ && mine_ && soundingSegment && mixerOpen()) {
      Mix_HaltMusic();
      soundingSegment = nullptr;
    }
    mine_ = false;
    return RESULT_OK;
  }
  Result closeDown() override {
    // This must come before ready_ is cleared, because stop halts the music only while it is set.
    stop();
    ready_ = false;
    return RESULT_OK;
  }
  Result isPlaying(MusicSegment* segment) override {
    // The pointer is not cleared when a piece ends by itself, so the mixer has to be asked as
    // well.
    bool sounding =
        ready_ && segment != nullptr && soundingSegment == segment && mixerOpen() && Mix_PlayingMusic();
    return sounding ? RESULT_OK : RESULT_FALSE;
  }
  Result setMasterVolume(int32_t volume) override {
    if (!ready_ || !mixerOpen()) return RESULT_NOT_INITIALIZED;
    Mix_VolumeMusic(mixerVolume(std::min(volume, VOLUME_MAX)));
    return RESULT_OK;
  }

 private:
  bool ready_ = false;
  bool mine_ = false;
};

}  // namespace

Result SdlAudioFactory::createSoundSystem(SoundSystem** system) {
  if (system == nullptr) return RESULT_INVALID_ARG;
  *system = nullptr;
  // Creating a sound system can be what first opens the mixer, so a machine without sound output
  // is reported here.
  if (!mixerOpen()) return RESULT_NO_DRIVER;
  *system = new SdlSoundSystem();
  return RESULT_OK;
}

Result SdlAudioFactory::createMusicLoader(MusicLoader** loader) {
  if (loader == nullptr) return RESULT_INVALID_ARG;
  *loader = new SdlMusicLoader();
  return RESULT_OK;
}

Result SdlAudioFactory::createMusicPerformance(MusicPerformance** performance) {
  if (performance == nullptr) return RESULT_INVALID_ARG;
  *performance = new SdlMusicPerformance();
  return RESULT_OK;
}

}  // namespace platform::sdl
