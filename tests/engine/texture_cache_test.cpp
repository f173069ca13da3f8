/*
 * Tests the table that gives texture names their indices, and the file search behind it. The
 * caller owns the count and the slots: add compares names, loads a new one into the slot it is
 * handed and raises the count, while find returns the index or, for an unknown name, the number of
 * entries. A missing file still takes an index, so later indices do not depend on what is on disk.
 * The last tests use the game's global tables, which must be emptied together with their counts.
 */
#include "engine/texture_cache.h"

#include <gtest/gtest.h>

#include "engine/game_folder.h"
#include "engine/texture_tables.h"
#include "tests/support/recording_device_fixture.h"
#include "tests/platform/image_files.h"
#include "tests/support/test_paths.h"

namespace {

using namespace platform;

// Holds a temporary texture folder, one encoded picture, and the slots and count that a cache
// fills for its caller.
class TextureCacheTest : public testing_support::RecordingDeviceTest {
 public:
  void SetUp() override {
    RecordingDeviceTest::SetUp();
    png = image_files::encode(image_files::quadrants(4), "png");
    folder = (dir / "textures").string();
  }
  void TearDown() override {
    // The slots own the loaded textures, so they are released before the base class takes down the
    // device.
    for (Texture* t : slots)
      if (t) t->release();
    // The media path and the game folder are globals and would change the file searches of later
    // tests.
    setMediaPath("");
    gameFolder.clear();
    RecordingDeviceTest::TearDown();
  }

