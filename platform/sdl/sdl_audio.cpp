#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio_common.h"
#include "platform/sdl/sdl_audio_mixer.h"
#include "platform/sdl/soundfont_subset.h"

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

// One FluidSynth synthesiser plays every track, made at the first MIDI load
// and kept for the process. It holds only the soundfont presets the sounding
// track can select, and only the samples of the instruments it selects. The
// mixer's music hook pulls its output; the lock keeps the game's thread and
// the mixer's apart. Without a soundfont it loads or a stereo output, tracks
// go through the mixer's own MIDI decoder instead.
// The synthesiser's gain at a mixer volume of 0..MIX_MAX_VOLUME: 1.2 at full,
// as the mixer's own decoder sets it, so music sounds as loud either way.
float midiGain(int mixVolume) { return static_cast<float>(mixVolume * 1.2 / MIX_MAX_VOLUME); }

struct MidiSynth {
  std::mutex lock;
  fluid_synth_t* synth = nullptr;
  std::unique_ptr<TrackSoundFonts> fonts;
  fluid_player_t* player = nullptr;  // the sounding track's; none between tracks
  const void* sounding = nullptr;    // the segment it plays
  float gain = 0;
  int channels = 2;
};

void mixMidi(void* data, Uint8* stream, int length) {
  auto* midi = static_cast<MidiSynth*>(data);
  std::lock_guard<std::mutex> hold(midi->lock);
  // The stream comes in silent: a track that has ended adds nothing, as the
  // mixer's decoder stops at the end of a track.
  if (midi->player == nullptr || fluid_player_get_status(midi->player) != FLUID_PLAYER_PLAYING) return;
  const int frames = length / (midi->channels * static_cast<int>(sizeof(Sint16)));
  fluid_synth_write_s16(midi->synth, frames, stream, 0, midi->channels, stream, 1, midi->channels);
}

MidiSynth* makeMidiSynth() {
  const MixerFormat& out = mixerFormat();
  if (out.format != AUDIO_S16SYS || out.channels < 2) return nullptr;
  const std::string fonts = chosenSoundFonts();
  if (fonts.empty()) return nullptr;
  fluid_settings_t* settings = new_fluid_settings();
  if (settings == nullptr) return nullptr;
  fluid_settings_setnum(settings, "synth.sample-rate", out.frequency);
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  // More than twice the voices the densest track sounds at once; the synthesiser's
  // event queue and voices grow with this (256 by default: 0.8 MB more).
  fluid_settings_setint(settings, "synth.polyphony", 128);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (synth == nullptr) {
    delete_fluid_settings(settings);
    return nullptr;
  }
  // The same list the mixer is given: paths apart by ';'.
  std::vector<std::string> paths;
  for (size_t from = 0; from <= fonts.size();) {
    size_t to = fonts.find(';', from);
    if (to == std::string::npos) to = fonts.size();
    if (to > from) paths.push_back(fonts.substr(from, to - from));
    from = to + 1;
  }
  auto trackFonts = std::make_unique<TrackSoundFonts>(synth, settings, std::move(paths));
  // Whether any font loads at all, with the least of it until a track starts.
  if (!trackFonts->restForTrack(MidiPrograms{})) {
    trackFonts.reset();
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return nullptr;
  }
  auto* midi = new MidiSynth;  // never destroyed, as the settings it reads
  midi->synth = synth;
  midi->fonts = std::move(trackFonts);
  midi->channels = out.channels;
  midi->gain = midiGain(Mix_VolumeMusic(-1));  // the mixer's music volume so far
  fluid_synth_set_gain(synth, midi->gain);
  Mix_HookMusic(mixMidi, midi);
  return midi;
}

// Made once, on the first call with the mixer open; null without one.
MidiSynth* midiSynth() {
  static MidiSynth* made = mixerOpen() ? makeMidiSynth() : nullptr;
  return made;
}

// The mixer sounds one piece of music at a time; this is the segment it is.
MusicSegment* soundingSegment = nullptr;

class SdlMusicSegment : public MusicSegment {
 public:
  // Played by the shared synthesiser.
  explicit SdlMusicSegment(std::vector<uint8_t> bytes)
      : bytes_(std::move(bytes)), programs_(midiProgramsSelected(bytes_)) {}
  // Played by the mixer's own decoder.
  SdlMusicSegment(std::vector<uint8_t> bytes, Mix_Music* music) : bytes_(std::move(bytes)), music_(music) {}
  ~SdlMusicSegment() override {
    if (soundingSegment == this) soundingSegment = nullptr;
    if (music_)
      Mix_FreeMusic(music_);  // halts it first when it is the one playing
    else
      halt();
  }
  Result getLength(int32_t* length) override {
    if (length == nullptr) return RESULT_INVALID_ARG;
    // The synthesiser knows no length before it plays; neither does the mixer's decoder.
    double seconds = music_ ? Mix_MusicDuration(music_) : 0;
    // Ticks at 768 a beat and the standard 120 beats a minute.
    *length = seconds > 0 ? static_cast<int32_t>(seconds * 1536.0) : 0;
    return RESULT_OK;
  }
  Result download(MusicPerformance* performance) override {
    return performance ? RESULT_OK : RESULT_INVALID_ARG;
  }

