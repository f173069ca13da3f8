#include "tools/datagen/music.h"

#include <array>
#include <cmath>

#include "tools/datagen/midi_writer.h"
#include "tools/datagen/output.h"
#include "tools/datagen/rng.h"

namespace datagen {

namespace {

constexpr int kBeatsPerBar = 4;
constexpr uint32_t kBar = kTicksPerBeat * kBeatsPerBar;
constexpr int kDrums = 9;  // channel 10

struct PieceStyle {
  int tonic;            // MIDI key of the tonic, lead octave
  std::array<int, 7> mode;
  double tempo;
  int lead, bass, pad;  // General MIDI programs
  std::array<int, 4> progression;  // scale degrees, one chord a bar
  int drumStyle;        // 0 straight rock, 1 half time, 2 driving, 3 broken
};

const std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};
const std::array<int, 7> kPhrygian = {0, 1, 3, 5, 7, 8, 10};
const std::array<int, 7> kMixolydian = {0, 2, 4, 5, 7, 9, 10};

const PieceStyle kPieces[kTrackCount] = {
    {69, kMinor, 132, 81, 38, 89, {0, 5, 2, 6}, 2},       // A minor, saw lead, synth bass
    {64, kDorian, 118, 30, 33, 50, {0, 3, 0, 6}, 0},      // E dorian, distortion guitar
    {62, kMajor, 140, 80, 39, 91, {0, 4, 5, 3}, 2},       // D major, square lead
    {67, kPhrygian, 100, 62, 38, 95, {0, 1, 0, 6}, 1},    // G phrygian, brass
    {65, kMinor, 126, 29, 34, 48, {0, 6, 5, 4}, 0},       // F minor, overdrive guitar
    {60, kMixolydian, 150, 84, 39, 90, {0, 6, 3, 0}, 2},  // C mixolydian, charang
    {71, kMinor, 110, 73, 32, 92, {0, 3, 4, 0}, 3},       // B minor, flute over a broken beat
    {63, kDorian, 136, 87, 38, 88, {0, 3, 6, 4}, 2},      // E flat dorian, bass+lead
    {66, kMinor, 96, 49, 33, 94, {0, 5, 3, 4}, 1},        // F sharp minor, strings
    {70, kMajor, 144, 81, 39, 89, {0, 5, 3, 4}, 0},       // B flat major
};

int scaleKey(const PieceStyle& s, int degree) {
  int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  int step = degree - octave * 7;
  return s.tonic + 12 * octave + s.mode[step];
}

void drums(MidiTrack& t, const PieceStyle& s, uint32_t bar, bool fill, bool crash) {
  uint32_t eighth = kTicksPerBeat / 2;
  if (crash) t.note(bar, eighth, kDrums, 49, 100);
  for (int e = 0; e < 8; ++e) {
    uint32_t at = bar + e * eighth;
    bool kick = false, snare = false;
    switch (s.drumStyle) {
      case 0: kick = e == 0 || e == 4 || e == 5; snare = e == 2 || e == 6; break;
      case 1: kick = e == 0 || e == 3; snare = e == 4; break;
      case 2: kick = e % 2 == 0; snare = e == 2 || e == 6; break;
      default: kick = e == 0 || e == 3 || e == 6; snare = e == 2 || e == 5; break;
    }
    if (fill && e >= 4) snare = true;
    if (kick) t.note(at, eighth / 2, kDrums, 36, 110);
    if (snare) t.note(at, eighth / 2, kDrums, 38, fill ? 80 + e * 5 : 100);
    t.note(at, eighth / 2, kDrums, e == 7 && !fill ? 46 : 42, e % 2 == 0 ? 80 : 60);
  }
}

// One bar of melody: rhythm from a few fixed cells, pitches walking the
// scale and landing on a chord tone at the bar's start.
void melodyBar(MidiTrack& t, const PieceStyle& s, Rng& rng, uint32_t bar, int chordDegree, int& degree) {
  static const std::vector<std::vector<int>> rhythms = {
      {2, 2, 2, 2}, {1, 1, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {1, 1, 1, 1, 2, 2}, {4, 2, 2}, {2, 2, 4}};
  const std::vector<int>& cells = rhythms[rng.below(0, static_cast<int>(rhythms.size()))];
  uint32_t at = bar;
  bool first = true;
  for (int len : cells) {
    if (first) {
      int tones[3] = {chordDegree, chordDegree + 2, chordDegree + 4};
      int best = tones[0];
      for (int tone : tones)
        for (int oct = -7; oct <= 7; oct += 7)
          if (std::abs(tone + oct - degree) < std::abs(best - degree)) best = tone + oct;
      degree = best;
      first = false;
    } else {
      degree += rng.below(-2, 3);
    }
    if (degree < -2) degree += 3;
    if (degree > 9) degree -= 3;
    uint32_t length = static_cast<uint32_t>(len) * kTicksPerBeat / 2;
    if (!rng.chance(0.12f)) t.note(at, length - 20, 0, scaleKey(s, degree), rng.below(85, 110));
    at += length;
  }
}

std::string composePiece(const PieceStyle& s, uint64_t seed) {
  // About a minute: whole bars at the piece's tempo.
  int bars = static_cast<int>(std::lround(60.0 * s.tempo / 60.0 / kBeatsPerBar));
  MidiTrack conductor, lead, bass, pad, kit;
  conductor.name("Kelvane");
  conductor.tempo(0, s.tempo);
  lead.program(0, 0, s.lead);
  lead.controller(0, 0, 7, 90);
  bass.program(0, 1, s.bass);
  bass.controller(0, 1, 7, 100);
  pad.program(0, 2, s.pad);
  pad.controller(0, 2, 7, 70);
  kit.controller(0, kDrums, 7, 100);
  int degree = 4;
  for (int b = 0; b < bars; ++b) {
    uint32_t bar = static_cast<uint32_t>(b) * kBar;
    int chord = s.progression[b % 4];
    bool last = b == bars - 1;
    // Bass: roots in eighths, the fifth on the off beats of the fourth beat.
    for (int e = 0; e < 8 && !last; ++e) {
      int key = scaleKey(s, chord + (e == 7 ? 4 : 0)) - 24;
      bass.note(bar + e * kTicksPerBeat / 2, kTicksPerBeat / 2 - 30, 1, key, e % 2 == 0 ? 105 : 85);
    }
    // Pad: the triad held for the bar (the last bar ends on the tonic).
    for (int k = 0; k < 3; ++k)
      pad.note(bar, last ? kBar * 2 : kBar - 10, 2, scaleKey(s, (last ? 0 : chord) + 2 * k) - 12, 60);
    if (last) {
      bass.note(bar, kBar * 2, 1, scaleKey(s, 0) - 24, 110);
      lead.note(bar, kBar * 2, 0, scaleKey(s, 0), 100);
      kit.note(bar, kTicksPerBeat, kDrums, 49, 110);
      kit.note(bar, kTicksPerBeat, kDrums, 36, 110);
      break;
    }
    // Drums from the second bar, with a fill before every eighth bar.
    if (b >= 1) drums(kit, s, bar, b % 8 == 7, b % 8 == 0 || b == 1);
    // Melody after the intro; every fourth phrase rests to let the parts breathe.
    // Phrases of four bars alternate between two motifs, and the third bar of
    // a phrase answers the first with the same rhythm and steps.
    if (b >= 2 && (b / 4) % 4 != 3) {
      int motif = ((b / 4) % 2) * 4 + (b % 4 == 2 ? 0 : b % 4);
      Rng barRng(seed * 1000 + static_cast<uint64_t>(motif));
      melodyBar(lead, s, barRng, bar, chord, degree);
    }
  }
  uint32_t end = static_cast<uint32_t>(bars + 1) * kBar;
  return midiFileBytes({conductor, lead, bass, pad, kit}, end);
}

}  // namespace

std::vector<std::string> writeMusic(const std::string& root) {
  std::vector<std::string> names;
  for (int i = 0; i < kTrackCount; ++i) {
    std::string name = std::to_string(i + 1) + ".mid";
    writeText(root + "/midi/" + name, composePiece(kPieces[i], 900 + i));
    names.push_back(name);
  }
  return names;
}

}  // namespace datagen