  testing_support::TempDir dir;
  std::string png;
  std::string folder;
  Texture* slots[4] = {};
  int count = 0;
};

TEST_F(TextureCacheTest, OneNameLoadsOnce) {
  dir.write("textures/smoka0.png", png);
  TextureCache cache(4, folder);
  // The slot's address is worked out before the call raises count, so the texture lands at the
  // index its name gets.
  ASSERT_TRUE(cache.add("smoka0.png", &count, &slots[count], device));
  ASSERT_NE(slots[0], nullptr);
  EXPECT_EQ(slots[0]->levelCount(), 3u);  // a full mip chain of 4 x 2
  EXPECT_TRUE(cache.add("smoka0.png", &count, &slots[count], device));
  EXPECT_EQ(count, 1);
  // The second add found the name and returned true without touching the slot it was given.
  EXPECT_EQ(slots[1], nullptr);
  EXPECT_EQ(cache.find("smoka0.png"), 0);
  // An unknown name gives the number of entries, here 1, which is one past the last valid index.
  EXPECT_EQ(cache.find("nothing.png"), 1);
}

TEST_F(TextureCacheTest, NamesDifferingInCaseAreTwoEntriesBothFoundOnDisk) {
  dir.write("textures/Smoke.png", png);
  TextureCache cache(4, folder);
  cache.add("Smoke.png", &count, &slots[count], device);
  // Names in the table are compared with case, but the search on disk ignores it. The one file is
  // therefore loaded twice, as two textures.
  cache.add("smoke.png", &count, &slots[count], device);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(cache.find("smoke.png"), 1);
  ASSERT_NE(slots[0], nullptr);
  ASSERT_NE(slots[1], nullptr);
  EXPECT_NE(slots[0], slots[1]);
}

TEST_F(TextureCacheTest, MissingFileTakesItsIndexWithAnEmptySlot) {
  TextureCache cache(4, folder);
  slots[0] = nullptr;
  cache.add("gone.png", &count, &slots[count], device);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(slots[0], nullptr);
  ASSERT_EQ(cache.entries.size(), 1u);
  EXPECT_EQ(cache.entries[0].index, 0);
  // Readers past the count, or of an empty slot, get no texture.
  EXPECT_EQ(textureAt(slots, count, 0), nullptr);
  EXPECT_EQ(textureAt(slots, count, 1), nullptr);
  EXPECT_EQ(textureAt(slots, count, -1), nullptr);
}

TEST_F(TextureCacheTest, FullTableAndOverlongNamesAreRefused) {
  dir.write("textures/a.png", png);
  TextureCache cache(2, folder);
  cache.add("a.png", &count, &slots[count], device);
  cache.add("b.png", &count, &slots[count], device);
  // A marker that is compared but not dereferenced. It shows that a refused add leaves the
  // caller's slot as it was.
  Texture* untouched = reinterpret_cast<Texture*>(0x1);
  Texture* spare = untouched;
  EXPECT_FALSE(cache.add("c.png", &count, &spare, device));
  EXPECT_FALSE(cache.addEx("c.png", &count, &spare, device, 1, FORMAT_UNKNOWN));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(spare, untouched);
  // Names already there are still found in a full table.
  EXPECT_TRUE(cache.add("a.png", &count, &spare, device));

  TextureCache roomy(4, folder);
  int roomyCount = 0;
  // The longest name accepted has 51 characters. That file does not exist, but its name still
  // takes an entry.
  EXPECT_FALSE(roomy.add(std::string(52, 'n'), &roomyCount, &spare, device));
  EXPECT_TRUE(roomy.add(std::string(51, 'n'), &roomyCount, &slots[2], device));
  EXPECT_EQ(roomyCount, 1);
}

TEST_F(TextureCacheTest, MediaFolderServesAddButNotAddEx) {
  dir.write("media/only.png", png);
  setMediaPath((dir / "media").string() + "/");
  TextureCache cache(4, folder);
  cache.add("only.png", &count, &slots[count], device);
  ASSERT_NE(slots[0], nullptr);

  TextureCache exCache(4, folder);
  int exCount = 0;
  // addEx looks in the cache's own folder and not in the media folder. The name still takes its
  // index, with an empty slot.
  exCache.addEx("only.png", &exCount, &slots[1], device, 1, FORMAT_UNKNOWN);
  EXPECT_EQ(slots[1], nullptr);
  EXPECT_EQ(exCount, 1);
}

TEST_F(TextureCacheTest, AddExTakesMipLevelsAndFormat) {
  dir.write("textures/cursor.png", png);
  TextureCache cache(4, folder);
  cache.addEx("cursor.png", &count, &slots[count], device, 1, FORMAT_A4R4G4B4);
  ASSERT_NE(slots[0], nullptr);
  EXPECT_EQ(slots[0]->levelCount(), 1u);
  SurfaceDesc desc;
  slots[0]->getLevelDesc(0, &desc);
  EXPECT_EQ(desc.format, FORMAT_A4R4G4B4);
}

TEST_F(TextureCacheTest, FindMediaFile) {
  dir.write("textures/sub/Deep.PNG", png);
  std::string out;
  EXPECT_EQ(findMediaFile(nullptr, "x", folder), RESULT_INVALID_ARG);
  EXPECT_EQ(findMediaFile(&out, nullptr, folder), RESULT_INVALID_ARG);
  EXPECT_EQ(findMediaFile(&out, "sub/deep.png", folder), RESULT_OK);
  // The path returned uses the spelling found on disk, not the one asked for.
  EXPECT_EQ(out, folder + "/sub/Deep.PNG");
  EXPECT_EQ(findMediaFile(&out, "sub/none.png", folder), RESULT_FAIL);
  // On failure the output still receives the path that was tried, with the name as it was asked
  // for.
  EXPECT_EQ(out, folder + "/sub/none.png");
  EXPECT_EQ(mediaPath(), "");
  // A folder given whole is not put under the game folder a second time.
  gameFolder = "/elsewhere";
  EXPECT_EQ(findMediaFile(&out, "sub/deep.png", folder), RESULT_OK);
  EXPECT_EQ(out, folder + "/sub/Deep.PNG");
}

TEST_F(TextureCacheTest, EmptiedTablesStartAgainAtIndexZero) {
  // The game's tables look in folders under the working folder; missing
  // files still take their places.
  effectTextureCache.add("smoka0.jpg", &effectTextureCount, &effectTextures[effectTextureCount], device);
  effectTextureCache.add("carflr10.jpg", &effectTextureCount, &effectTextures[effectTextureCount], device);
  guiTextureCache.add("cursor.tga", &guiTextureCount, &guiTextures[guiTextureCount], device);
  EXPECT_EQ(effectTextureCache.find("carflr10.jpg"), 1);
  // The names and the counts must go together: a name left behind would be found at an index whose
  // slot had been emptied.
  emptyTextureTables();
  EXPECT_EQ(effectTextureCount, 0);
  EXPECT_EQ(guiTextureCount, 0);
  EXPECT_TRUE(effectTextureCache.entries.empty());
  effectTextureCache.add("carflr10.jpg", &effectTextureCount, &effectTextures[effectTextureCount], device);
  EXPECT_EQ(effectTextureCache.find("carflr10.jpg"), 0);
  EXPECT_EQ(effectTextureCache.entries[0].index, 0);
  // These tables are shared by the whole program, so they are left empty for the next test.
  emptyTextureTables();
}

TEST(TextureTables, RoomsAndFolders) {
  struct Case {
    // A reference, so the rows check the global tables themselves and not copies of them.
    const TextureCache& cache;
    size_t room;
    const char* folder;
  } cases[] = {{effectTextureCache, 500, "textures"},
               {spriteTextureCache, 100, "textures"},
               {modelTextureCache, 100, "model"},
               {guiTextureCache, 50, "int"},
               {spareTextureCache, 100, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.cache.room(), c.room);
    EXPECT_EQ(c.cache.folder(), c.folder);
  }
}

}  // namespace
