#include "engine/game_folder.h"

std::string gameFolder;

std::string gamePath(const std::string& relative) {
  // A path that is already whole (a folder someone resolved before) stays as it is.
  if (gameFolder.empty() || (!relative.empty() && relative[0] == '/')) return relative;
  if (gameFolder.back() == '/') return gameFolder + relative;
  return gameFolder + "/" + relative;
}
