// The real mixer opens once per process and stays open, so every test here
// runs its body in a child process of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/game_folder.h"
#include "engine/music_player.h"
#include "engine/sound_manager.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/services.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/support/test_paths.h"
#include "tests/support/wave_bytes.h"

using namespace testing_support;
using namespace std::chrono_literals;

namespace {

// Runs `body` in a fresh child process; the child's exit code carries the verdict.
template <typename Body>
void inOwnProcess(Body body) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        body();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// Waits up to `limit` for `done`; true when it came.
template <typename Done>
bool waitFor(Done done, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return done();
}

void setUpGame(const TempDir& folder) {
  gameFolder = folder.path().string();
  ASSERT_EQ(soundManager.init(nullptr), platform::RESULT_OK);
  ASSERT_EQ(audioEnabled, 1);
}

TEST(RealMixer, AShortSoundPlaysAndThenStops) {
  inOwnProcess([] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::sdl::SdlPlatform platform;
    TempDir folder;
    folder.write("sound/beep.wav", pcmWave(1, 22050, 16, squareWave16(4000, 22050 / 5)));
    // 8-bit stereo at another rate goes through the mixer's conversion.
    folder.write("sound/low.wav", pcmWave(2, 11025, 8, std::string(11025 / 2, char(200))));
    setUpGame(folder);
    soundManager.loadSound("beep.wav");
    soundManager.loadSound("low.wav");
    for (const char* name : {"beep.wav", "low.wav"}) {
      soundManager.play(name, 0, 0);
      EXPECT_TRUE(soundManager.isPlaying(name)) << name;
      EXPECT_TRUE(waitFor([name] { return !soundManager.isPlaying(name); }, 3000ms)) << name;
    }
    // Remaking the sound system keeps the mixer: the sound plays again.
    clearPlayingSounds();
    soundManager.release();
    setUpGame(folder);
    soundManager.loadSound("beep.wav");
    soundManager.play("beep.wav", 0, 0);
    EXPECT_TRUE(soundManager.isPlaying("beep.wav"));
    clearPlayingSounds();
    soundManager.release();
  });
}

TEST(RealMixer, SoundsAndMusicOutliveTheBackendSafely) {
  inOwnProcess([] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir folder;
    folder.write("sound/beep.wav", pcmWave(1, 22050, 16, squareWave16(4000, 22050)));
    folder.write("midi/1.mid", midiNote(960));
    {
      platform::sdl::SdlPlatform platform;
      setUpGame(folder);
      soundManager.loadSound("beep.wav");
      soundManager.play("beep.wav", 0, 0);
      musicPlayer.create();
      musicPlayer.load(gamePath("midi/1.mid"));
      musicPlayer.play();
      ASSERT_TRUE(musicPlayer.isPlaying());
    }
    // The backend is gone with both still sounding: they read as silent and
    // are given back without touching the closed mixer.
    EXPECT_FALSE(soundManager.isPlaying("beep.wav"));
    EXPECT_FALSE(musicPlayer.isPlaying());
    soundManager.play("beep.wav", 0, 0);
    clearPlayingSounds();
    musicPlayer.release();
    soundManager.release();
  });
}

TEST(RealMixer, AMidiTrackPlaysAndThenStops) {
  inOwnProcess([] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::sdl::SdlPlatform platform;
    ASSERT_FALSE(platform::sdl::chosenSoundFonts().empty());
    TempDir folder;
    folder.write("midi/1.mid", midiNote(96));  // half a second
    folder.write("midi/2.mid", "MThe not quite a MIDI header");
    setUpGame(folder);
    // The mixer would take these bytes for music; the loader does not.
    platform::MusicLoader* loader = nullptr;
    platform::MusicSegment* segment = nullptr;
    ASSERT_EQ(platform::services().audio->createMusicLoader(&loader), platform::RESULT_OK);
    EXPECT_EQ(loader->loadSegment(gamePath("midi/2.mid"), &segment), platform::RESULT_NOT_MIDI);
    EXPECT_EQ(segment, nullptr);
    loader->release();
    musicPlayer.create();
    musicPlayer.load(gamePath("midi/1.mid"));
    musicPlayer.play();
    musicPlayer.setVolume(4000);
    EXPECT_TRUE(musicPlayer.isPlaying());
    // The synthesiser lets the last note ring out for about two seconds.
    EXPECT_TRUE(waitFor([] { return !musicPlayer.isPlaying(); }, 8000ms));
    musicPlayer.release();
    soundManager.release();
  });
}

