/*
 * Loads wave files into sets of hardware sound buffers and plays them by name. SoundManager keeps
 * two parallel lists, names and Sound pointers, and turns a name into a Sound. That Sound hands
 * out one of its buffers, restores and refills it if the device lost it, and starts it.
 * SoundDevice wraps the sound system and builds each Sound from an open wave file. Started buffers
 * are noted in the global playingSounds so that clearPlayingSounds can stop them together. init
 * has to succeed before loadSound does anything, since both the audioEnabled flag and the device
 * are tested there.
 */
#include "engine/sound_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/file_access.h"
#include "engine/game_folder.h"
#include "engine/random.h"
#include "platform/services.h"

using platform::Result;
using platform::SoundBuffer;

uint8_t audioEnabled = 1;
std::vector<PlayingSound> playingSounds;
SoundManager soundManager;

namespace {

// A buffer that stays lost this long is given up on for now; the next play
// tries again.
constexpr int kRestoreAttempts = 20;
constexpr auto kRestorePause = std::chrono::milliseconds(10);

// blockAlign is the bytes of one sample across all channels, and the byte rate follows from it.
// The primary format asked for by SoundManager::init, 2 channels at 22050 with 16 bits, gives 16 /
// 8 * 2 = 4 bytes and 22050 * 4 = 88200 bytes per second.
platform::WaveFormat pcmFormat(uint16_t channels, uint32_t rate, uint16_t bits) {
  platform::WaveFormat f;
  f.formatTag = platform::WAVE_FORMAT_PCM;
  f.channels = channels;
  f.samplesPerSecond = rate;
  f.bitsPerSample = bits;
  f.blockAlign = static_cast<uint16_t>(bits / 8 * channels);
  f.averageBytesPerSecond = rate * f.blockAlign;
  return f;
}

}  // namespace

// ---------------------------------------------------------------- Sound

Sound::Sound(std::vector<SoundBuffer*> buffers, uint32_t size, uint32_t count, WaveFile* wave)
    : buffers_(std::move(buffers)), size_(size), wave_(wave), count_(count) {
  // Makes the vector exactly count_ long, because the index loops and getBuffer check against
  // count_ and not against the vector's size.
  buffers_.resize(count_, nullptr);
  // Only the first buffer is filled here; createSound makes the others as duplicates of it.
  fillBuffer(buffers_.empty() ? nullptr : buffers_[0], false);
  reset();
}

Sound::~Sound() {
  for (auto*& buffer : buffers_) {
    if (buffer) buffer->release();
    buffer = nullptr;
  }
}

// Takes the first buffer that is not playing and reports its slot through `index`. The result is
// null when there are no buffers, and `index` is then left untouched, so callers set it
// beforehand.
SoundBuffer* Sound::getFreeBuffer(uint32_t* index) {
  for (uint32_t i = 0; i < count_; ++i) {
    if (buffers_[i] == nullptr) continue;
    uint32_t status = 0;
    buffers_[i]->getStatus(&status);
    if ((status & platform::BUFFER_STATUS_PLAYING) == 0) {
      if (index) *index = i;
      return buffers_[i];
    }
  }
  // Must come before the modulo below, which would otherwise divide by zero.
  if (count_ == 0) return nullptr;
  // Every buffer is busy, so one is picked to be reused: with 4 buffers a draw of 10 gives slot 2.
  // The draw comes from the game's shared generator, so it also advances the sequence that a
  // seeded game replays.
  uint32_t pick = static_cast<uint32_t>(randomNext()) % count_;
  if (index) *index = pick;
  return buffers_[pick];
}

SoundBuffer* Sound::getBuffer(uint32_t index) { return index < count_ ? buffers_[index] : nullptr; }

Result Sound::play(uint32_t priority, uint32_t flags, SoundBuffer* buffer) {
  if (buffer == nullptr) return platform::RESULT_NOT_INITIALIZED;
  bool restored = false;
  if (Result r = restoreBuffer(buffer, &restored); platform::failed(r)) return r;
  if (restored) {
    // A restored buffer has its memory back but not its samples, so they are read from the wave
    // again before playing.
    fillBuffer(buffer, false);
    reset();
  }
  return buffer->play(0, priority, flags);
}

