// The synthesiser's fonts cut to a track's programs: what the MIDI scan
// reads, what a cut font holds, what a damaged font or file falls back to,
// and that the music sounds sample for sample as with the whole font.
#include "platform/sdl/soundfont_subset.h"

#include <gtest/gtest.h>
#include <fluidsynth.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/soundfont_bytes.h"
#include "tests/support/test_paths.h"
#include "tests/support/wave_bytes.h"

using namespace testing_support;
using platform::sdl::cutSoundFont;
using platform::sdl::midiProgramsSelected;
using platform::sdl::MidiPrograms;
using platform::sdl::TrackSoundFonts;

namespace {

const char* const kGeneralMidiFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kSampleRate = 22050;

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::string midiFile(const std::vector<std::string>& tracks, int format = 1) {
  std::string out = "MThd" + be32(6) + '\0' + char(format) + '\0' + char(tracks.size()) + '\0' + char(96);
  for (const std::string& t : tracks) out += "MTrk" + be32(uint32_t(t.size())) + t;
  return out;
}
const std::string kEnd("\x00\xFF\x2F\x00", 4);

MidiPrograms programsOf(std::initializer_list<int> list) {
  MidiPrograms p;
  for (int i : list) p.set(size_t(i));
  return p;
}

// The synthesiser's complaints about damaged files, silenced for a test.
struct Quiet {
  Quiet() {
    for (int level : {FLUID_ERR, FLUID_WARN}) fluid_set_log_function(level, nullptr, nullptr);
  }
  ~Quiet() {
    for (int level : {FLUID_ERR, FLUID_WARN}) fluid_set_log_function(level, fluid_default_log_function, nullptr);
  }
};

// ---------------------------------------------------------------- a synthesiser offline

// The synthesiser as the game sets it up, rendered offline.
struct Synth {
  fluid_settings_t* settings = new_fluid_settings();
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;

  Synth() {
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings, "synth.polyphony", 128);
    synth = new_fluid_synth(settings);
  }
  ~Synth() {
    if (player) delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
  }
  void play(const std::vector<uint8_t>& midi) {
    if (player) delete_fluid_player(player);
    player = new_fluid_player(synth);
    ASSERT_EQ(fluid_player_add_mem(player, midi.data(), midi.size()), FLUID_OK);
    fluid_player_set_loop(player, 1);
    ASSERT_EQ(fluid_player_play(player), FLUID_OK);
  }
  std::vector<int16_t> render(double seconds) {
    std::vector<int16_t> out(size_t(seconds * kSampleRate) * 2);
    for (size_t at = 0; at < out.size(); at += 2048) {
      int frames = int(std::min<size_t>(1024, (out.size() - at) / 2));
      fluid_synth_write_s16(synth, frames, out.data() + at, 0, 2, out.data() + at, 1, 2);
    }
    return out;
  }
  // Bank and program of every preset the synthesiser holds.
  std::set<std::pair<int, int>> presets() {
    std::set<std::pair<int, int>> all;
    for (int i = 0; i < fluid_synth_sfcount(synth); ++i) {
      fluid_sfont_t* font = fluid_synth_get_sfont(synth, i);
      fluid_sfont_iteration_start(font);
      while (fluid_preset_t* p = fluid_sfont_iteration_next(font))
        all.insert({fluid_preset_get_banknum(p), fluid_preset_get_num(p)});
    }
    return all;
  }
};

// The programs the synthesiser's own player sends while playing `midi` through.
std::set<int> programsThePlayerSends(const std::vector<uint8_t>& midi) {
  Synth s;
  std::set<int> sent;
  fluid_player_t* player = new_fluid_player(s.synth);
  fluid_player_add_mem(player, midi.data(), midi.size());
  fluid_player_set_playback_callback(
      player,
      [](void* data, fluid_midi_event_t* event) {
        if (fluid_midi_event_get_type(event) == 0xC0)
          static_cast<std::set<int>*>(data)->insert(fluid_midi_event_get_program(event));
        return FLUID_OK;
      },
      &sent);
  fluid_player_play(player);
  std::vector<int16_t> block(2048);
  for (int i = 0; i < 200 && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING; ++i)
    fluid_synth_write_s16(s.synth, 1024, block.data(), 0, 2, block.data(), 1, 2);
  delete_fluid_player(player);
  return sent;
}

