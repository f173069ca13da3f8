// Raw bytes as a MIDI file through the scan of the programs a track selects,
// and as a soundfont file through the cut to a track's programs: any input
// is read within bounds, and a font that cuts for every program cuts for
// fewer, into no more than the file held.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/sdl/soundfont_subset.h"

namespace {
std::string probePath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* folder = std::getenv("TMPDIR");
  probePath = std::string(folder ? folder : "/tmp") + "/kelvane-fuzz-soundfont-" + std::to_string(getpid()) + ".sf2";
  std::atexit([] { unlink(probePath.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  platform::sdl::midiProgramsSelected(bytes);

  std::FILE* file = std::fopen(probePath.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  platform::sdl::MidiPrograms few;
  few.set(0);
  few.set(5);
  auto all = platform::sdl::cutSoundFont(probePath, platform::sdl::MidiPrograms().set());
  auto cut = platform::sdl::cutSoundFont(probePath, few);
  if (all) {
    if (!cut || platform::sdl::imagePresetDataSize(*cut) > platform::sdl::imagePresetDataSize(*all) ||
        platform::sdl::imageSize(*all) > size)
      std::abort();
  }
  return 0;
}
