// Raw bytes as a MIDI file through the scan of the programs a track selects,
// and as a soundfont file through the cut to a track's programs: any input
// is read within bounds, and a font that cuts for every program cuts for
// fewer, into no more than the file held.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl/soundfont_subset.h"
#include "tests/fuzz/probe_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_probe::make("soundfont", ".sf2");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  platform::sdl::midiProgramsSelected(bytes);

  fuzz_probe::write(data, size);
  platform::sdl::MidiPrograms few;
  few.set(0);
  few.set(5);
  auto all = platform::sdl::cutSoundFont(fuzz_probe::path(), platform::sdl::MidiPrograms().set());
  auto cut = platform::sdl::cutSoundFont(fuzz_probe::path(), few);
  if (all) {
    if (!cut || platform::sdl::imagePresetDataSize(*cut) > platform::sdl::imagePresetDataSize(*all) ||
        platform::sdl::imageSize(*all) > size)
      std::abort();
  }
  return 0;
}
