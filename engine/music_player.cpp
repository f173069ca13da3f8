/*
 * Loads one MIDI track at a time and plays it through a loader, a performance and a segment that
 * the player owns. loadRandomTrack picks a number and hands its path to load, which releases the
 * old objects, creates new ones and fills the segment; play must then be called to start the
 * sound. stop also closes the performance down, so load comes before the next play.
 */
#include "engine/music_player.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/file_access.h"
#include "engine/game_folder.h"
#include "engine/sound_manager.h"
#include "engine/utilities.h"
#include "platform/services.h"
#include "platform/system.h"

MusicPlayer musicPlayer;

namespace {

constexpr uint32_t kPerformanceChannels = 64;
constexpr int kVolumeOffset = 5000;

}  // namespace

bool MusicPlayer::missingTrackBoxShown = false;

// Takes over the three pointers and leaves null in `other`, so its destructor releases nothing
// that now belongs here. The self check keeps release from freeing the objects about to be kept.
MusicPlayer& MusicPlayer::operator=(MusicPlayer&& other) noexcept {
  if (this == &other) return *this;
  release();
  loader = std::exchange(other.loader, nullptr);
  performance = std::exchange(other.performance, nullptr);
  segment = std::exchange(other.segment, nullptr);
  previousTrack = other.previousTrack;
  currentTrack = other.currentTrack;
  segmentLength = other.segmentLength;
  started = other.started;
  return *this;
}

void MusicPlayer::create() {
  platform::AudioFactory* audio = platform::services().audio;
  if (audio == nullptr) return;
  if (loader == nullptr) audio->createMusicLoader(&loader);
  if (performance == nullptr) audio->createMusicPerformance(&performance);
  if (performance) performance->initAudio(kPerformanceChannels);
}

void MusicPlayer::load(const std::string& path) {
  if (!audioEnabled) return;
  release();
  create();
  platform::Result r = platform::RESULT_FAIL;
  // Anything but a regular file is a missing track: opening a pipe by that
  // name would never return.
  std::error_code error;
  // The error_code overload reports a failed lookup as false instead of throwing.
  const bool regular = std::filesystem::is_regular_file(path, error);
  if (loader && regular) r = loader->loadSegment(path, &segment);
  if (platform::succeeded(r) && segment) {
    segment->getLength(&segmentLength);
    return;
  }
  segment = nullptr;
  reportFileProblem(path, regular ? "cannot be loaded as music" : "is missing or not a regular file",
                    "there is no music until the next track");
  if (!missingTrackBoxShown) {
    missingTrackBoxShown = true;
    constexpr auto kPlainBox = static_cast<platform::MessageBoxIcon>(0);  // an OK button and no icon
    platform::messageBox(nullptr, "Media not found, sample will now quit", "DirectMusic Tutorial", kPlainBox);
  }
}

void MusicPlayer::play() {
  if (!audioEnabled || segment == nullptr || performance == nullptr) return;
  segment->download(performance);
  performance->playSegment(segment, 0, 0);
  started = 1;
}

// A value of 5000 passes 0, and 3000 passes -2000, which is 20 dB quieter. The value is not
// stored, and without a performance the call does nothing.
void MusicPlayer::setVolume(int value) {
  if (performance) performance->setMasterVolume(value - kVolumeOffset);
}

void MusicPlayer::stop() {
  if (performance == nullptr) return;
  performance->stop();
  performance->closeDown();
}

// Stops the performance while its pointer is still valid; the nulls let release run again, as it
// does in load and the destructor.
void MusicPlayer::release() {
  stop();
  if (loader) loader->release();
  if (performance) performance->release();
  if (segment) segment->release();
  loader = nullptr;
  performance = nullptr;
  segment = nullptr;
}

bool MusicPlayer::isPlaying() {
  return segment != nullptr && performance != nullptr &&
         performance->isPlaying(segment) == platform::RESULT_OK;
}

void MusicPlayer::loadRandomTrack(int count) {
  // With fewer than two tracks "different from the last" cannot always be
  // had: one track plays again and again, none plays nothing.
  if (count <= 0) return;
  previousTrack = currentTrack;
  // With one track the loop below would never end once previousTrack is 1.
  if (count == 1) {
    currentTrack = 1;
  } else {
    // With count 2 and track 1 last, draws repeat until 2 comes up.
    do {
      currentTrack = randomInt(0, count) + 1;
    } while (currentTrack == previousTrack);
  }
  load(gamePath("midi/" + std::to_string(currentTrack) + ".mid"));
}
