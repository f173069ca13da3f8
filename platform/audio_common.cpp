/*
 * The common half of the sound system: it checks arguments, keeps lock, position and volume state,
 * and reads MIDI files, while hooks such as startVoice and restoreVoice do the playing. A
 * secondary buffer holds SoundData that its duplicates share; the primary buffer is made without
 * any, so methods that need samples refuse it first. The usual path is createSoundBuffer, lock,
 * copy, unlock, play.
 */
#include "platform/audio_common.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace platform {

double volumeGain(int32_t volume) {
  // The floor returns exactly 0, where the formula would still give 0.00001. In between, -2000
  // gives 0.1.
  if (volume <= VOLUME_MIN) return 0.0;
  if (volume >= VOLUME_MAX) return 1.0;
  return std::pow(10.0, volume / 2000.0);
}

bool looksLikeMidi(const std::vector<uint8_t>& bytes) {
  // "MThd", a header length of at least 6, then format, tracks and division.
  if (bytes.size() < 14) return false;
  if (bytes[0] != 'M' || bytes[1] != 'T' || bytes[2] != 'h' || bytes[3] != 'd') return false;
  // MIDI numbers are big-endian, so bytes 0, 0, 0, 6 make 6. Widening before the shift keeps a
  // high first byte from overflowing int.
  uint32_t length = (uint32_t{bytes[4]} << 24) | (uint32_t{bytes[5]} << 16) |
                    (uint32_t{bytes[6]} << 8) | bytes[7];
  uint32_t tracks = (uint32_t{bytes[10]} << 8) | bytes[11];
  return length >= 6 && tracks > 0;
}

// Opening at the end lets tellg report the size. On a failure after the resize, *bytes keeps what
// was put there, so callers must go by the result.
Result readMidiFile(const std::string& path, std::vector<uint8_t>* bytes) {
  constexpr std::streamoff kLargestTrack = 16 << 20;  // our tracks are a few kilobytes
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return RESULT_FILE_NOT_OPENED;
  std::streamoff size = in.tellg();
  if (size < 0) return RESULT_FILE_NOT_OPENED;
  // Checked before the resize, so an oversized file costs no memory. Exactly 16 MiB still passes.
  if (size > kLargestTrack) return RESULT_NOT_MIDI;
  bytes->resize(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes->data()), size)) return RESULT_FILE_NOT_OPENED;
  return looksLikeMidi(*bytes) ? RESULT_OK : RESULT_NOT_MIDI;
}

Result checkBufferDesc(const BufferDesc& desc) {
  if (desc.format == nullptr || desc.bufferBytes == 0) return RESULT_INVALID_ARG;
  const WaveFormat& f = *desc.format;
  if (f.formatTag != WAVE_FORMAT_PCM) return RESULT_BAD_FORMAT;
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return RESULT_BAD_FORMAT;
  if (f.channels == 0 || f.channels > 8 || f.samplesPerSecond == 0) return RESULT_BAD_FORMAT;
  // One block is a sample for every channel: 16-bit stereo needs 2 * 16 / 8 = 4.
  if (f.blockAlign != f.channels * f.bitsPerSample / 8) return RESULT_BAD_FORMAT;
  return RESULT_OK;
}

Result CommonSoundBuffer::lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1,
                               void** part2, uint32_t* bytes2, uint32_t flags) {
  if (part1 == nullptr || bytes1 == nullptr) return RESULT_INVALID_ARG;
  // A buffer takes one lock at a time; a second is refused until unlock.
  if (primary() || locked_) return RESULT_INVALID_CALL;
  if (lost()) return RESULT_BUFFER_LOST;
  uint32_t size = static_cast<uint32_t>(data_->samples.size());
  if (flags & LOCK_FROM_WRITE_CURSOR) offset = position_;
  if (flags & LOCK_ENTIRE_BUFFER) {
    offset = 0;
    bytes = size;
  }
  // The order matters: once offset < size is known, size - offset cannot wrap, whereas offset +
  // bytes could. With 1000 bytes and offset 900, at most 100 may be locked.
  if (offset >= size || bytes == 0 || bytes > size - offset) return RESULT_INVALID_ARG;
  *part1 = data_->samples.data() + offset;
  *bytes1 = bytes;
  if (part2) *part2 = nullptr;
  if (bytes2) *bytes2 = 0;
  locked_ = true;
  return RESULT_OK;
}

