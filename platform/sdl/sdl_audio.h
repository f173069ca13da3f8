#pragma once
// Sound buffers and MIDI music over SDL2_mixer. The mixer opens once per
// process (22050 Hz, stereo, 16-bit) at the first sound system and stays open
// from then on, so that remaking the sound system never cuts the music off.
// Each buffer, duplicates included, owns a mixer channel of its own. MIDI
// plays through one FluidSynth synthesiser for every track, with the system's
// General MIDI soundfont cut to the presets the sounding track can select.

#include "platform/audio.h"

namespace platform::sdl {

class SdlAudioFactory : public AudioFactory {
 public:
  Result createSoundSystem(SoundSystem** system) override;
  Result createMusicLoader(MusicLoader** loader) override;
  Result createMusicPerformance(MusicPerformance** performance) override;
};

// Opens the mixer on first use; false, then and ever after, without sound output.
bool mixerOpen();
// Closes the mixer before SDL shuts down; sounds and music given back later
// are quietly dropped.
void closeMixer();
// The soundfont the mixer is told to use: SDL_SOUNDFONTS when set, else the
// first General MIDI soundfont installed; empty when there is none.
std::string chosenSoundFonts();

}  // namespace platform::sdl
