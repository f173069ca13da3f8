#pragma once
// Silent audio that keeps a log. Every play, stop, volume and music call is
// written to the call log ("sound: ...", "music: ..."); time stands still
// until the test advances it, and a sound sounds for its own length (bytes
// over bytes per second) unless the test sets `playLength`.

#include <memory>
#include <set>
#include <string>

#include "platform/audio.h"
#include "platform/headless/call_log.h"

namespace platform::headless {

class HeadlessSoundBuffer;

class HeadlessAudio : public AudioFactory {
 public:
  explicit HeadlessAudio(CallLog& log) : log_(log) {}
  ~HeadlessAudio() override { *alive_ = false; }
  HeadlessAudio(const HeadlessAudio&) = delete;
  HeadlessAudio& operator=(const HeadlessAudio&) = delete;

  // Script.
  bool noDevice = false;       // no sound output: the sound system cannot be made
  double playLength = -1.0;    // seconds each sound plays; negative: its own length
  double musicLength = 10.0;   // seconds each music segment plays
  int restoreFailures = 0;     // restores of a lost buffer that fail first; -1: all
  void advance(double seconds) { now += seconds; }
  // Every buffer made so far reports itself lost until restored.
  void loseBuffers();

  // Inspection.
  double now = 0.0;
  int32_t masterVolume = 0;
  int restoreAttempts = 0;
  size_t liveBuffers() const { return buffers_.size(); }
  std::string playingMusic() const;

  Result createSoundSystem(SoundSystem** system) override;
  Result createMusicLoader(MusicLoader** loader) override;
  Result createMusicPerformance(MusicPerformance** performance) override;

  CallLog& log() { return log_; }
  // False once this object is gone: the game's static sounds and music are
  // given back at exit, after a test's platform has ended.
  std::shared_ptr<bool> alive() const { return alive_; }
  // For the buffers and the music objects.
  std::set<HeadlessSoundBuffer*>& buffers() { return buffers_; }
  const void* musicSegment = nullptr;  // the segment last played
  std::string musicPath;
  double musicStarted = 0.0;
  int nextBufferId = 0;

 private:
  CallLog& log_;
  std::set<HeadlessSoundBuffer*> buffers_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::headless
