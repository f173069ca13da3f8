// The generated sounds through the game's wave reader, and the tracks through
// the platform's MIDI check, with their length read from the events.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/wave_file.h"
#include "platform/audio_common.h"
#include "tests/support/test_paths.h"

namespace {

using testing_support::dataDir;

// Each file is opened, its format checked, and its samples read in one go. The ASSERT checks stop
// the test at the first file that fails to open or read, since the later checks depend on that
// data.
TEST(GeneratedSounds, EveryEffectReadsAsShortSixteenBitPcmAt22050) {
  for (const char* name : {"fire.wav", "rocket.wav", "click.wav", "explode.wav", "explode_asteroid.wav",
                           "take_bonus.wav", "enemy_fire.wav", "fuel.wav", "alarm.wav"}) {
    SCOPED_TRACE(name);
    WaveFile wave;
    ASSERT_EQ(wave.open((dataDir() / "sound" / name).string(), nullptr, WaveFile::MODE_READ), platform::RESULT_OK);
    EXPECT_EQ(wave.format().formatTag, 1);
    EXPECT_EQ(wave.format().samplesPerSecond, 22050u);
    EXPECT_EQ(wave.format().bitsPerSample, 16);
    // Two bytes a sample and one channel make 44100 bytes a second, so a mono sound must be longer
    // than 882 bytes (20 ms) and shorter than 88200 (2 s).
    const uint32_t bytesPerSecond = 22050 * 2 * wave.format().channels;
    EXPECT_GT(wave.size(), bytesPerSecond / 50);
    EXPECT_LT(wave.size(), bytesPerSecond * 2);
    // Something is heard: the loudest sample is well above silence.
    std::vector<uint8_t> data(wave.size());
    uint32_t got = 0;
    ASSERT_EQ(wave.read(data.data(), wave.size(), &got), platform::RESULT_OK);
    ASSERT_EQ(got, wave.size());
    int peak = 0;
    // Samples are little endian: the bytes 0x40 0x1F make 0x1F40, or 8000, which just misses the
    // limit below. The value widens to int before abs, so -32768 does not overflow.
    for (size_t i = 0; i + 1 < data.size(); i += 2)
      peak = std::max(peak, std::abs(static_cast<int16_t>(data[i] | (data[i + 1] << 8))));
    EXPECT_GT(peak, 8000);
  }
}

// Seconds a standard MIDI file plays: its longest track, through its tempo changes.
double playingSeconds(const std::vector<uint8_t>& f, int* channelTenNotes) {
  // Reads n bytes with the highest first, as MIDI stores its numbers. The at() call throws on a
  // file that is cut short instead of reading past its end.
  auto be = [&](size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | f.at(at + i);
    return v;
  };
  // Bytes 10 and 11 hold the number of tracks, 12 and 13 the ticks in a quarter note; the first
  // track chunk follows at 14.
  const uint32_t division = be(12, 2), tracks = be(10, 2);
  // Until a tempo event says otherwise, a quarter note lasts 500000 microseconds, which is 120
  // beats a minute.
  std::vector<std::pair<uint32_t, uint32_t>> tempos = {{0, 500000}};
  std::vector<uint32_t> ends;
  size_t at = 14;
  for (uint32_t t = 0; t < tracks; ++t) {
    EXPECT_EQ(be(at, 4), 0x4D54726Bu);  // "MTrk"
    const size_t end = at + 8 + be(at + 4, 4);
    uint32_t tick = 0;
    uint8_t status = 0;
    at += 8;
    bool ended = false;
    while (at < end && !ended) {
      uint32_t delta = 0;
      uint8_t b;
      // Delta times come in groups of seven bits, and a set top bit means another byte follows.
      // The bytes 0x81 0x48 give 1 * 128 + 72 = 200 ticks.
      do {
        b = f.at(at++);
        delta = (delta << 7) | (b & 0x7F);
      } while (b & 0x80);
      tick += delta;
      // A byte without the top bit is already data: the event then reuses the last status, and
      // nothing is consumed here.
      if (f.at(at) & 0x80) status = f.at(at++);
      if (status == 0xFF) {
        const uint8_t type = f.at(at++);
        const uint8_t length = f.at(at++);
        // The three bytes of a tempo event are the new microseconds per quarter note, kept with
        // the tick at which they take effect.
        if (type == 0x51) tempos.push_back({tick, be(at, 3)});
        ended = type == 0x2F;
        at += length;
      } else {
        const int kind = status & 0xF0;
        // Channel ten is stored as 9, and a note-on with velocity 0 is really a note-off, so it
        // does not count.
        if (kind == 0x90 && (status & 0x0F) == 9 && f.at(at + 1) > 0) ++*channelTenNotes;
        // Program change and channel pressure carry one data byte, the other channel messages two.
        at += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
      }
    }
    EXPECT_TRUE(ended) << "track " << t << " has no end";
    ends.push_back(tick);
    at = end;
  }
  uint32_t last = 0;
  for (uint32_t e : ends) last = std::max(last, e);
  double seconds = 0;
  // Each tempo holds until the next one, the last until the final tick. At 480 ticks a quarter,
  // 960 ticks of 500000 microseconds add 1 s. When a file sets its tempo at tick 0, the default
  // entry covers no ticks and adds nothing.
  for (size_t i = 0; i < tempos.size(); ++i) {
    uint32_t from = tempos[i].first, to = i + 1 < tempos.size() ? tempos[i + 1].first : last;
    if (to > from) seconds += double(to - from) / division * tempos[i].second / 1e6;
  }
  return seconds;
}

TEST(GeneratedMusic, TenTracksPassTheMidiCheckAndPlayAboutAMinuteWithDrums) {
  std::vector<std::vector<uint8_t>> tracks;
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(platform::readMidiFile((dataDir() / "midi" / (std::to_string(i) + ".mid")).string(), &bytes),
              platform::RESULT_OK);
    int drumNotes = 0;
    const double seconds = playingSeconds(bytes, &drumNotes);
    EXPECT_GT(seconds, 45);
    EXPECT_LT(seconds, 80);
    EXPECT_GT(drumNotes, 100);
    // Each new track is compared with all the earlier ones, so no two of the ten may be the same
    // file under different numbers.
    for (const auto& other : tracks) EXPECT_NE(other, bytes);
    tracks.push_back(bytes);
  }
}

}  // namespace
