/*
 * Reads a frame list file into plain words, leaving the keywords among them for the caller to
 * interpret.
 */
#include "frontend/frame_list.h"

#include <cstdio>

#include "engine/text_scanner.h"
#include "engine/texture_cache.h"

bool readFrameListWords(const std::string& fileName, std::vector<std::string>* words) {
  // Cleared before the file is tried, so a failure returns no old words.
  words->clear();
  TextScanner scanner("");
  const std::string path = resolveDataFile(FRAME_LIST_FOLDER, fileName);
  if (path.empty() || !TextScanner::open(path, &scanner)) {
    std::fprintf(stderr, "widget frame list not readable: %s/%s\n", FRAME_LIST_FOLDER, fileName.c_str());
    return false;
  }
  std::string word;
  while (scanner.word(&word)) words->push_back(word);
  return true;
}