// ---------------------------------------------------------------- the MIDI scan

TEST(MidiProgramsSelected, ReadsProgramChangesAsThePlayerDoes) {
  struct Case {
    const char* what;
    std::string midi;
    std::optional<std::set<int>> programs;  // nullopt: refused
  };
  const std::string noteOn("\x00\x90\x3C\x64", 4);
  const std::vector<Case> cases = {
      {"two tracks, one running status", midiFile({std::string("\x00\xC0\x05\x00\xC1\x09\x00\x0A", 8) + kEnd,
                                                   std::string("\x00\xC9\x19", 3) + noteOn + kEnd}),
       std::set<int>{5, 9, 10, 25}},
      {"no program change", midiFile({noteOn + kEnd}), std::set<int>{}},
      {"no track at all", midiFile({}), std::set<int>{}},
      {"events after the end of track are skipped", midiFile({std::string("\x00\xC0\x05", 3) + kEnd +
                                                               std::string("\x00\xC0\x07", 3)}),
       std::set<int>{5}},
      {"a track with no end of track event", midiFile({std::string("\x00\xC0\x05", 3)}), std::set<int>{5}},
      {"sysex, meta and controllers between", midiFile({std::string("\x00\xF0\x03\x7E\x7F\xF7", 6) +
                                                       std::string("\x00\xFF\x51\x03\x07\xA1\x20", 7) +
                                                       std::string("\x00\xB0\x00\x05\x00\xC0\x30", 7) + kEnd}),
       std::set<int>{48}},
      {"format 0", midiFile({std::string("\x00\xC0\x05", 3) + kEnd}, 0), std::set<int>{5}},
      {"truncated track", midiFile({std::string("\x00\xC0\x05", 3) + kEnd}).substr(0, 25), std::nullopt},
      {"running status at a track's start", midiFile({std::string("\x00\x05", 2) + kEnd}), std::nullopt},
      {"running status carried into the next track",
       midiFile({std::string("\x00\xC0\x05", 3) + kEnd, std::string("\x00\x06", 2) + kEnd}), std::nullopt},
      {"running status after a meta event", midiFile({std::string("\x00\xFF\x01\x00\x00\x05", 6) + kEnd}),
       std::nullopt},
      {"a sysex longer than the track", midiFile({std::string("\x00\xF0\xFF\xFF\xFF\x7F", 6) + kEnd}),
       std::nullopt},
      {"a meta event longer than the track", midiFile({std::string("\x00\xFF\x01\x8F\xFF\xFF\x7F", 7) + kEnd}),
       std::nullopt},
      {"a five-byte length", midiFile({std::string("\x81\x80\x80\x80\x00\xC0\x05", 7) + kEnd}), std::nullopt},
      {"an event running past its track", midiFile({std::string("\x00\x90\x3C", 3), kEnd}), std::nullopt},
      {"a program number with its top bit", midiFile({std::string("\x00\xC0\x85", 3) + kEnd}), std::nullopt},
      {"an end of track with data", midiFile({std::string("\x00\xFF\x2F\x01\x00", 5)}), std::nullopt},
      {"a tempo of the wrong length", midiFile({std::string("\x00\xFF\x51\x02\x07\xA1", 6) + kEnd}),
       std::nullopt},
      {"a system message", midiFile({std::string("\x00\xF2\x00\x00", 4) + kEnd}), std::nullopt},
      {"a chunk that is not a track", midiFile({kEnd}).replace(14, 4, "XTrk"), std::nullopt},
      {"a track length past the file", midiFile({kEnd}).replace(18, 4, be32(0x7FFFFFF0)), std::nullopt},
      {"a header of another length", midiFile({kEnd}).replace(4, 4, be32(7)), std::nullopt},
      {"SMPTE time", midiFile({kEnd}).replace(12, 1, "\xE7"), std::nullopt},
      {"more tracks than the file holds", midiFile({kEnd}).replace(11, 1, "\x02"), std::nullopt},
      {"a track count past the player's", midiFile({kEnd}).replace(10, 1, "\x01"), std::nullopt},
      {"too short for a header", "MThd", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<MidiPrograms> scanned = midiProgramsSelected(bytesOf(c.midi));
    ASSERT_EQ(scanned.has_value(), c.programs.has_value()) << c.what;
    if (!scanned) continue;
    std::set<int> found;
    for (int p = 0; p < 128; ++p)
      if ((*scanned)[size_t(p)]) found.insert(p);
    EXPECT_EQ(found, *c.programs) << c.what;
    // What the scan reads is what the player really sends.
    EXPECT_EQ(programsThePlayerSends(bytesOf(c.midi)), *c.programs) << c.what;
  }
}

// Every truncation and many single-byte changes of a small file: the scan
// never reads out of bounds, and whatever it accepts it reads no fewer
// programs from than the player sends.
TEST(MidiProgramsSelected, DamagedFilesNeverHideAProgramThePlayerSends) {
  Quiet quiet;
  const std::string base = midiFile({std::string("\x00\xC0\x05\x00\xFF\x51\x03\x07\xA1\x20\x00\xC1\x09", 13) + kEnd,
                                     std::string("\x00\xC9\x19\x00\x99\x24\x64\x10\x24\x00", 10) + kEnd});
  std::vector<std::string> damaged;
  for (size_t n = 0; n < base.size(); ++n) damaged.push_back(base.substr(0, n));
  for (size_t at = 0; at < base.size(); ++at)
    for (int change : {0x00, 0x7F, 0x80, 0xC0, 0xFF}) {
      std::string m = base;
      m[at] = char(change);
      damaged.push_back(m);
    }
  size_t accepted = 0;
  for (const std::string& m : damaged) {
    std::optional<MidiPrograms> scanned = midiProgramsSelected(bytesOf(m));
    if (!scanned) continue;
    ++accepted;
    for (int program : programsThePlayerSends(bytesOf(m))) EXPECT_TRUE((*scanned)[size_t(program)]) << program;
  }
  EXPECT_GT(accepted, 10u);
}

// ---------------------------------------------------------------- a small font

// Loads `path` through the cut fonts and through the synthesiser alone;
// returns the presets each holds.
struct LoadedBoth {
  std::set<std::pair<int, int>> cut, whole;
  size_t cutCount = 0;
};
LoadedBoth loadBoth(const std::string& path, const std::optional<MidiPrograms>& programs) {
  LoadedBoth out;
  Synth cut;
  {
    TrackSoundFonts fonts(cut.synth, cut.settings, {path});
    fonts.restForTrack(programs);
    out.cutCount = fonts.cutCount();
    out.cut = cut.presets();
  }
  Synth whole;
  fluid_synth_sfload(whole.synth, path.c_str(), 1);
  out.whole = whole.presets();
  return out;
}

TEST(TrackSoundFonts, ACutFontHoldsEveryPresetOfTheTracksProgramsAndEveryProgramZero) {
  TempDir folder;
  folder.write("fixture.sf2", fixtureFont(fixtureTables()));
  const std::string path = (folder / "fixture.sf2").string();
  LoadedBoth five = loadBoth(path, programsOf({5}));
  EXPECT_EQ(five.cutCount, 1u);
  EXPECT_EQ(five.cut, (std::set<std::pair<int, int>>{{0, 0}, {0, 5}, {8, 5}, {128, 0}, {128, 5}}));
  EXPECT_EQ(five.whole.size(), kFixturePresets.size());
  // Unknown programs: the font whole, loaded through the same loader.
  LoadedBoth unknown = loadBoth(path, std::nullopt);
  EXPECT_EQ(unknown.cutCount, 0u);
  EXPECT_EQ(unknown.cut, unknown.whole);

  auto seven = cutSoundFont(path, programsOf({7})), all = cutSoundFont(path, MidiPrograms().set());
  ASSERT_TRUE(seven && all);
  EXPECT_LT(platform::sdl::imagePresetDataSize(*seven), platform::sdl::imagePresetDataSize(*all));
  // Program 200 is no program a track can select.
  EXPECT_LT(platform::sdl::imageSize(*all), std::filesystem::file_size(path));
}

TEST(TrackSoundFonts, ADamagedFontLoadsWholeOrNotAtAllAsTheSynthesiserAloneWould) {
  struct Case {
    const char* what;
    std::function<void(FixtureTables&)> tables;  // damage to the tables
    std::function<void(std::string&)> file;      // damage to the file
  };
  auto setLe16 = [](std::string& s, size_t at, uint32_t v) { s.replace(at, 2, le16(v)); };
  const std::vector<Case> cases = {
      {"a preset bag index past the bags", [&](FixtureTables& t) { setLe16(t.phdr, 2 * 38 + 24, 60); }, {}},
      {"preset bag indices going back", [&](FixtureTables& t) { setLe16(t.phdr, 2 * 38 + 24, 0); }, {}},
      {"a first preset bag index above 0", [&](FixtureTables& t) { setLe16(t.phdr, 24, 1); }, {}},
      {"a terminal bag index short of the bags", [&](FixtureTables& t) { setLe16(t.phdr, 7 * 38 + 24, 5); }, {}},
      {"a generator index past the generators", [&](FixtureTables& t) { setLe16(t.pbag, 4 * 3, 90); }, {}},
      {"an instrument bag index past the bags", [&](FixtureTables& t) { setLe16(t.inst, 22 * 2 + 20, 60); }, {}},
      {"an instrument out of range in a preset not kept",
       [&](FixtureTables& t) { setLe16(t.pgen, 4 * (2 * 2 + 1) + 2, 40); }, {}},
      {"a sample out of range in an instrument not used",
       [&](FixtureTables& t) { setLe16(t.igen, 4 * (2 * 2 + 1) + 2, 40); }, {}},
      {"two presets of one bank and program", [&](FixtureTables& t) { setLe16(t.phdr, 3 * 38 + 22, 0); }, {}},
      {"a preset table of a broken size", [&](FixtureTables& t) { t.phdr.pop_back(); }, {}},
      {"no modulator terminal", [&](FixtureTables& t) { t.pmod.clear(); }, {}},
      {"a truncated file", {}, [](std::string& f) { f.resize(f.size() / 2); }},
      {"a truncated preset list", {}, [](std::string& f) { f.resize(f.size() - 30); }},
      {"a RIFF size that is not the file's", {}, [](std::string& f) { f.replace(4, 4, le32(uint32_t(f.size()))); }},
      {"an INFO size past the file", {}, [](std::string& f) { f.replace(16, 4, le32(0x7FFFFFF0)); }},
      {"no sample list", {}, [](std::string& f) { f.replace(f.find("sdta"), 4, "sdtb"); }},
      {"a pdta sub-chunk size past the list", {},
       [](std::string& f) { f.replace(f.find("shdr") + 4, 4, le32(0x7FFFFFF0)); }},
      {"tables out of order", {}, [](std::string& f) { f.replace(f.find("pmod"), 4, "pgen"); }},
      {"not a font", {}, [](std::string& f) { f = "not a soundfont at all"; }},
      {"an empty file", {}, [](std::string& f) { f.clear(); }},
  };
  Quiet quiet;
  for (const Case& c : cases) {
    FixtureTables tables = fixtureTables();
    if (c.tables) c.tables(tables);
    std::string file = fixtureFont(tables);
    if (c.file) c.file(file);
    TempDir folder;
    folder.write("damaged.sf2", file);
    const std::string path = (folder / "damaged.sf2").string();
    EXPECT_FALSE(cutSoundFont(path, programsOf({5}))) << c.what;
    LoadedBoth both = loadBoth(path, programsOf({5}));
    EXPECT_EQ(both.cutCount, 0u) << c.what;
    EXPECT_EQ(both.cut, both.whole) << c.what;
  }
  EXPECT_FALSE(cutSoundFont("/no/such/font.sf2", programsOf({5})));
}

// A cut font's samples come from its file; once the file has changed or
// gone they are not read from it, and a note is silent rather than garbage.
// A font loaded whole holds all its samples: the synthesiser would crash on
// a note whose samples it failed to read from a file it could not re-open.
TEST(TrackSoundFonts, SamplesAreNotReadFromAFileThatChanged) {
  struct Case {
    const char* what;
    std::optional<MidiPrograms> programs;
    size_t cut;
    bool soundsAfterTheChange;
  };
  for (const Case& c : {Case{"cut", programsOf({5, 7}), 1, false}, Case{"whole", std::nullopt, 0, true}}) {
    TempDir folder;
    const std::string font = fixtureFont(fixtureTables());
    folder.write("fixture.sf2", font);
    const std::string path = (folder / "fixture.sf2").string();
    Synth s;
    TrackSoundFonts fonts(s.synth, s.settings, {path});
    ASSERT_TRUE(fonts.restForTrack(c.programs)) << c.what;
    ASSERT_EQ(fonts.cutCount(), c.cut) << c.what;
    // Dry, so that nothing is left of the note before.
    fluid_synth_reverb_on(s.synth, -1, 0);
    fluid_synth_chorus_on(s.synth, -1, 0);
    auto sounds = [&](int program) {
      fluid_synth_system_reset(s.synth);
      fluid_synth_program_change(s.synth, 0, program);
      fluid_synth_noteon(s.synth, 0, 60, 100);
      std::vector<int16_t> out = s.render(0.05);
      // Above the output's dither.
      return std::any_of(out.begin(), out.end(), [](int16_t v) { return std::abs(v) > 50; });
    };
    EXPECT_TRUE(sounds(5)) << c.what;
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::hours(1));
    EXPECT_EQ(sounds(7), c.soundsAfterTheChange) << c.what;
    std::filesystem::remove(path);
    EXPECT_EQ(sounds(7), c.soundsAfterTheChange) << c.what;
  }
}