TEST(RealMixer, WithoutSoundOutputTheGameRunsSilent) {
  inOwnProcess([] {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::sdl::SdlPlatform platform;
    TempDir folder;
    folder.write("sound/beep.wav", pcmWave(1, 22050, 16, squareWave16(4000, 2205)));
    folder.write("midi/1.mid", midiNote());
    gameFolder = folder.path().string();
    EXPECT_TRUE(platform::failed(soundManager.init(nullptr)));
    EXPECT_EQ(audioEnabled, 0);
    soundManager.loadSound("beep.wav");
    soundManager.play("beep.wav", 0, 0);
    EXPECT_FALSE(soundManager.isPlaying("beep.wav"));
    musicPlayer.create();
    musicPlayer.load(gamePath("midi/1.mid"));
    musicPlayer.play();
    musicPlayer.setVolume(5000);
    EXPECT_FALSE(musicPlayer.isPlaying());
    EXPECT_FALSE(platform::sdl::mixerOpen());
    musicPlayer.release();
    soundManager.release();
  });
}

// Peaks of the bursts of sound in 16-bit stereo output, bursts being
// separated by at least `gap` silent frames.
std::vector<int> burstPeaks(const std::string& raw, size_t gap) {
  std::vector<int> peaks;
  size_t quiet = gap;
  for (size_t i = 0; i + 4 <= raw.size(); i += 4) {
    int left = int16_t(uint8_t(raw[i]) | uint8_t(raw[i + 1]) << 8);
    int level = std::abs(left);
    if (level == 0) {
      ++quiet;
      continue;
    }
    if (quiet >= gap) peaks.push_back(0);
    quiet = 0;
    peaks.back() = std::max(peaks.back(), level);
  }
  return peaks;
}

// Runs `play` on the real backend with the mixer's output going to a file
// named `name`, and returns that output.
template <typename Play>
std::string mixerOutput(const char* name, Play play) {
  std::string outFile = outputPath(name).string();
  std::remove(outFile.c_str());
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", outFile.c_str(), 1);
  {
    platform::sdl::SdlPlatform platform;
    TempDir folder;
    play(folder);
    std::this_thread::sleep_for(500ms);  // let the output file catch up
  }
  std::ifstream in(outFile, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(RealMixer, SixHundredthsOfADecibelDownIsHalfTheAmplitude) {
  inOwnProcess([] {
    std::string raw = mixerOutput("mixer-volume.raw", [](TempDir& folder) {
      folder.write("sound/tone.wav", pcmWave(1, 22050, 16, squareWave16(8000, 22050 / 10)));
      setUpGame(folder);
      soundManager.loadSound("tone.wav");
      for (float volume : {0.0f, -600.0f}) {
        soundManager.play("tone.wav", 0, volume);
        ASSERT_TRUE(waitFor([] { return !soundManager.isPlaying("tone.wav"); }, 3000ms));
        std::this_thread::sleep_for(300ms);
      }
      clearPlayingSounds();
      soundManager.release();
    });
    std::vector<int> peaks = burstPeaks(raw, 2000);
    ASSERT_EQ(peaks.size(), 2u) << raw.size() << " bytes of output";
    EXPECT_NEAR(peaks[0], 8000, 80);
    EXPECT_NEAR(double(peaks[1]) / peaks[0], 0.5, 0.02);
  });
}

// Tracks share one synthesiser: each starts from rest, so the same note
// sounds the same on the next track, here at the master volume 6 dB down.
TEST(RealMixer, EveryTrackSoundsAfreshAtTheMasterVolume) {
  inOwnProcess([] {
    std::string raw = mixerOutput("mixer-music.raw", [](TempDir& folder) {
      folder.write("midi/1.mid", midiNote(48));
      folder.write("midi/2.mid", midiNote(48));
      setUpGame(folder);
      musicPlayer.create();
      for (int track : {1, 2}) {
        musicPlayer.load(gamePath("midi/" + std::to_string(track) + ".mid"));
        musicPlayer.setVolume(track == 1 ? 5000 : 4400);
        musicPlayer.play();
        ASSERT_TRUE(musicPlayer.isPlaying()) << track;
        ASSERT_TRUE(waitFor([] { return !musicPlayer.isPlaying(); }, 8000ms)) << track;
        std::this_thread::sleep_for(300ms);
      }
      musicPlayer.release();
      soundManager.release();
    });
    std::vector<int> peaks = burstPeaks(raw, 2000);
    ASSERT_EQ(peaks.size(), 2u) << raw.size() << " bytes of output";
    EXPECT_GT(peaks[0], 1000);
    EXPECT_NEAR(double(peaks[1]) / peaks[0], 0.5, 0.03);
  });
}

}  // namespace
