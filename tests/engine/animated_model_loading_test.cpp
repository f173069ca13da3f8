/*
 * Checks loading models by name through the shared cache. ModelFolder holds the files a test
 * writes from a description, AnimatedModel loads them, and the tests then look at the global
 * modelCache, modelCacheCount and modelTextureCache. The counts expected take it that a test
 * starts with empty tables. A failed load has two forms: tryLoad returns the reason as text, while
 * the constructor ends the program, which is why those cases are death tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animated_model.h"
#include "tests/engine/model_test_support.h"

namespace {

using namespace testing_support;
using model_testing::ModelFolder;

TEST(ModelLoading, InstancesOfOneFileShareOneCacheEntry) {
  ModelFolder folder;
  folder.write("gun1.mdl", twoBoneControllerModel());
  AnimatedModel a("gun1.mdl", 1, 2, 3), b("gun1.mdl", 4, 5, 6);
  EXPECT_EQ(modelCacheCount, 1);
  EXPECT_EQ(modelCache[0].fileName, "gun1.mdl");
  // The same pointer, not just equal contents: the second instance reuses the image already read.
  EXPECT_EQ(a.header, b.header);
  EXPECT_EQ(a.header, modelCache[0].header);
  EXPECT_EQ(a.textureHeader, a.header);  // the textures are in the main file
  EXPECT_EQ(a.visible, 1);
  EXPECT_FLOAT_EQ(b.frame.position.y, 5);
  EXPECT_EQ(a.sequenceName, "idle");
  EXPECT_EQ(findCachedModel("gun1.mdl", modelCache, modelCacheCount), 0);
  EXPECT_EQ(findCachedModel("GUN1.mdl", modelCache, modelCacheCount), 1);  // not found: the count
  // With a count of 0 the answer is 1, not 0. A caller should therefore test for an index not
  // below the count, rather than one equal to it.
  EXPECT_EQ(findCachedModel("gun1.mdl", modelCache, 0), 1);

  folder.write("gun2.mdl", oneBoneModel());
  AnimatedModel c("gun2.mdl", 0, 0, 0);
  EXPECT_EQ(modelCacheCount, 2);
  EXPECT_NE(c.header, a.header);
  // Unloading the entries leaves the instances' images alive.
  for (int i = 0; i < modelCacheCount; ++i) modelCache[i].unload();
  // An instance shares ownership of its image, so unload() drops the cache's hold and no more.
  ASSERT_TRUE(a.header);
  EXPECT_EQ(a.header->sequences.size(), 2u);
}

// A model may be split: its textures in a file with "T" after the name, its further sequence
// groups in files numbered 01, 02 and so on.
TEST(ModelLoading, CompanionFilesAreOpened) {
  ModelFolder folder;
  folder.write("gun2.mdl", companionTextureModel());
  AnimatedModel textured("gun2.mdl", 0, 0, 0);
  ASSERT_TRUE(textured.textureHeader);
  EXPECT_NE(textured.textureHeader, textured.header);
  ASSERT_EQ(textured.textureHeader->textures.size(), 2u);
  EXPECT_EQ(textured.textureHeader->textures[1].name, "glass.tga");

  // The two-group model gets a third group by copying its second sequence, renaming it and
  // assigning it to group 2.
  MdlDescription three = twoSequenceGroupModel();
  three.sequenceGroups = 3;
  three.sequences.push_back(three.sequences[1]);
  three.sequences[2].name = "shoot2";
  three.sequences[2].group = 2;
  folder.write("gun3.mdl", three);
  ASSERT_TRUE(std::filesystem::exists(folder.path() / "model/gun301.mdl"));
  ASSERT_TRUE(std::filesystem::exists(folder.path() / "model/gun302.mdl"));
  AnimatedModel grouped("gun3.mdl", 0, 0, 0);
  ASSERT_TRUE(grouped.groupImages[1]);
  ASSERT_TRUE(grouped.groupImages[2]);
  EXPECT_FALSE(grouped.groupImages[3]);
  // shoot2 lies in group 2, so its animation data must point into the image of gun302.mdl, not the
  // main file.
  grouped.setSequence("shoot2");
  ModelAnimationData anim = grouped.animationData();
  EXPECT_EQ(anim.image, grouped.groupImages[2].get());
}

TEST(ModelLoading, TextureNamesGoToTheModelTableAndComeBackAfterARestore) {
  ModelFolder folder;
  folder.write("gun1.mdl", twoBoneControllerModel());
  folder.write("gun2.mdl", companionTextureModel());
  // The second gun2.mdl must add no names: the table lists a texture once, in the order of
  // loading.
  AnimatedModel own("gun1.mdl", 0, 0, 0), companion("gun2.mdl", 0, 0, 0), again("gun2.mdl", 0, 0, 0);
  auto names = [] {
    std::vector<std::string> out;
    for (const auto& e : modelTextureCache.entries) out.push_back(e.name);
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(), (Names{"barrel.tga", "hull.jpg", "glass.tga"}));
  EXPECT_EQ(modelTextureCount, 3);

  // A device restore empties the tables; every cache entry registers its
  // textures again, those of a "T" file too.
  emptyTextureTables();
  // Going over the cache entries is enough; the instances take no part in registering the names.
  for (int i = 0; i < modelCacheCount; ++i) modelCache[i].reloadTextures();
  EXPECT_EQ(names(), (Names{"barrel.tga", "hull.jpg", "glass.tga"}));
}

TEST(ModelLoading, DamagedOrMissingFilesAreRefusedWithAReason) {
  ModelFolder folder;
  AnimatedModel entry;
  std::string path;
  // The result is the reason, empty on success. The optional second argument receives the path
  // that failed, which can be the companion's, as with gun2T.mdl below.
  EXPECT_EQ(entry.tryLoad("none.mdl", &path), "is missing");
  EXPECT_EQ(path, (folder.path() / "model/none.mdl").string());
  std::filesystem::create_directories(folder.path() / "model/folder.mdl");
  EXPECT_EQ(entry.tryLoad("folder.mdl"), "is a folder, not a file");

  MdlImages images = writeMdl(companionTextureModel());
  images.textures.clear();  // the "T" file is missing
  writeMdlFiles((folder.path() / "model").string(), "gun2.mdl", images);
  EXPECT_EQ(entry.tryLoad("gun2.mdl", &path), "is missing");
  EXPECT_EQ(path, (folder.path() / "model/gun2T.mdl").string());

  MdlDescription noIdle = oneBoneModel();
  noIdle.sequences.clear();
  folder.write("empty.mdl", noIdle);
  EXPECT_EQ(entry.tryLoad("empty.mdl"), "the model has no sequences");
  EXPECT_FALSE(entry.header);
  // No such file exists, yet the reason is the length, so the length is checked before the disk.
  EXPECT_EQ(entry.tryLoad(std::string(52, 'n')), "the file name is too long");
}

TEST(ModelLoadingDeathTest, AMissingFileEndsTheProgramWithAMessageOnStandardOutput) {
  ModelFolder folder;
  // The statement runs in a child process. Its standard output goes to a file that the parent can
  // read afterwards, since EXPECT_EXIT matches standard error alone.
  const std::string captured = (folder.path() / "stdout.txt").string();
  EXPECT_EXIT(
      {
        std::freopen(captured.c_str(), "w", stdout);
        AnimatedModel m("gun9.mdl", 0, 0, 0);
      },
      ::testing::ExitedWithCode(1), "model/gun9.mdl: is missing; the game ends");
  EXPECT_EQ(readFileBytes(captured), "unable to open " + (folder.path() / "model/gun9.mdl").string() + "\n");
}

TEST(ModelLoadingDeathTest, AFortyFirstModelIsRefused) {
  ModelFolder folder;
  // One file more than the cache holds, m0 to m40, so that the last load fails for want of room
  // and not for a missing file.
  for (int i = 0; i <= MODEL_CACHE_SIZE; ++i) folder.write("m" + std::to_string(i) + ".mdl", oneBoneModel());
  // The instances die at once, but their cache entries stay and fill the table.
  for (int i = 0; i < MODEL_CACHE_SIZE; ++i) AnimatedModel("m" + std::to_string(i) + ".mdl", 0, 0, 0);
  EXPECT_EQ(modelCacheCount, MODEL_CACHE_SIZE);
  AnimatedModel again("m0.mdl", 0, 0, 0);  // already cached: fine
  EXPECT_EXIT(AnimatedModel("m40.mdl", 0, 0, 0), ::testing::ExitedWithCode(1), "the cache is full");
}

TEST(ModelLoading, TheStandInDataModelsLoad) {
  ModelFolder folder;
  gameFolder = testing_support::dataDir().string();
  for (const char* name : {"gun1.mdl", "gun2.mdl", "testgun.mdl"}) {
    AnimatedModel entry;
    EXPECT_EQ(entry.tryLoad(name), "") << name;
    ASSERT_TRUE(entry.header) << name;
    // An index below the number of sequences means the name was found.
    EXPECT_LT(entry.findSequence("idle"), int(entry.header->sequences.size())) << name;
    EXPECT_LT(entry.findSequence("shoot1"), int(entry.header->sequences.size())) << name;
  }
}

}  // namespace
