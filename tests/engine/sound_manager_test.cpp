/*
 * Tests loading and playing of sounds by name through the global `soundManager`, on a headless
 * audio device whose clock moves when a test calls `advance`. Wave files are built in memory,
 * written to a scratch game folder and loaded, and results are read from the platform's log, the
 * `playingSounds` list and the buffers' bytes. A sound's index follows the order of loading. The
 * last test ends the platform while sounds and music are still held, then gives them back.
 */
#include "engine/sound_manager.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/game_folder.h"
#include "engine/music_player.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/test_paths.h"
#include "tests/support/wave_bytes.h"

using namespace testing_support;

namespace {

// A second of 16-bit mono at 22050 Hz.
std::string secondOfSound() { return pcmWave(1, 22050, 16, squareWave16(1000, 22050)); }

// Gives each test a platform, a window and an empty game folder. `platform` is declared before
// `audio`, which refers into it, and both outlive the destructor's body, so the sounds are
// released while the device still exists.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    gameFolder = folder.path().string();
    // A play ends 1.0 after it started on the test's clock, whatever the file holds.
    audio.playLength = 1.0;
  }
  ~SoundManagerTest() override {
    // The playing list holds pointers to buffer slots inside the sounds, so it is emptied before
    // the sounds go.
    clearPlayingSounds();
    soundManager.release();
    gameFolder.clear();
    // A failed `init` sets this global to 0, which would silence the tests that follow.
    audioEnabled = 1;
  }

  // Writes the files, starts the manager and loads the names in list order, so the first is sound
  // 0. Empty bytes stand for a file that is not written but still loaded by name.
  void initWith(std::initializer_list<std::pair<const char*, std::string>> files) {
    for (const auto& [name, bytes] : files) {
      if (!bytes.empty()) folder.write(std::string("sound/") + name, bytes);
    }
    ASSERT_EQ(soundManager.init(&window), platform::RESULT_OK);
    for (const auto& [name, bytes] : files) soundManager.loadSound(name);
  }

  // Bytes of buffer 0 of sound `index`.
  std::string bufferBytes(size_t index) {
    // The sound must have loaded, since a failed one is null here.
    platform::SoundBuffer* buffer = soundManager.sound(index)->getBuffer(0);
    void* data = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(buffer->lock(0, 0, &data, &size, nullptr, nullptr, platform::LOCK_ENTIRE_BUFFER), 0);
    // Copied before the unlock, as the locked memory may not be used after it.
    std::string out(static_cast<char*>(data), size);
    buffer->unlock(data, size, nullptr, 0);
    return out;
  }

  platform::headless::HeadlessPlatform platform;
  platform::headless::HeadlessAudio& audio = platform.audio;
  platform::Window window;
  TempDir folder;
};

// A sound has ten buffers, so ten plays can overlap. A second sound is loaded first to show that
// the plays go to the buffers of the one named.
TEST_F(SoundManagerTest, ElevenPlaysFillTheTenBuffersInOrderThenReuseOne) {
  initWith({{"fire.wav", secondOfSound()}, {"explode.wav", secondOfSound()}});
  Sound* explode = soundManager.sound(1);
  for (int i = 0; i < 11; ++i) soundManager.play("explode.wav", 0, -600);
  // The list has an entry for each play, not for each buffer, so a reused buffer appears in it
  // twice.
  ASSERT_EQ(playingSounds.size(), 11u);
  for (uint32_t i = 0; i < 10; ++i) EXPECT_EQ(playingSounds[i].buffer, explode->bufferSlot(i)) << i;
  platform::SoundBuffer** eleventh = playingSounds[10].buffer;
  // Which of the ten is reused is left open, so the check is a range and not one slot.
  EXPECT_GE(eleventh, explode->bufferSlot(0));
  EXPECT_LE(eleventh, explode->bufferSlot(9));
  auto plays = platform.log.matching("sound: play");
  ASSERT_EQ(plays.size(), 11u);
  EXPECT_NE(plays[0].find(" at -600"), std::string::npos);

  // Once they have all ended, buffer 0 is the free one again.
  audio.advance(2.0);
  soundManager.play("explode.wav", 0, -600);
  EXPECT_EQ(playingSounds.back().buffer, explode->bufferSlot(0));
}

TEST_F(SoundManagerTest, IsPlayingFollowsBufferZeroOnly) {
  initWith({{"fire.wav", secondOfSound()}});
  EXPECT_FALSE(soundManager.isPlaying("fire.wav"));
  soundManager.play("fire.wav", 0, 0);  // buffer 0, ends at 1.0
  audio.advance(0.5);
  soundManager.play("fire.wav", 0, 0);  // buffer 1, ends at 1.5
  EXPECT_TRUE(soundManager.isPlaying("fire.wav"));
  // The clock is now at 0.5 + 0.7 = 1.2, past the end of buffer 0 at 1.0 and before that of buffer
  // 1 at 1.5.
  audio.advance(0.7);
  EXPECT_FALSE(soundManager.isPlaying("fire.wav"));  // buffer 1 still sounds
}

