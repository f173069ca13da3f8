#include "engine/game_folder.h"

std::string gameFolder;

std::string gamePath(const std::string& relative) {
  if (gameFolder.empty()) return relative;
  if (gameFolder.back() == '/') return gameFolder + relative;
  return gameFolder + "/" + relative;
}