// Success alone does not say whether anything was lost: RESULT_FALSE means there was nothing to
// restore, and only `restored` tells the caller that the contents need refilling.
Result Sound::restoreBuffer(SoundBuffer* buffer, bool* restored) {
  if (restored) *restored = false;
  if (buffer == nullptr) return platform::RESULT_NOT_INITIALIZED;
  uint32_t status = 0;
  if (Result r = buffer->getStatus(&status); platform::failed(r)) return r;
  if ((status & platform::BUFFER_STATUS_LOST) == 0) return platform::RESULT_FALSE;
  // Bounded: a sound device taken for good must not hang the game.
  for (int attempt = 0; attempt < kRestoreAttempts; ++attempt) {
    Result r = buffer->restore();
    if (platform::succeeded(r)) {
      if (restored) *restored = true;
      return platform::RESULT_OK;
    }
    // Only a buffer still reported lost is waited for, which blocks the calling thread for about
    // 20 * 10 = 200 ms at worst. Other errors are retried at once.
    if (r == platform::RESULT_BUFFER_LOST) std::this_thread::sleep_for(kRestorePause);
  }
  return platform::RESULT_BUFFER_LOST;
}

Result Sound::fillBuffer(SoundBuffer* buffer, bool repeatIfShort) {
  if (buffer == nullptr || !wave_) return platform::RESULT_NOT_INITIALIZED;
  if (Result r = restoreBuffer(buffer, nullptr); platform::failed(r)) return r;
  void* locked = nullptr;
  uint32_t lockedBytes = 0;
  if (Result r = buffer->lock(0, size_, &locked, &lockedBytes, nullptr, nullptr, 0); platform::failed(r))
    return r;
  auto* out = static_cast<uint8_t*>(locked);
  // 8-bit PCM is unsigned with its midpoint at 128; wider samples are signed and rest at 0.
  uint8_t silence = wave_->format().bitsPerSample == 8 ? 128 : 0;
  uint32_t filled = 0;
  wave_->rewind();
  wave_->read(out, lockedBytes, &filled);
  if (filled == 0) {
    std::memset(out, silence, lockedBytes);
  } else if (filled < lockedBytes) {
    if (repeatIfShort) {
      // Each pass rewinds and appends the wave again. With 1000 bytes locked and a wave of 400,
      // `filled` goes 400, 800, 1000, the last read being cut to the 200 bytes left.
      while (filled < lockedBytes) {
        uint32_t got = 0;
        wave_->rewind();
        wave_->read(out + filled, lockedBytes - filled, &got);
        if (got == 0) break;  // nothing more to repeat
        filled += got;
      }
    }
    if (filled < lockedBytes) std::memset(out + filled, silence, lockedBytes - filled);
  }
  return buffer->unlock(locked, lockedBytes, nullptr, 0);
}

Result Sound::reset() {
  for (auto* buffer : buffers_)
    if (buffer) buffer->setCurrentPosition(0);
  return platform::RESULT_OK;
}

// ---------------------------------------------------------------- SoundDevice

Result SoundDevice::initialize(platform::WindowHandle window, uint32_t level, uint16_t channels,
                               uint32_t rate, uint16_t bits) {
  release();
  platform::AudioFactory* audio = platform::services().audio;
  if (audio == nullptr) return platform::RESULT_NO_DRIVER;
  if (Result r = audio->createSoundSystem(&sound_); platform::failed(r)) return r;
  if (Result r = sound_->setCooperativeLevel(window, level); platform::failed(r)) return r;
  // The result is dropped on purpose of the flow: a refused primary format does not make
  // initialize fail.
  setPrimaryFormat(channels, rate, bits);
  return platform::RESULT_OK;
}

Result SoundDevice::setPrimaryFormat(uint16_t channels, uint32_t rate, uint16_t bits) {
  if (sound_ == nullptr) return platform::RESULT_NOT_INITIALIZED;
  platform::BufferDesc desc;
  desc.flags = platform::BUFFER_PRIMARY;
  SoundBuffer* primary = nullptr;
  if (Result r = sound_->createSoundBuffer(desc, &primary); platform::failed(r)) return r;
  Result r = primary->setFormat(pcmFormat(channels, rate, bits));
  primary->release();
  return r;
}

