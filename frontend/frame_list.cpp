/*
 * Finds a frame list in its folder, opens it with a text scanner and collects its words in order.
 */
#include "frontend/frame_list.h"

#include "engine/file_access.h"
#include "engine/game_folder.h"
#include "engine/text_scanner.h"
#include "engine/texture_cache.h"

bool readFrameListWords(const std::string& fileName, std::vector<std::string>* words) {
  // Emptied before anything can fail, so a failed open never leaves the caller with an earlier
  // list's words.
  words->clear();
  TextScanner scanner("");
  const std::string path = resolveDataFile(FRAME_LIST_FOLDER, fileName);
  // Found by name regardless of letter case; the plain name says why not.
  const std::string shownPath = path.empty() ? gamePath(std::string(FRAME_LIST_FOLDER) + "/" + fileName) : path;
  std::string problem;
  if (!TextScanner::open(shownPath, &scanner, &problem)) {
    reportFileProblem(shownPath, problem, "the widget shows no picture");
    return false;
  }
  std::string word;
  while (scanner.word(&word)) words->push_back(word);
  return true;
}
