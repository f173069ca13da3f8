#pragma once
// The nine persisted settings and the file "options.dat" that keeps them.

#include <cstdint>
#include <string>

// A plain record of nine integers in this order: the options screen copies
// it whole into its backup and back.
struct Options {
  int32_t soundOn;
  int32_t musicOn;
  int32_t difficulty;
  int32_t brightness;
  int32_t soundVolume;
  int32_t musicVolume;
  int32_t screenWidth;
  int32_t screenHeight;
  int32_t reserved;
};

extern Options options;

// The defaults, then as many values as the file holds, in file order:
// brightness, difficulty, sound volume, music volume, sound on, music on,
// screen width, screen height, reserved. Reading stops at the first value
// that is not a number, which keeps its default as the later ones do; what
// was read is held to the ranges the options screen gives. Anything that is
// no readable file reads as a missing one; a missing file is not created and
// is not reported, every other problem is, in one line on standard error.
void loadOptions(const std::string& fileName);
// The nine values in file order, one blank between each two, no line end,
// replacing the file only once complete; a failure is reported on standard
// error and leaves the old file.
void saveOptions(const std::string& fileName);
