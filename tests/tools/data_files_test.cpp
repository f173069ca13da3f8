// The generated data set as a whole: every file the game opens is there, none
// the game writes itself, and a second run writes the same bytes and leaves
// what the game wrote alone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using testing_support::dataDir;
using testing_support::readFileBytes;

// Both bounds are included and the number is not padded with zeros: "space", 1, 5 and ".jpg" in
// "textures" give textures/space1.jpg to textures/space5.jpg. A first above last gives an empty
// list.
std::vector<std::string> numbered(const std::string& folder, const std::string& base, int first, int last,
                                  const std::string& ext) {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i) names.push_back(folder + "/" + base + std::to_string(i) + ext);
  return names;
}

std::vector<std::string> inFolder(const std::string& folder, const std::vector<std::string>& files) {
  std::vector<std::string> names;
  for (const std::string& f : files) names.push_back(folder + "/" + f);
  return names;
}

// The names are relative to the data folder, so one list serves both the check of dataDir() and
// the comparison after a second run. It is kept by hand: a new data file is checked by these two
// tests only once it is added here.
std::vector<std::string> expectedFiles() {
  std::vector<std::string> all = {"lights1.txt", "font_size.dat"};
  auto add = [&](const std::vector<std::string>& more) { all.insert(all.end(), more.begin(), more.end()); };
  // These 37 names match the count of ".x" files that the mesh tests expect, so adding or dropping
  // a mesh changes both places.
  add(inFolder("xfiles",
               {"hero1.x",       "shield_player.x", "rocket_h_1.x",     "rocket_h_2.x",     "rocket_h_3.x",
                "fuel1.x",       "energy1.x",       "lweapon.x",        "shield.x",         "rocket_bonus_1.x",
                "rocket_bonus_2.x", "rocket_bonus_3.x", "life1.x",      "pirania.x",        "transport.x",
                "shuttle2.x",    "shuttle3.x",      "shuttle4.x",       "shuttle5.x",       "shuttle7.x",
                "shuttle8.x",    "eagle.x",         "claw.x",           "lasertrap.x",      "asteroid.x",
                "mine1.x",       "boss6.x",         "boss2.x",          "boss3.x",          "boss4.x",
                "cruiser.x",     "cruiser_gun1.x",  "cruiser_gun2.x",   "gun1post.x",       "gun2post.x",
                "turel1post.x",  "turel1.x"}));
  add(inFolder("model", {"gun1.mdl", "gun2.mdl", "testgun.mdl", "testgunT.mdl", "testgun01.mdl"}));
  add(inFolder("textures",
               {"intro.jpg", "progressbar.tga", "left_panel.tga", "right_panel.tga", "fuel_progress.jpg",
                "energy_progress.jpg", "boss_energy_progress.jpg", "hero_ico.tga", "rocket1_ico.tga",
                "rocket2_ico.tga", "rocket3_ico.tga", "font.tga", "shell1.tga", "shell2.tga", "shell3.tga",
                "shell_enemy1.tga", "shell_enemy2.tga", "shell_enemy3.tga", "carflr10.jpg", "carflr20.jpg",
                "bonusflare.jpg"}));
  add(numbered("textures", "space", 1, 5, ".jpg"));
  add(numbered("textures", "smoka", 0, 12, ".jpg"));
  add(numbered("textures", "e1_a", 0, 7, ".jpg"));
  add(numbered("textures", "explosion1_", 0, 19, ".jpg"));
  add(numbered("textures", "explosion2_", 0, 19, ".jpg"));
  add(numbered("textures", "fire_", 0, 20, ".tga"));
  add(numbered("textures", "electro_", 0, 9, ".jpg"));
  add(numbered("textures", "shootfx_h1_", 0, 3, ".jpg"));
  add(inFolder("int", {"arrow.int", "arrow_left.int", "arrow_right.int", "check_free.int", "check_full.int",
                       "chooseepisode.int", "edit.int", "episodedone.int", "main_background.int",
                       "main_background2.int", "main_background3.int", "noise.int", "pimpochka.int",
                       "radio_free.int", "radio_full.int", "ramka1.int", "slider.int", "youwin.int"}));
  // With the eighteen lists above, these five make the 23 that the widget test counts in the "int"
  // folder.
  add(numbered("int", "episode", 1, 5, ".int"));
  add(inFolder("sound", {"fire.wav", "rocket.wav", "click.wav", "explode.wav", "explode_asteroid.wav",
                         "take_bonus.wav", "enemy_fire.wav", "fuel.wav", "alarm.wav"}));
  add(numbered("midi", "", 1, 10, ".mid"));
  return all;
}

TEST(DataFiles, EveryFileTheGameOpensIsWrittenAndNothingOfTheGamesOwn) {
  for (const std::string& name : expectedFiles()) {
    SCOPED_TRACE(name);
    fs::path p = dataDir() / name;
    ASSERT_TRUE(fs::is_regular_file(p));
    EXPECT_GT(fs::file_size(p), 0u);
  }
}

TEST(DataFiles, TheWholeSetStaysSmall) {
  uintmax_t total = 0;
  // The walk also yields the folders themselves, so only regular files add to the total. The limit
  // is 20 MiB, or 20,971,520 bytes.
  for (const auto& entry : fs::recursive_directory_iterator(dataDir()))
    if (entry.is_regular_file()) total += entry.file_size();
  EXPECT_LT(total, 20u * 1024 * 1024);
}

// Runs the generator into an empty folder, then again once the game has
// played there.
TEST(DataFiles, ASecondRunWritesTheSameBytesAndKeepsWhatTheGameWrote) {
  const fs::path generator = dataDir().parent_path() / "tools" / "kelvane-datagen";
  ASSERT_TRUE(fs::exists(generator));
  testing_support::TempDir dir;
  const std::string command = "\"" + generator.string() + "\" \"" + dir.path().string() + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* own : {"options.dat", "table.dat", "save"}) EXPECT_FALSE(fs::exists(dir / own)) << own;

  dir.write("options.dat", "1\t1\t2\t200\t80\t70\t800\t600\t0\t");
  dir.write("table.dat", std::string("\x01\x02\x03", 3));
  dir.write("save/save1.dat", "record");
  dir.write("textures/intro.jpg", "stale");
  ASSERT_EQ(std::system(command.c_str()), 0);

  EXPECT_EQ(readFileBytes(dir / "options.dat"), "1\t1\t2\t200\t80\t70\t800\t600\t0\t");
  EXPECT_EQ(readFileBytes(dir / "table.dat"), std::string("\x01\x02\x03", 3));
  EXPECT_EQ(readFileBytes(dir / "save/save1.dat"), "record");
  for (const std::string& name : expectedFiles()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(readFileBytes(dir / name) == readFileBytes(dataDir() / name));
  }
}

TEST(DataFiles, TheGeneratorRefusesAMissingFolderArgument) {
  const fs::path generator = dataDir().parent_path() / "tools" / "kelvane-datagen";
  const std::string command = "\"" + generator.string() + "\" 2> /dev/null";
  // std::system returns a status in the platform's own encoding, so the test tells only zero from
  // nonzero and expects no particular exit code.
  EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