  // From its start, once, as the only music sounding.
  Result start() {
    if (music_) return Mix_PlayMusic(music_, 0) == 0 ? RESULT_OK : RESULT_FAIL;
    MidiSynth* midi = midiSynth();
    if (midi == nullptr) return RESULT_FAIL;
    std::lock_guard<std::mutex> hold(midi->lock);
    if (midi->player) delete_fluid_player(midi->player);
    // Every track starts from a synthesiser at rest, as a fresh one would be,
    // holding the presets this track can select.
    midi->fonts->restForTrack(programs_);
    fluid_synth_set_gain(midi->synth, midi->gain);
    midi->player = new_fluid_player(midi->synth);
    midi->sounding = this;
    if (midi->player == nullptr || fluid_player_add_mem(midi->player, bytes_.data(), bytes_.size()) != FLUID_OK ||
        fluid_player_set_loop(midi->player, 1) != FLUID_OK || fluid_player_play(midi->player) != FLUID_OK) {
      stopLocked(midi);
      return RESULT_FAIL;
    }
    return RESULT_OK;
  }
  // Only for the segment sounding, or one that may be.
  void halt() {
    if (music_) {
      if (mixerOpen()) Mix_HaltMusic();
      return;
    }
    MidiSynth* midi = midiSynth();
    if (midi == nullptr) return;
    std::lock_guard<std::mutex> hold(midi->lock);
    if (midi->sounding == this) stopLocked(midi);
  }
  bool sounding() {
    if (music_) return mixerOpen() && Mix_PlayingMusic() != 0;
    MidiSynth* midi = midiSynth();
    if (midi == nullptr) return false;
    std::lock_guard<std::mutex> hold(midi->lock);
    return midi->sounding == this && midi->player &&
           fluid_player_get_status(midi->player) == FLUID_PLAYER_PLAYING;
  }

 private:
  static void stopLocked(MidiSynth* midi) {
    if (midi->player) delete_fluid_player(midi->player);
    midi->player = nullptr;
    midi->sounding = nullptr;
  }

  std::vector<uint8_t> bytes_;  // kept for as long as a decoder may read them
  std::optional<MidiPrograms> programs_;  // what the track selects; unknown: every preset
  Mix_Music* music_ = nullptr;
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
    if (midiSynth()) {
      *segment = new SdlMusicSegment(std::move(bytes));
      return RESULT_OK;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) return RESULT_OUT_OF_MEMORY;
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
    setVolume(MIX_MAX_VOLUME);  // a new performance starts at full volume
    return RESULT_OK;
  }
  Result playSegment(MusicSegment* segment, uint32_t, int64_t) override {
    if (segment == nullptr) return RESULT_INVALID_ARG;
    if (!ready_ || !mixerOpen()) return RESULT_NOT_INITIALIZED;
    if (soundingSegment && soundingSegment != segment) static_cast<SdlMusicSegment*>(soundingSegment)->halt();
    if (Result r = static_cast<SdlMusicSegment*>(segment)->start(); failed(r)) return r;
    soundingSegment = segment;
    mine_ = true;
    return RESULT_OK;
  }
  Result stop() override {
    if (ready_ && mine_ && soundingSegment && mixerOpen()) {
      static_cast<SdlMusicSegment*>(soundingSegment)->halt();
      soundingSegment = nullptr;
    }
    mine_ = false;
    return RESULT_OK;
  }
  Result closeDown() override {
    stop();
    ready_ = false;
    return RESULT_OK;
  }
  Result isPlaying(MusicSegment* segment) override {
    bool sounding = ready_ && segment != nullptr && soundingSegment == segment && mixerOpen() &&
                    static_cast<SdlMusicSegment*>(segment)->sounding();
    return sounding ? RESULT_OK : RESULT_FALSE;
  }
  Result setMasterVolume(int32_t volume) override {
    if (!ready_ || !mixerOpen()) return RESULT_NOT_INITIALIZED;
    setVolume(mixerVolume(std::min(volume, VOLUME_MAX)));
    return RESULT_OK;
  }

 private:
  static void setVolume(int mixVolume) {
    Mix_VolumeMusic(mixVolume);
    if (MidiSynth* midi = midiSynth()) {
      std::lock_guard<std::mutex> hold(midi->lock);
      midi->gain = midiGain(mixVolume);
      fluid_synth_set_gain(midi->synth, midi->gain);
    }
  }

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
