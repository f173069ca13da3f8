// The process's one mixer and its channels.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_audio_mixer.h"

namespace platform::sdl {

namespace {

constexpr int kFrequency = 22050;
constexpr int kChannels = 2;
// Nine effects of ten buffers each, and room to spare.
constexpr int kFirstChannelCount = 96;
constexpr int kChannelStep = 32;
constexpr int kMostChannels = 1024;

struct Mixer {
  bool tried = false;
  bool open = false;
  MixerFormat format;
  std::vector<bool> taken;
};

// Never destroyed: the game's own static sounds give their channels back
// during static destruction, after a function-local object would be gone.
Mixer& mixer() {
  static Mixer* m = new Mixer;
  return *m;
}

}  // namespace

std::string chosenSoundFonts() {
  if (const char* fromEnvironment = std::getenv("SDL_SOUNDFONTS"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  for (const char* candidate : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                                "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
    std::error_code error;
    if (std::filesystem::exists(candidate, error)) return candidate;
  }
  return {};
}

bool mixerOpen() {
  Mixer& m = mixer();
  if (m.tried) return m.open;
  m.tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  std::string fonts = chosenSoundFonts();
  if (!fonts.empty()) Mix_SetSoundFonts(fonts.c_str());
  Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  m.format = {frequency, format, channels};
  m.taken.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannelCount)), false);
  m.open = true;
  return true;
}

void closeMixer() {
  Mixer& m = mixer();
  m.tried = true;  // for good: the mixer opens once per process
  if (!m.open) return;
  Mix_HaltMusic();
  // No Mix_Quit: music given back later still needs its decoder's library.
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m.open = false;
}

const MixerFormat& mixerFormat() { return mixer().format; }

int takeChannel() {
  Mixer& m = mixer();
  if (!m.open) return -1;
  for (size_t i = 0; i < m.taken.size(); ++i) {
    if (!m.taken[i]) {
      m.taken[i] = true;
      return static_cast<int>(i);
    }
  }
  if (m.taken.size() >= static_cast<size_t>(kMostChannels)) return -1;
  size_t before = m.taken.size();
  int now = Mix_AllocateChannels(static_cast<int>(before) + kChannelStep);
  if (now <= static_cast<int>(before)) return -1;
  m.taken.resize(static_cast<size_t>(now), false);
  m.taken[before] = true;
  return static_cast<int>(before);
}

void giveChannel(int channel) {
  Mixer& m = mixer();
  if (channel < 0 || static_cast<size_t>(channel) >= m.taken.size()) return;
  if (m.open) Mix_HaltChannel(channel);
  m.taken[static_cast<size_t>(channel)] = false;
}

}  // namespace platform::sdl
