// The loading screen's bar, the gamma ramp from the brightness option, and
// what preloading leaves in the effect table and the mesh cache.

#include "tests/game/frame_driver_fixture.h"

#include <filesystem>
#include <string>

#include "engine/game_folder.h"
#include "engine/mesh_instance.h"
#include "engine/screen_sprite.h"
#include "engine/texture_tables.h"
#include "engine/vertex_layouts.h"
#include "game/game_state.h"
#include "game/object_lists.h"
#include "game/preload_resources.h"
#include "tests/support/recording_device_fixture.h"

namespace game_test {
namespace {

using namespace platform;

// Draws loading screens straight through the application onto a recording device, without booting
// a game. The application, the game folder and the texture tables are globals, so each test sets
// them up and clears them again.
class LoadingScreenTest : public testing_support::RecordingDeviceTest {
 protected:
  void SetUp() override {
    RecordingDeviceTest::SetUp();
    // The pictures are looked up under the game folder, so it has to point at the test data before
    // anything is drawn.
    gameFolder = testing_support::dataDir().string();
    application.device = device;
  }
  void TearDown() override {
    application.device = nullptr;
    // The tables hold textures made on this test's device, so they are emptied before the base
    // takes it down. Entries left behind would also upset the tests that count them.
    emptyTextureTables();
    gameFolder.clear();
    RecordingDeviceTest::TearDown();
  }
};

// The left edge stays at 36 and the full width is 242, so half way the right edge is at 36 + 121 =
// 157 and at the end at 278.
TEST_F(LoadingScreenTest, TheBarGrowsRightwardFromItsLeftEdge) {
  const struct {
    float progress, left, right;
  } cases[] = {{0, 36, 36}, {0.5f, 36, 157}, {1, 36, 278}};
  for (const auto& c : cases) {
    // Cleared so that records 0 and 1 are the picture and the bar of this call. The present
    // counter runs on and is compared with its value before the call.
    device->draws.clear();
    const int presents = device->presents;
    application.drawLoadingScreen("intro.jpg", c.progress);
    EXPECT_EQ(device->presents, presents + 1);
    ASSERT_EQ(device->draws.size(), 2u);
    const auto* picture = reinterpret_cast<const ScreenVertex*>(device->draws[0].vertices.data());
    EXPECT_FLOAT_EQ(picture[0].x, 0);
    EXPECT_FLOAT_EQ(picture[3].x, 1000);
    const auto* bar = reinterpret_cast<const ScreenVertex*>(device->draws[1].vertices.data());
    // Takes the smaller and larger x, so the check does not depend on which corner comes first.
    EXPECT_NEAR(std::min(bar[0].x, bar[1].x), c.left, 1e-3) << c.progress;
    EXPECT_NEAR(std::max(bar[0].x, bar[1].x), c.right, 1e-3) << c.progress;
    // The height does not change with the progress: 18 units, from 713 to 731.
    EXPECT_NEAR(bar[0].y, 713, 1e-3);
    EXPECT_NEAR(bar[3].y, 731, 1e-3);
  }
  EXPECT_TRUE(device->faults.empty());
}

// The picture is only wanted while loading: the last stage lets its texture
// go, and the next loading screen draws it again from the same entry.
TEST_F(LoadingScreenTest, ThePictureGoesAfterTheLastStageAndComesBackForTheNext) {
  // Looks the texture up afresh at each call, because the pointer in the table changes while the
  // entry keeps its place.
  auto pictureTexture = [] { return spriteTextures[spriteTextureCache.find("intro.jpg")]; };
  application.drawLoadingScreen("intro.jpg", 0);
  application.drawLoadingScreen("intro.jpg", 0.8f);
  EXPECT_NE(pictureTexture(), nullptr);
  const int count = spriteTextureCount;
  // Progress 1 marks the last stage; at 0.8 the picture was still held.
  application.drawLoadingScreen("intro.jpg", 1);
  EXPECT_EQ(pictureTexture(), nullptr);
  // Only the picture is let go; the bar's texture stays loaded.
  EXPECT_NE(spriteTextures[spriteTextureCache.find("progressbar.tga")], nullptr);
  device->draws.clear();
  application.drawLoadingScreen("intro.jpg", 0);
  // An unchanged count shows that the texture was loaded into its old entry and no second one was
  // added.
  EXPECT_EQ(spriteTextureCount, count);
  ASSERT_EQ(device->draws.size(), 2u);
  EXPECT_NE(device->draws[0].state.textures[0], nullptr);
  // The draw has to use the newly loaded texture, not a pointer kept from before the release.
  EXPECT_EQ(device->draws[0].state.textures[0], pictureTexture());
  EXPECT_TRUE(device->faults.empty());
}

TEST_F(LoadingScreenTest, NothingIsDrawnWithoutADevice) {
  // Only the application loses its device. The fixture's own pointer still records, so it can show
  // that nothing arrived.
  application.device = nullptr;
  application.drawLoadingScreen("intro.jpg", 0.5f);
  EXPECT_TRUE(device->draws.empty());
  EXPECT_EQ(device->presents, 0);
  // The call returns before it even enters the picture in the texture table.
  EXPECT_EQ(spriteTextureCount, 0);
}

// Values outside the range give full brightness. Merely cut down to eight bits, 256 would become
// 0, a black screen, and 300 would become 44.
TEST(GammaRamp, BrightnessFromTheOptionsFileSetsTheRampOnce) {
  const struct {
    int brightness;
    uint8_t level;
  } cases[] = {{100, 100}, {255, 255}, {256, 255}, {300, 255}, {-1, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.brightness);
    FrameDriver driver;
    Options values{1, 1, 1, c.brightness, 100, 100, 800, 600, 1};
    // The boot reads the options, so the file has to be in place first; each case gets a fresh
    // driver for that reason.
    driver.writeOptions(values);
    ASSERT_TRUE(driver.boot());
    EXPECT_EQ(application.gammaLevel, c.level);
    // Entry i of each channel is i times the level: at level 100, entry 128 is 12800.
    const auto& ramp = driver.device()->gammaRamp;
    EXPECT_EQ(ramp.red[0], 0);
    EXPECT_EQ(ramp.red[1], c.level);
    EXPECT_EQ(ramp.green[255], 255 * c.level);
    EXPECT_EQ(ramp.blue[128], 128 * c.level);
    // Set once, while windowed; the switch to full screen keeps it.
    EXPECT_EQ(driver.device()->gammaRampsSet, 1);
  }
}

TEST(GammaRamp, ADamagedOptionsFileLeavesTheScreenLit) {
  // A settings file that reads as brightness 0 would black out the whole
  // run, the Setup page with it; one in the way of the file must not stop
  // the game.
  const struct {
    const char* name;
    // The random bytes contain a zero, so their length is given; the text would otherwise end at
    // that zero.
    std::string text;  // "<folder>": a folder named "options.dat"
  } cases[] = {{"a letter", "x"},
               {"random bytes", std::string("\x9c\0\xfe\x01 7", 6)},
               {"brightness 0", "0 1 100 100 1 1 800 600 1"},
               {"a folder", "<folder>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameDriver driver;
    // A folder of that name exists but cannot be read as a file, which tests the failing read, not
    // just bad contents.
    if (c.text == "<folder>")
      std::filesystem::create_directory(driver.folder / "options.dat");
    else
      driver.folder.write("options.dat", c.text);
    ASSERT_TRUE(driver.boot());
    EXPECT_EQ(application.gammaLevel, 255);
    EXPECT_EQ(driver.device()->gammaRamp.green[255], 255 * 255);
  }
}

// Both ends of the range, 0 and 100, are kept as they are; only values beyond them are moved.
TEST(OptionLevels, VolumesAreHeldToTheSliderRange) {
  EXPECT_EQ(volumeLevel(-1), 0);
  EXPECT_EQ(volumeLevel(0), 0);
  EXPECT_EQ(volumeLevel(64), 64);
  EXPECT_EQ(volumeLevel(100), 100);
  EXPECT_EQ(volumeLevel(255), 100);
}

TEST_F(FrameDriverTest, PreloadingFillsTheEffectTableInOrderAndOnlyOnce) {
  std::vector<std::string> expected;
  // Adds the numbered frames of one effect, counted from 0: "smoka" with 13 gives smoka0.jpg to
  // smoka12.jpg.
  auto run = [&](const std::string& base, int count, const std::string& ext) {
    for (int i = 0; i < count; ++i) expected.push_back(base + std::to_string(i) + "." + ext);
  };
  run("smoka", 13, "jpg");
  run("e1_a", 8, "jpg");
  run("explosion1_", 20, "jpg");
  run("explosion2_", 20, "jpg");
  run("fire_", 21, "tga");
  for (const char* n : {"shell1.tga", "shell2.tga", "shell3.tga", "shell_enemy1.tga", "shell_enemy2.tga",
                        "shell_enemy3.tga"})
    expected.push_back(n);
  run("shootfx_h1_", 4, "jpg");
  for (const char* n : {"carflr10.jpg", "carflr20.jpg", "bonusflare.jpg"}) expected.push_back(n);
  // Guards the list itself: 13 + 8 + 20 + 20 + 21 + 6 + 4 + 3 = 95.
  ASSERT_EQ(expected.size(), 95u);

  // The ship's own effects came in first; what preloading added follows in its order.
  const auto& entries = effectTextureCache.entries;
  int last = -1;
  for (const std::string& name : expected) {
    const int at = effectTextureCache.find(name);
    ASSERT_LT(at, static_cast<int>(entries.size())) << name;
    // Names found before the first smoke frame were loaded earlier by the ship, so their place
    // says nothing about the order of preloading and they are passed over.
    if (at > smokeTextureIndex) {
      EXPECT_GT(at, last) << name;
    }
    if (at >= smokeTextureIndex) last = at;
  }
  // The smoke frames have to lie side by side, so that frame i is found at smokeTextureIndex + i.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(entries[smokeTextureIndex + i].name, expected[i]);
  EXPECT_EQ(entries[flareTextureIndex].name, "carflr10.jpg");
  for (const char* mesh : {"rocket_h_1.x", "fuel1.x", "life1.x", "pirania.x", "transport.x", "shuttle4.x"})
    EXPECT_LT(findCachedMesh(mesh, meshCache, meshCacheCount), meshCacheCount) << mesh;
  EXPECT_TRUE(enemies.empty());

  // The boot has already preloaded once. Running it again must find every entry in place, adding
  // nothing and moving neither index.
  const int textures = effectTextureCount, meshes = meshCacheCount;
  const int smoke = smokeTextureIndex, flare = flareTextureIndex;
  preloadResources();
  EXPECT_EQ(effectTextureCount, textures);
  EXPECT_EQ(meshCacheCount, meshes);
  EXPECT_EQ(smokeTextureIndex, smoke);
  EXPECT_EQ(flareTextureIndex, flare);
  EXPECT_TRUE(enemies.empty());
}

}  // namespace
}  // namespace game_test
