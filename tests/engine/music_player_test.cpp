/*
 * Drives the music player against a headless platform and judges it by the platform's log, message
 * boxes and simulated audio clock. The fixture writes ten small tracks into a temporary game
 * folder. Tests load a track before playing it, and some change global settings that the fixture
 * puts back.
 */
#include "engine/music_player.h"

#include <gtest/gtest.h>

#include "engine/game_folder.h"
#include "engine/random.h"
#include "engine/sound_manager.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/test_paths.h"
#include "tests/support/wave_bytes.h"

using namespace testing_support;

namespace {

class MusicPlayerTest : public ::testing::Test {
 protected:
  MusicPlayerTest() {
    gameFolder = folder.path().string();
    for (int track = 1; track <= 10; ++track)
      folder.write("midi/" + std::to_string(track) + ".mid", midiNote());
    // The flag is static and outlives a player, so without this reset an earlier test could use up
    // the single box that the missing-track test expects.
    MusicPlayer::missingTrackBoxShown = false;
    player.create();
  }
  ~MusicPlayerTest() override {
    player.release();
    gameFolder.clear();
    // One test switches audio off; restoring it here keeps the later tests from running silent.
    audioEnabled = 1;
  }

  // Members are destroyed in reverse order, so the player goes before the folder and platform it
  // was used with.
  platform::headless::HeadlessPlatform platform;
  TempDir folder;
  MusicPlayer player;
};

// The first pick is never 1 and no track follows itself, so with two tracks the order is forced
// and needs no seed.
TEST_F(MusicPlayerTest, TwoTracksAlternateFromTheFirstCall) {
  int expected[] = {2, 1, 2, 1, 2};
  for (int track : expected) {
    player.loadRandomTrack(2);
    EXPECT_EQ(player.currentTrack, track);
  }
  EXPECT_NE(platform.log.matching("music: load").back().find("/midi/2.mid"), std::string::npos);
}

TEST_F(MusicPlayerTest, NoTrackFollowsItselfAndTheFirstIsNeverOne) {
  for (unsigned seed : {1u, 7u, 12345u}) {
    seedRandom(seed);
    MusicPlayer fresh;
    fresh.loadRandomTrack(9);
    EXPECT_NE(fresh.currentTrack, 1);
    for (int i = 0; i < 200; ++i) {
      int before = fresh.currentTrack;
      fresh.loadRandomTrack(9);
      ASSERT_NE(fresh.currentTrack, before);
      ASSERT_GE(fresh.currentTrack, 1);
      ASSERT_LE(fresh.currentTrack, 9);
    }
  }
}

// With a single track the no-repeat rule gives way, and the second call loads the file again
// instead of skipping it.
TEST_F(MusicPlayerTest, OneTrackRepeatsAndNoTracksLoadNothing) {
  player.loadRandomTrack(1);
  player.loadRandomTrack(1);
  EXPECT_EQ(player.currentTrack, 1);
  EXPECT_EQ(platform.log.matching("music: load").size(), 2u);
  platform.log.clear();
  player.loadRandomTrack(0);
  EXPECT_TRUE(platform.log.matching("music: load").empty());
}

TEST_F(MusicPlayerTest, PlaysOnceAtTheMasterVolumeItIsGiven) {
  player.load(gamePath("midi/3.mid"));
  player.play();
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.started, 1);
  // The two ends tested, 0 to -5000 and 5000 to 0, are both the argument minus 5000.
  player.setVolume(0);
  EXPECT_EQ(platform.audio.masterVolume, -5000);
  player.setVolume(5000);
  EXPECT_EQ(platform.audio.masterVolume, 0);
  platform.audio.advance(platform.audio.musicLength);
  EXPECT_FALSE(player.isPlaying());
}

// Covers an absent file, a file with the wrong content and an absent folder; three failures still
// give one box.
TEST_F(MusicPlayerTest, AMissingTrackShowsOneBoxAndLeavesThePlayerSilent) {
  folder.write("midi/4.mid", "RIFF this is no MIDI file");
  for (const char* path : {"midi/missing.mid", "midi/4.mid", "nowhere/1.mid"}) {
    player.load(gamePath(path));
    player.play();
    EXPECT_FALSE(player.isPlaying()) << path;
  }
  auto& boxes = platform.system.messageBoxes;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Media not found, sample will now quit");
  EXPECT_EQ(boxes[0].caption, "DirectMusic Tutorial");
  EXPECT_TRUE(platform.log.matching("music: play").empty());
  // A later good track plays again.
  player.load(gamePath("midi/2.mid"));
  player.play();
  EXPECT_TRUE(player.isPlaying());
}

TEST_F(MusicPlayerTest, StopAndSilenceAreSafeOnAnyPlayer) {
  // This player has had neither create nor load called on it.
  MusicPlayer never;
  never.stop();
  never.setVolume(100);
  never.play();
  EXPECT_FALSE(never.isPlaying());

  audioEnabled = 0;
  player.loadRandomTrack(10);
  player.play();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_TRUE(platform.log.matching("music: load").empty());
}

// After a stop, play alone stays silent; the track has to be loaded again first.
TEST_F(MusicPlayerTest, StopEndsTheTrackUntilTheNextLoad) {
  player.load(gamePath("midi/5.mid"));
  player.play();
  player.stop();
  EXPECT_FALSE(player.isPlaying());
  player.play();
  EXPECT_FALSE(player.isPlaying());
  player.load(gamePath("midi/5.mid"));
  player.play();
  EXPECT_TRUE(player.isPlaying());
}

}  // namespace
