#pragma once
// What the model tests share: a fresh model cache and texture tables, a scratch folder that is
// the game folder for the test (models load from its "model" folder), and
// fixtures written there.

#include <filesystem>
#include <string>

#include "engine/animated_model.h"
#include "engine/game_folder.h"
#include "engine/texture_tables.h"
#include "tests/support/model_writer.h"
#include "tests/support/test_paths.h"

namespace model_testing {

class ModelFolder {
 public:
  ModelFolder() : previous_(gameFolder) {
    gameFolder = dir_.path().string();
    delete[] modelCache;
    modelCache = new AnimatedModel[MODEL_CACHE_SIZE];
    modelCacheCount = 0;
    emptyTextureTables();
  }
  ~ModelFolder() {
    emptyTextureTables();
    delete[] modelCache;
    modelCache = nullptr;
    modelCacheCount = 0;
    gameFolder = previous_;
  }
  ModelFolder(const ModelFolder&) = delete;
  ModelFolder& operator=(const ModelFolder&) = delete;

  // Writes the description as "model/<name>" with its companions.
  void write(const std::string& name, const testing_support::MdlDescription& description) const {
    testing_support::writeMdlFiles((dir_.path() / MODEL_FOLDER).string(), name,
                                   testing_support::writeMdl(description));
  }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  testing_support::TempDir dir_;
  std::string previous_;
};

}  // namespace model_testing
