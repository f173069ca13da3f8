#pragma once
// The music synthesiser holds only the soundfont presets the sounding track
// can select.
//
// FluidSynth builds its preset and instrument zones (a full generator array
// each) for every preset of a font it loads, though a track selects a handful
// of programs. So the synthesiser loads, for each track, a font cut down to the
// presets that track can reach, made in memory from the chosen font file:
//
//   the original's RIFF header, INFO list, sdta and smpl headers  (memory)
//   the rest of the original's sdta list, read from the file       (file)
//   a pdta list holding the kept presets and the instruments they use
//
// Up to the end of the sample data every image of a font has the file's own
// bytes at the file's own offsets, so the sample headers (which address
// samples inside the smpl chunk) stay valid, and a re-open for samples reads
// the same samples whichever image, or the file itself, it gets.
//
// A preset is kept when the track selects its program in any bank, and every
// program 0 is kept: the synthesiser starts each channel on bank 0 (bank 128
// on the drum channel) program 0, and when a bank lacks a program it falls
// back to bank 0 of that program, then to bank 0 program 0 (bank 128 program
// 0 for drums). Every lookup a track can make then finds in the cut font what
// it finds in the whole one.
//
// Anything unusual, in the font or in the MIDI file, loads the font whole.

#include <fluidsynth.h>

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdl {

// Bit p: program p may be selected.
using MidiPrograms = std::bitset<128>;

// The programs a Standard MIDI File selects with program changes, read the
// way the synthesiser's player reads it; nullopt when the file holds
// anything that player might read otherwise or refuse (a truncated track, a
// running status with no status before it in the track, a length past the
// track's end, more tracks than the player keeps...).
std::optional<MidiPrograms> midiProgramsSelected(const std::vector<uint8_t>& bytes);

// A soundfont file cut down to some programs; see the top of this file.
struct SoundFontImage;

// The image of the font file at `path` holding every preset whose program is
// in `programs`; null when the file cannot be read, is damaged, or is not
// laid out the way this cut knows to be exact.
std::shared_ptr<const SoundFontImage> cutSoundFont(const std::string& path, const MidiPrograms& programs);
// The image's size, and the bytes its pdta list takes, for tests and figures.
size_t imageSize(const SoundFontImage& image);
size_t imagePresetDataSize(const SoundFontImage& image);

// The soundfonts one synthesiser holds, cut to the track it plays.
class TrackSoundFonts {
 public:
  // `paths`: the fonts to load, in order. Adds a loader to `synth`, which must
  // not hold any font yet.
  TrackSoundFonts(fluid_synth_t* synth, fluid_settings_t* settings, std::vector<std::string> paths);
  // Unloads the fonts it loaded.
  ~TrackSoundFonts();
  TrackSoundFonts(const TrackSoundFonts&) = delete;
  TrackSoundFonts& operator=(const TrackSoundFonts&) = delete;

  // Brings the synthesiser to rest (every voice off, every channel reset)
  // holding the presets a track selecting `programs` can reach (every preset
  // when nullopt). The fonts loaded stay when they hold them already;
  // otherwise they are unloaded and the right ones loaded. False when no font
  // could be loaded.
  bool restForTrack(const std::optional<MidiPrograms>& programs);

  // How many fonts are loaded and how many of them are cut.
  size_t loadedCount() const { return loaded_.size(); }
  size_t cutCount() const;

 private:
  struct Loaded {
    std::string path;
    int id = -1;
    MidiPrograms programs;  // all set when loaded whole
    bool cut = false;
  };

  bool holds(const MidiPrograms& needed) const;
  void unloadAll();
  void load(const MidiPrograms* needed);

  fluid_synth_t* synth_;
  fluid_settings_t* settings_;
  std::vector<std::string> paths_;
  std::vector<Loaded> loaded_;
};

}  // namespace platform::sdl
