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
// screen width, screen height, reserved. A missing file changes nothing
// further and is not created.
void loadOptions(const std::string& fileName);
// The nine values in file order, one blank between each two, no line end.
void saveOptions(const std::string& fileName);