TEST_F(SoundManagerTest, UnknownNamesAndMissingFilesPlayNothing) {
  ASSERT_EQ(soundManager.init(&window), platform::RESULT_OK);
  // An empty list: nothing to fall back on.
  soundManager.play("fire.wav", 0, 0);
  EXPECT_FALSE(soundManager.isPlaying("fire.wav"));
  EXPECT_TRUE(playingSounds.empty());

  // The empty manager is released before `initWith` starts it again.
  soundManager.release();
  initWith({{"fire.wav", secondOfSound()}, {"missing.wav", ""}, {"click.wav", secondOfSound()}});
  // With "fire.wav" at index 0, this also shows that an unknown name does not play the first sound
  // in its place.
  soundManager.play("never.wav", 0, 0);
  soundManager.play("missing.wav", 0, 0);
  EXPECT_TRUE(platform.log.matching("sound: play").empty());
  EXPECT_EQ(soundManager.sound(1), nullptr);
  // The failed file keeps its place, so "click.wav" is still sound 2.
  EXPECT_EQ(soundManager.findSound("click.wav"), 2);
  soundManager.play("click.wav", 0, 0);
  ASSERT_EQ(playingSounds.size(), 1u);
  EXPECT_EQ(playingSounds[0].buffer, soundManager.sound(2)->bufferSlot(0));
}

TEST_F(SoundManagerTest, VolumesOutsideTheDeviceRangeAreClamped) {
  initWith({{"fire.wav", secondOfSound()}});
  // The range is 0 down to -10000. Inside it the fraction is cut off, not rounded: -600.7 is sent
  // as -600, where rounding would give -601.
  for (auto [asked, sent] : {std::pair{250.0f, "at 0"}, {-600.7f, "at -600"}, {-30000.0f, "at -10000"}}) {
    // Cleared so that the single play found below belongs to this volume.
    platform.log.clear();
    soundManager.play("fire.wav", 0, asked);
    auto plays = platform.log.matching("sound: play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_NE(plays[0].find(sent), std::string::npos) << plays[0];
  }
}

TEST_F(SoundManagerTest, WithoutSoundDeviceEverythingIsSilent) {
  // Has to be set before `init`, which is where the device is opened.
  audio.noDevice = true;
  folder.write("sound/fire.wav", secondOfSound());
  EXPECT_TRUE(platform::failed(soundManager.init(&window)));
  EXPECT_EQ(audioEnabled, 0);
  soundManager.loadSound("fire.wav");
  soundManager.play("fire.wav", 0, 0);
  EXPECT_FALSE(soundManager.isPlaying("fire.wav"));
  // The file is on disk, so the count of 0 comes from the failed start: `loadSound` does not even
  // keep a place for the name.
  EXPECT_EQ(soundManager.soundCount(), 0u);
  EXPECT_TRUE(playingSounds.empty());
}

TEST_F(SoundManagerTest, LostBuffersAreRestoredAndRefilledOrGivenUp) {
  initWith({{"fire.wav", secondOfSound()}});
  // Read while the buffer is intact, to compare with what the play puts back after the loss.
  std::string before = bufferBytes(0);
  audio.loseBuffers();
  // Two attempts to restore fail before one succeeds, so the play has to keep trying.
  audio.restoreFailures = 2;
  soundManager.play("fire.wav", 0, 0);
  EXPECT_EQ(platform.log.matching("sound: play").size(), 1u);
  EXPECT_EQ(bufferBytes(0), before);

  // A device that never comes back: the play gives up instead of hanging.
  audio.loseBuffers();
  // A negative count makes the restore fail each time.
  audio.restoreFailures = -1;
  int attemptsBefore = audio.restoreAttempts;
  soundManager.play("fire.wav", 0, 0);
  // Still the one play from before, as the log was not cleared; the higher count of attempts shows
  // that this play did try.
  EXPECT_EQ(platform.log.matching("sound: play").size(), 1u);
  EXPECT_GT(audio.restoreAttempts, attemptsBefore);
}

TEST_F(SoundManagerTest, WaveFilesLoadOrFailCleanly) {
  std::string samples16 = squareWave16(3000, 200);
  std::string samples8(100, char(200));
  std::string fmt16 = riffChunk("fmt ", formatPayload(1, 1, 22050, 16));
  std::string fmt8 = riffChunk("fmt ", formatPayload(1, 1, 11025, 8));
  struct Case {
    const char* what;
    std::string bytes;
    bool loads;
    size_t bufferSize;   // when it loads
    // In a cut-off file the rest of the buffer is silence, which is 0 for 16-bit samples and 128
    // for 8-bit ones, as those are unsigned.
    size_t samplesKept;  // bytes of samples before the silent tail
    uint8_t silence;
  };
  // The headers take 12 + 24 + 8 = 44 bytes, so 300 of the 400 sample bytes remain while the chunk
  // claims 4000. The buffer then gets the file's size, 344 bytes: 300 of samples and 44 of
  // silence. The 8-bit file claims 1000 and holds 100, which gives 144 bytes with 44 of silence.
  std::string truncated16 = riffWave(fmt16 + riffChunk("data", samples16, 4000)).substr(0, 44 + 300);
  std::string truncated8 = riffWave(fmt8 + riffChunk("data", samples8, 1000));
  Case cases[] = {
      {"plain 16-bit", pcmWave(1, 22050, 16, samples16), true, 400, 400, 0},
      {"a chunk before fmt", riffWave(riffChunk("LIST", "INFOsome comment") + fmt16 + riffChunk("data", samples16)),
       true, 400, 400, 0},
      {"a chunk between fmt and data", riffWave(fmt16 + riffChunk("junk", "x") + riffChunk("data", samples16)), true,
       400, 400, 0},
      {"14-byte fmt", riffWave(riffChunk("fmt ", formatPayload(1, 1, 22050, 16).substr(0, 14)) +
                               riffChunk("data", samples16)),
       false, 0, 0, 0},
      {"non-PCM format", riffWave(riffChunk("fmt ", formatPayload(3, 1, 22050, 32) + le16(0)) +
                                  riffChunk("data", samples16)),
       false, 0, 0, 0},
      {"non-PCM without its extra bytes", riffWave(riffChunk("fmt ", formatPayload(2, 1, 22050, 4) + le16(32)) +
                                                   riffChunk("data", samples16)),
       false, 0, 0, 0},
      {"no data chunk", riffWave(fmt16), false, 0, 0, 0},
      {"empty data chunk", riffWave(fmt16 + riffChunk("data", "")), false, 0, 0, 0},
      {"truncated 16-bit data", truncated16, true, truncated16.size(), 300, 0},
      {"truncated 8-bit data", truncated8, true, truncated8.size(), 100, 128},
      {"not a RIFF file", "RIFX" + le32(4) + "WAVE", false, 0, 0, 0},
      {"a few bytes", "RIF", false, 0, 0, 0},
      {"fmt size past the end", riffWave(riffChunk("fmt ", formatPayload(1, 1, 22050, 16), 0xFFFFFFF0)), false, 0,
       0, 0},
  };
  ASSERT_EQ(soundManager.init(&window), platform::RESULT_OK);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    std::string name = "case" + std::to_string(i) + ".wav";
    folder.write("sound/" + name, c.bytes);
    soundManager.loadSound(name);
    // A file that fails keeps its place as a null entry, so the index in the manager matches the
    // case's number.
    Sound* sound = soundManager.sound(i);
    ASSERT_EQ(sound != nullptr, c.loads) << c.what;
    if (!sound) continue;
    std::string bytes = bufferBytes(i);
    ASSERT_EQ(bytes.size(), c.bufferSize) << c.what;
    std::string tail = bytes.substr(c.samplesKept);
    // For the files that are whole, the tail is empty and this compares two empty strings.
    EXPECT_EQ(tail, std::string(tail.size(), char(c.silence))) << c.what;
    // The samples start 8 bytes after the chunk's name begins, past four bytes of name and four of
    // size.
    std::string source = c.bytes.substr(c.bytes.find("data") + 8, c.samplesKept);
    EXPECT_EQ(bytes.substr(0, c.samplesKept), source) << c.what;
  }
}

}  // namespace

