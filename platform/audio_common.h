#pragma once
// The buffer rules both audio backends share: formats a buffer accepts,
// locking, play position, volume range and status. A backend supplies the
// voice that actually sounds.

#include <cstdint>
#include <memory>

#include "platform/audio.h"

namespace platform {

// The samples of a buffer and its duplicates. `version` moves on with every
// unlock, so a backend knows when to convert them again.
struct SoundData {
  WaveFormat format;
  std::vector<uint8_t> samples;
  uint32_t version = 0;
  // A backend's copy of the samples in its output format, and the version it
  // was made from; playing voices hold on to the copy they started with.
  std::shared_ptr<const std::vector<uint8_t>> converted;
  uint32_t convertedVersion = UINT32_MAX;
};

// Reads a standard MIDI file whole: RESULT_FILE_NOT_OPENED when it cannot be
// read, RESULT_NOT_MIDI when it is too big or has no MIDI header.
Result readMidiFile(const std::string& path, std::vector<uint8_t>* bytes);

// RESULT_OK when a secondary buffer can be made of `desc`.
Result checkBufferDesc(const BufferDesc& desc);

class CommonSoundBuffer : public SoundBuffer {
 public:
  Result lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
              uint32_t* bytes2, uint32_t flags) override;
  Result unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) override;
  Result setCurrentPosition(uint32_t position) override;
  Result getCurrentPosition(uint32_t* play, uint32_t* write) override;
  Result play(uint32_t reserved, uint32_t priority, uint32_t flags) override;
  Result stop() override;
  Result getStatus(uint32_t* status) override;
  Result restore() override;
  Result setVolume(int32_t volume) override;
  Result getVolume(int32_t* volume) override;
  Result setFormat(const WaveFormat& format) override;

  bool primary() const { return data_ == nullptr; }
  const std::shared_ptr<SoundData>& data() const { return data_; }
  int32_t volume() const { return volume_; }
  uint32_t position() const { return position_; }

 protected:
  // A null `data` makes the primary buffer, which holds no samples.
  explicit CommonSoundBuffer(std::shared_ptr<SoundData> data) : data_(std::move(data)) {}

  // Start sounding from `position()` (looping or once), stop, and tell.
  virtual void startVoice(bool looping) = 0;
  virtual void stopVoice() = 0;
  virtual bool voicePlaying() = 0;
  virtual void voiceVolume(int32_t volume) = 0;
  // New samples were written; a backend may prepare them before the next play.
  virtual void samplesChanged() {}
  // Lost buffers: only the test backend loses them.
  virtual bool lost() { return false; }
  virtual Result restoreVoice() { return RESULT_OK; }

 private:
  std::shared_ptr<SoundData> data_;
  int32_t volume_ = 0;
  uint32_t position_ = 0;
  bool looping_ = false;
  bool locked_ = false;
};

// Buffer creation and duplication as both backends do it; a backend makes
// the buffer object itself.
class CommonSoundSystem : public SoundSystem {
 public:
  Result setCooperativeLevel(WindowHandle window, uint32_t level) override;
  Result createSoundBuffer(const BufferDesc& desc, SoundBuffer** buffer) override;
  Result duplicateSoundBuffer(SoundBuffer* original, SoundBuffer** duplicate) override;

 protected:
  // Null `data` asks for the primary buffer.
  virtual Result makeBuffer(std::shared_ptr<SoundData> data, SoundBuffer** buffer) = 0;
};

}  // namespace platform
