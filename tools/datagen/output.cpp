/*
 * Creates the data folders, writes whole files over any earlier content, and saves pictures while
 * listing their names.
 */
#include "tools/datagen/output.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace datagen {

void makeFolders(const std::string& root) {
  // The empty entry stands for the root itself. Folders that already exist raise no error, so
  // repeated runs work.
  for (const char* sub : {"", "/xfiles", "/model", "/textures", "/int", "/sound", "/midi"})
    std::filesystem::create_directories(root + sub);
}

void writeText(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

void PictureSink::save(const Image& img, const std::string& name) {
  img.save(folder + "/" + name);
  names.push_back(name);
}

}  // namespace datagen