namespace {

// Does not use the fixture, whose platform lives until the test is over. Here the platform ends
// with the inner block, while the manager, the playing list and the player still hold what they
// made with it.
TEST(SoundsAtExit, MayBeGivenBackAfterThePlatformHasGone) {
  TempDir folder;
  folder.write("sound/fire.wav", secondOfSound());
  folder.write("midi/1.mid", midiNote());
  gameFolder = folder.path().string();
  MusicPlayer player;
  {
    platform::headless::HeadlessPlatform platform;
    platform::Window window;
    ASSERT_EQ(soundManager.init(&window), platform::RESULT_OK);
    soundManager.loadSound("fire.wav");
    soundManager.play("fire.wav", 0, 0);
    player.load(gamePath("midi/1.mid"));
    player.play();
    // Both must be sounding at this point, or the checks after the block would pass without the
    // platform's end having stopped anything.
    ASSERT_TRUE(soundManager.isPlaying("fire.wav"));
    ASSERT_TRUE(player.isPlaying());
  }
  // Nothing sounds once the platform has ended.
  EXPECT_FALSE(soundManager.isPlaying("fire.wav"));
  EXPECT_FALSE(player.isPlaying());
  // As the game's static objects are destroyed at exit.
  player.release();
  clearPlayingSounds();
  soundManager.release();
  // Release clears the player's pointers even though the platform that made the objects is gone.
  EXPECT_EQ(player.performance, nullptr);
  EXPECT_EQ(player.segment, nullptr);
  EXPECT_TRUE(playingSounds.empty());
  EXPECT_EQ(soundManager.soundCount(), 0u);
  gameFolder.clear();
}

}  // namespace