Result SoundDevice::createSound(Sound** out, const std::string& fileName, uint32_t flags, uint32_t,
                                uint32_t count) {
  if (sound_ == nullptr) return platform::RESULT_NOT_INITIALIZED;
  if (fileName.empty() || out == nullptr || count == 0) return platform::RESULT_INVALID_ARG;
  auto wave = std::make_unique<WaveFile>();
  if (Result r = wave->open(fileName, nullptr, WaveFile::MODE_READ); platform::failed(r)) return r;
  if (wave->size() == 0) return platform::RESULT_FAIL;

  platform::BufferDesc desc;
  desc.flags = flags;
  desc.bufferBytes = wave->size();
  desc.format = &wave->format();
  std::vector<SoundBuffer*> buffers(count, nullptr);
  // Releases whatever buffers were made so far and passes the error on, so a failure halfway
  // through the duplicates leaves nothing behind and `*out` unchanged.
  auto abandon = [&buffers](Result r) {
    for (auto* b : buffers)
      if (b) b->release();
    return r;
  };
  Result made = sound_->createSoundBuffer(desc, &buffers[0]);
  if (platform::failed(made)) return abandon(made);
  for (uint32_t i = 1; i < count; ++i) {
    if (Result r = sound_->duplicateSoundBuffer(buffers[0], &buffers[i]); platform::failed(r))
      return abandon(r);
  }
  // Read before the call below, since arguments may be evaluated in any order and wave.release()
  // empties the pointer.
  uint32_t size = wave->size();
  *out = new Sound(std::move(buffers), size, count, wave.release());
  return made;  // a buffer made without 3D virtualisation reports so, and works
}

void SoundDevice::release() {
  if (sound_) sound_->release();
  sound_ = nullptr;
}

// ---------------------------------------------------------------- SoundManager

Result SoundManager::init(platform::WindowHandle window) {
  audioEnabled = 1;
  delete device_;
  device_ = new SoundDevice();
  Result r = device_->initialize(window, platform::SOUND_LEVEL_PRIORITY, 2, 22050, 16);
  if (platform::failed(r)) {
    audioEnabled = 0;
    return r;
  }
  names_.clear();
  return platform::RESULT_OK;
}

void SoundManager::loadSound(const std::string& fileName) {
  if (!audioEnabled || device_ == nullptr) return;
  // The null entry keeps sounds_ in step with names_ even if loading fails. Such a name is still
  // found, but play sees the null and returns quietly.
  sounds_.push_back(nullptr);
  names_.push_back(fileName.substr(0, NAME_LENGTH));
  const std::string path = gamePath("sound/" + fileName);
  const Result made = device_->createSound(&sounds_.back(), path, LOAD_FLAGS, 0, BUFFERS_PER_SOUND);
  if (platform::failed(made)) {
    std::error_code error;
    reportFileProblem(path, std::filesystem::exists(path, error) ? "cannot be loaded as a sound" : "is missing",
                      "it is not heard");
  }
}

// 0 is the answer for the first sound, for an unknown name and for disabled audio alike.
int SoundManager::findSound(const std::string& name) const {
  if (!audioEnabled) return 0;
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return 0;
}

Sound* SoundManager::loadedSound(const std::string& name) const {
  // Unlike `findSound`, a name that was never loaded finds nothing, so an
  // empty list is never read out of range.
  for (size_t i = 0; i < names_.size() && i < sounds_.size(); ++i)
    if (names_[i] == name) return sounds_[i];
  return nullptr;
}

bool SoundManager::isPlaying(const std::string& name) {
  if (!audioEnabled) return false;
  Sound* sound = loadedSound(name);
  if (sound == nullptr) return false;
  uint32_t index = 0;
  sound->getFreeBuffer(&index);
  return index != 0;
}

void SoundManager::play(const std::string& name, uint32_t flags, float volume) {
  if (!audioEnabled) return;
  Sound* sound = loadedSound(name);
  if (sound == nullptr) return;
  // The entry has to exist before back() is used below.
  addPlayingSound();
  uint32_t index = 0;
  SoundBuffer* buffer = sound->getFreeBuffer(&index);
  playingSounds.back().buffer = sound->bufferSlot(index);
  if (buffer == nullptr) return;
  // The device refuses volumes outside -10000..0: louder callers get full volume.
  float clamped = std::clamp(std::trunc(volume), float(platform::VOLUME_MIN), float(platform::VOLUME_MAX));
  // NaN passes through clamp unchanged, so it is caught here and becomes silence. Otherwise -350.8
  // is sent as -350 and 12 as 0.
  buffer->setVolume(static_cast<int32_t>(std::isnan(clamped) ? platform::VOLUME_MIN : clamped));
  sound->play(0, flags, buffer);
}

void SoundManager::addPlayingSound() { playingSounds.push_back(PlayingSound()); }

void SoundManager::release() {
  names_.clear();
  // The sounds go before the device, so their buffers are released while the sound system still
  // exists.
  for (auto* sound : sounds_) delete sound;
  sounds_.clear();
  delete device_;
  device_ = nullptr;
}

// Each entry points to a buffer slot rather than to the buffer, so both the slot pointer and its
// content are tested.
void clearPlayingSounds() {
  for (const PlayingSound& playing : playingSounds)
    if (playing.buffer && *playing.buffer) (*playing.buffer)->stop();
  playingSounds.clear();
}
