// The frame lists of the stand-in data set, read as the widgets read them.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/game_folder.h"
#include "engine/texture_tables.h"
#include "frontend/frame_list.h"
#include "frontend/image_widget.h"
#include "tests/support/test_paths.h"

namespace {

TEST(StandInFrameLists, EveryListHasIdleFramesNamingFilesOfItsFolderWithinTheTable) {
  // The global gameFolder is put back at the end, after the tables that the widgets filled with
  // textures are emptied.
  const std::string saved = gameFolder;
  gameFolder = testing_support::dataDir().string();
  const std::filesystem::path folder = testing_support::dataDir() / FRAME_LIST_FOLDER;
  std::set<std::string> textures;
  int lists = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".int") continue;
    ++lists;
    const std::string name = entry.path().filename().string();
    ImageWidget w;
    w.load(name, BLEND_ALPHA, KIND_PICTURE, 1, 2, 1);
    EXPECT_FALSE(w.idleFrames.empty()) << name;
    std::vector<std::string> words;
    ASSERT_TRUE(readFrameListWords(name, &words));
    for (const std::string& word : words) {
      // The three keywords only choose a list; each other word must be a file beside the list.
      if (word == "onFree" || word == "onMouse" || word == "onClick") continue;
      EXPECT_TRUE(std::filesystem::is_regular_file(folder / word)) << name << ": " << word;
      EXPECT_LE(word.size(), 31u) << name;
      // A set, so a picture named by several lists counts once towards the 50.
      textures.insert(word);
    }
    if (name.rfind("episode", 0) == 0 && name != "episodedone.int") {
      // Cuts the four characters of ".int": a list "episode1.int" must open with "episode1.jpg".
      const std::string stem = name.substr(0, name.size() - 4);
      // front() on an empty vector is undefined, and the EXPECT above lets the loop go on.
      ASSERT_FALSE(w.idleFrames.empty());
      EXPECT_EQ(w.idleFrames.front(), stem + ".jpg");
    }
  }
  EXPECT_EQ(lists, 23);
  EXPECT_LE(textures.size(), 50u);
  emptyTextureTables();
  gameFolder = saved;
}

}  // namespace