Result CommonSoundBuffer::unlock(void*, uint32_t, void*, uint32_t) {
  if (!locked_) return RESULT_INVALID_CALL;
  locked_ = false;
  // The count sits in the shared data, so duplicates see it change too, while samplesChanged is
  // called on this buffer alone.
  ++data_->version;
  samplesChanged();
  return RESULT_OK;
}

Result CommonSoundBuffer::setCurrentPosition(uint32_t position) {
  if (primary()) return RESULT_INVALID_CALL;
  // A position equal to the size is accepted, though lock would refuse it as an offset.
  if (position > data_->samples.size()) return RESULT_INVALID_ARG;
  position_ = position;
  return RESULT_OK;
}

Result CommonSoundBuffer::getCurrentPosition(uint32_t* play, uint32_t* write) {
  if (play) *play = position_;
  if (write) *write = position_;
  return RESULT_OK;
}

Result CommonSoundBuffer::play(uint32_t, uint32_t, uint32_t flags) {
  if (lost()) return RESULT_BUFFER_LOST;
  if (primary()) return RESULT_OK;  // the mixer runs regardless
  looping_ = flags & PLAY_LOOPING;
  startVoice(looping_);
  return RESULT_OK;
}

Result CommonSoundBuffer::stop() {
  if (!primary()) stopVoice();
  return RESULT_OK;
}

Result CommonSoundBuffer::getStatus(uint32_t* status) {
  if (status == nullptr) return RESULT_INVALID_ARG;
  *status = 0;
  if (lost()) {
    *status = BUFFER_STATUS_LOST;
    return RESULT_OK;
  }
  // The looping bit is reported only along with playing, so a stopped buffer shows 0 even if its
  // last play looped.
  if (!primary() && voicePlaying()) *status = BUFFER_STATUS_PLAYING | (looping_ ? BUFFER_STATUS_LOOPING : 0);
  return RESULT_OK;
}

Result CommonSoundBuffer::restore() { return lost() ? restoreVoice() : RESULT_OK; }

Result CommonSoundBuffer::setVolume(int32_t volume) {
  if (volume < VOLUME_MIN || volume > VOLUME_MAX) return RESULT_INVALID_ARG;
  if (primary()) return RESULT_INVALID_CALL;
  volume_ = volume;
  voiceVolume(volume);
  return RESULT_OK;
}

Result CommonSoundBuffer::getVolume(int32_t* volume) {
  if (volume == nullptr) return RESULT_INVALID_ARG;
  *volume = volume_;
  return RESULT_OK;
}

Result CommonSoundBuffer::setFormat(const WaveFormat& format) {
  if (!primary()) return RESULT_INVALID_CALL;
  // The size of 1 merely satisfies the non-zero check, leaving the format to be judged. The format
  // is validated but not stored.
  BufferDesc probe{0, 1, &format};
  return checkBufferDesc(probe);
}

Result CommonSoundSystem::setCooperativeLevel(WindowHandle, uint32_t level) {
  return level >= SOUND_LEVEL_NORMAL && level <= SOUND_LEVEL_WRITEPRIMARY ? RESULT_OK : RESULT_INVALID_ARG;
}

Result CommonSoundSystem::createSoundBuffer(const BufferDesc& desc, SoundBuffer** buffer) {
  if (buffer == nullptr) return RESULT_INVALID_ARG;
  *buffer = nullptr;
  if (desc.flags & BUFFER_PRIMARY) {
    if (desc.bufferBytes != 0 || desc.format != nullptr) return RESULT_INVALID_ARG;
    return makeBuffer(nullptr, buffer);
  }
  if (Result r = checkBufferDesc(desc); failed(r)) return r;
  auto data = std::make_shared<SoundData>();
  data->format = *desc.format;
  // Fills the new buffer with silence: 8-bit PCM is unsigned with its midpoint at 128, 16-bit PCM
  // is signed around 0.
  data->samples.assign(desc.bufferBytes, desc.format->bitsPerSample == 8 ? 128 : 0);
  return makeBuffer(std::move(data), buffer);
}

Result CommonSoundSystem::duplicateSoundBuffer(SoundBuffer* original, SoundBuffer** duplicate) {
  if (original == nullptr || duplicate == nullptr) return RESULT_INVALID_ARG;
  *duplicate = nullptr;
  // The cast is unchecked, so the original must be a CommonSoundBuffer.
  auto* source = static_cast<CommonSoundBuffer*>(original);
  if (source->primary()) return RESULT_INVALID_CALL;
  // Only the sample data is handed on, not the original's volume or position.
  return makeBuffer(source->data(), duplicate);
}

}  // namespace platform
