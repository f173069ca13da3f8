#pragma once
// Writing files into the data folder. Nothing here ever removes a file:
// the folder also holds what the game writes itself ("options.dat",
// "table.dat", "save/").

#include <string>
#include <vector>

#include "tools/datagen/image.h"

namespace datagen {

// Makes `root` and the game's data folders inside it.
void makeFolders(const std::string& root);
void writeText(const std::string& path, const std::string& bytes);

// Saves pictures into one folder and remembers their names.
struct PictureSink {
  std::string folder;
  std::vector<std::string> names;
  void save(const Image& img, const std::string& name);
};

}  // namespace datagen
