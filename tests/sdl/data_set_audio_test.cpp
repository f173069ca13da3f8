// The generated sounds and tracks through the real mixer: every effect
// decodes and plays, every track loads and starts. In a child process, as
// the mixer opens once per process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "engine/game_folder.h"
#include "engine/music_player.h"
#include "engine/sound_manager.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/support/test_paths.h"

namespace {

void playTheWholeSet() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::sdl::SdlPlatform platform;
  gameFolder = testing_support::dataDir().string();
  EXPECT_EQ(soundManager.init(nullptr), platform::RESULT_OK);
  const char* effects[] = {"fire.wav",       "rocket.wav",     "click.wav", "explode.wav", "explode_asteroid.wav",
                           "take_bonus.wav", "enemy_fire.wav", "fuel.wav",  "alarm.wav"};
  for (size_t i = 0; i < std::size(effects); ++i) {
    soundManager.loadSound(effects[i]);
    EXPECT_NE(soundManager.sound(i), nullptr) << effects[i];
    soundManager.play(effects[i], 0, 0);
    EXPECT_TRUE(soundManager.isPlaying(effects[i])) << effects[i];
  }
  clearPlayingSounds();
  musicPlayer.create();
  for (int track = 1; track <= 10; ++track) {
    musicPlayer.load(gamePath("midi/" + std::to_string(track) + ".mid"));
    musicPlayer.play();
    EXPECT_TRUE(musicPlayer.isPlaying()) << track;
  }
  musicPlayer.release();
  soundManager.release();
}

TEST(GeneratedAudioOnTheRealMixer, EveryEffectPlaysAndEveryTrackStarts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        playTheWholeSet();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