// A note of each bank and program a track selecting program 5 can reach,
// the missing bank 3 included, through the fonts `s` holds.
std::vector<int16_t> notesOfEveryReachablePreset(Synth& s) {
  std::vector<int16_t> out;
  for (auto [bank, program] : std::vector<std::pair<int, int>>{{0, 0}, {0, 5}, {8, 5}, {3, 5}, {128, 0}, {128, 5}}) {
    fluid_synth_bank_select(s.synth, 0, unsigned(bank));
    fluid_synth_program_change(s.synth, 0, program);
    fluid_synth_noteon(s.synth, 0, 60, 100);
    std::vector<int16_t> part = s.render(0.01);
    fluid_synth_all_sounds_off(s.synth, 0);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

// Many single-byte changes of the small font's headers and tables: the cut
// never reads out of bounds, and whatever it makes sounds as the whole
// (changed) font does for every preset the track can reach, loaded as the
// fallback loads it where there is no cut.
TEST(TrackSoundFonts, ADamagedFontNeverSoundsOtherwiseCut) {
  Quiet quiet;
  const std::string base = fixtureFont(fixtureTables());
  const size_t samplesFrom = base.find("smpl") + 8, samplesTo = base.find("LIST", samplesFrom);
  TempDir folder;
  const std::string path = (folder / "damaged.sf2").string();
  folder.write("damaged.sf2", base);
  {
    Synth whole;
    fluid_synth_sfload(whole.synth, path.c_str(), 1);
    std::vector<int16_t> notes = notesOfEveryReachablePreset(whole);
    ASSERT_GT(*std::max_element(notes.begin(), notes.end()), 100);
  }
  size_t cut = 0, cases = 0;
  for (size_t at = 0; at < base.size(); at += (at >= samplesFrom && at < samplesTo) ? 97 : 1) {
    for (int change : {0x00, 0x01, 0xFF}) {
      std::string font = base;
      if (font[at] == char(change)) continue;
      font[at] = char(change);
      folder.write("damaged.sf2", font);
      ++cases;
      Synth cutSynth;
      TrackSoundFonts fonts(cutSynth.synth, cutSynth.settings, {path});
      fonts.restForTrack(programsOf({5}));
      cut += fonts.cutCount();
      // Not cut, the font loads whole and with all its samples.
      Synth whole;
      if (fonts.cutCount() == 0) fluid_settings_setint(whole.settings, "synth.dynamic-sample-loading", 0);
      fluid_synth_sfload(whole.synth, path.c_str(), 1);
      fluid_synth_system_reset(whole.synth);
      ASSERT_EQ(notesOfEveryReachablePreset(cutSynth), notesOfEveryReachablePreset(whole))
          << "byte " << at << " set to " << change;
    }
  }
  EXPECT_GT(cut, cases / 4);
}

// ---------------------------------------------------------------- the General MIDI font

bool haveGeneralMidiFont() { return std::filesystem::exists(kGeneralMidiFont); }

// Track `n` of the stand-in data set.
std::vector<uint8_t> standInTrack(int n) {
  return bytesOf(readFileBytes(dataDir() / "midi" / (std::to_string(n) + ".mid")));
}

// Program changes to a bank the font lacks, a drum kit it lacks and one it
// has, a bank select to the drum bank on a melodic channel, and notes on each.
std::vector<uint8_t> fallbackTrack() {
  std::string t;
  t += std::string("\x00\xB0\x00\x05\x00\xC0\x51", 7);  // bank 5 program 81: bank 0's
  t += std::string("\x00\xC9\x01", 3);                  // drum kit 1: kit 0
  t += std::string("\x00\xB1\x00\x7F\x00\xC1\x26", 7);  // bank 127 program 38
  t += std::string("\x00\xC2\x19", 3);                  // program 25 on a melodic channel
  for (int i = 0; i < 8; ++i) {
    t += std::string("\x00\x90\x45\x64\x00\x91\x30\x64\x00\x92\x40\x64", 12);
    t += std::string("\x00\x99", 2) + char(36 + i) + '\x64';
    t += std::string("\x60\x80\x45\x40\x00\x81\x30\x40\x00\x82\x40\x40", 12);
    if (i == 4) t += std::string("\x00\xC9\x19", 3);     // drum kit 25, which the font has
  }
  return bytesOf(midiFile({t + kEnd}));
}

std::vector<int16_t> renderWhole(const std::vector<std::vector<uint8_t>>& tracks, double seconds) {
  Synth s;
  EXPECT_NE(fluid_synth_sfload(s.synth, kGeneralMidiFont, 1), FLUID_FAILED);
  std::vector<int16_t> out;
  for (const auto& track : tracks) {
    fluid_synth_system_reset(s.synth);
    s.play(track);
    std::vector<int16_t> part = s.render(seconds);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

// Renders through cut fonts; `loaded` gets for each track how many fonts are
// cut and the id of the font loaded.
std::vector<int16_t> renderCut(const std::vector<std::vector<uint8_t>>& tracks, double seconds,
                               std::vector<std::pair<size_t, int>>* loaded) {
  Synth s;
  TrackSoundFonts fonts(s.synth, s.settings, {kGeneralMidiFont});
  fonts.restForTrack(MidiPrograms{});
  std::vector<int16_t> out;
  for (const auto& track : tracks) {
    if (s.player) {
      delete_fluid_player(s.player);
      s.player = nullptr;
    }
    fonts.restForTrack(midiProgramsSelected(track));
    loaded->push_back({fonts.cutCount(), fluid_sfont_get_id(fluid_synth_get_sfont(s.synth, 0))});
    s.play(track);
    std::vector<int16_t> part = s.render(seconds);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

size_t firstDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

TEST(TrackSoundFonts, EveryTrackSoundsAsWithTheWholeFont) {
  if (!haveGeneralMidiFont()) GTEST_SKIP() << kGeneralMidiFont << " is not installed";
  std::vector<std::vector<uint8_t>> tracks = {fallbackTrack()};
  for (int n = 1; n <= 10; ++n) tracks.push_back(standInTrack(n));
  for (size_t i = 0; i < tracks.size(); ++i) {
    std::vector<std::pair<size_t, int>> loaded;
    std::vector<int16_t> whole = renderWhole({tracks[i]}, 6), cut = renderCut({tracks[i]}, 6, &loaded);
    ASSERT_EQ(loaded.at(0).first, 1u) << "track " << i;
    EXPECT_GT(*std::max_element(whole.begin(), whole.end()), 1000) << "track " << i;
    EXPECT_EQ(firstDifference(whole, cut), whole.size()) << "track " << i;
  }
}

// One synthesiser through several tracks, as the game plays them: each
// change of programs loads another cut, and a track whose programs the
// loaded cut holds keeps it.
TEST(TrackSoundFonts, TracksInTurnSoundAsWithTheWholeFont) {
  if (!haveGeneralMidiFont()) GTEST_SKIP() << kGeneralMidiFont << " is not installed";
  std::vector<uint8_t> one = standInTrack(1), two = standInTrack(2);
  std::vector<std::vector<uint8_t>> tracks = {one, two, two, fallbackTrack(), one};
  std::vector<std::pair<size_t, int>> loaded;
  std::vector<int16_t> whole = renderWhole(tracks, 2.5), cut = renderCut(tracks, 2.5, &loaded);
  EXPECT_EQ(firstDifference(whole, cut), whole.size());
  ASSERT_EQ(loaded.size(), tracks.size());
  for (const auto& [cutCount, id] : loaded) EXPECT_EQ(cutCount, 1u);
  EXPECT_NE(loaded[0].second, loaded[1].second);
  EXPECT_EQ(loaded[1].second, loaded[2].second);  // the same programs: the same cut
  EXPECT_NE(loaded[2].second, loaded[3].second);
}

TEST(TrackSoundFonts, ATrackTheScanCannotReadGetsTheWholeFont) {
  if (!haveGeneralMidiFont()) GTEST_SKIP() << kGeneralMidiFont << " is not installed";
  Synth s;
  TrackSoundFonts fonts(s.synth, s.settings, {kGeneralMidiFont});
  ASSERT_TRUE(fonts.restForTrack(programsOf({5})));
  EXPECT_EQ(fonts.cutCount(), 1u);
  const size_t cutPresets = s.presets().size();
  ASSERT_TRUE(fonts.restForTrack(std::nullopt));
  EXPECT_EQ(fonts.cutCount(), 0u);
  EXPECT_EQ(s.presets().size(), 136u);
  EXPECT_LT(cutPresets, 10u);
  // The whole font holds every program: it stays for the next track.
  ASSERT_TRUE(fonts.restForTrack(programsOf({7})));
  EXPECT_EQ(fonts.cutCount(), 0u);
}

}  // namespace
