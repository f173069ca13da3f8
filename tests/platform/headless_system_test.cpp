/*
 * Exercises the headless platform through the free functions that program code calls, such as
 * clockSeconds and messageBox, while the bundle's system member supplies scripted input and keeps
 * a record. The death tests run their statements in a child process, so the test can judge them
 * only by exit code and by what they leave on disk.
 */
#include "platform/headless/headless_system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/headless/headless_platform.h"
#include "tests/support/test_paths.h"

namespace {

using namespace platform;
using platform::headless::HeadlessPlatform;

TEST(HeadlessSystem, ClockKeysAndBoxesAreScriptedAndRecorded) {
  HeadlessPlatform platform;
  platform.system.advance(1.5);
  EXPECT_DOUBLE_EQ(clockSeconds(), 1.5);
  platform.system.holdKey('P');
  EXPECT_EQ(asyncKeyState('P'), KEY_HELD);
  EXPECT_EQ(asyncKeyState(KEY_PAUSE), 0);
  messageBox(nullptr, "lights file not found", "Error", MESSAGE_BOX_ERROR);
  ASSERT_EQ(platform.system.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.system.messageBoxes[0].caption, "Error");
  // The log line carries the caption but not the text, and back() requires that nothing was logged
  // after the box.
  EXPECT_EQ(platform.log.entries().back(), "system.messageBox Error");
}

TEST(HeadlessSystemDeathTest, ExitProcessLeavesWithTheCodeAndFlushedOutput) {
  EXPECT_EXIT(
      {
        HeadlessPlatform platform;
        std::printf("unable to open x.mdl\n");
        exitProcess(1);
      },
      ::testing::ExitedWithCode(1), "");
  // Without any bundle installed the process still ends.
  EXPECT_EXIT(exitProcess(7), ::testing::ExitedWithCode(7), "");
}

// A test that ends its process never runs its folders' destructors: the end
// of the process removes the folders it made, and only those.
TEST(HeadlessSystemDeathTest, EndingAProcessRemovesTheScratchFoldersItMade) {
  // Made by the test process itself. The child writes its own folder's path into note here,
  // because nothing it changes in memory reaches the test.
  testing_support::TempDir parent;
  const std::filesystem::path note = parent / "child folder";
  const struct {
    const char* how;
    void (*end)(int code);
  } endings[] = {{"exitProcess", [](int code) { exitProcess(code); }}, {"exit", [](int code) { std::exit(code); }}};
  for (const auto& ending : endings) {
    // Without this, the second round could read the path left by the first and pass without its
    // child writing anything.
    std::filesystem::remove(note);
    EXPECT_EXIT(
        {
          HeadlessPlatform platform;
          testing_support::TempDir child;
          child.write("xfiles/broken.x", "xof");
          std::ofstream(note) << child.path().string();
          ending.end(3);
        },
        ::testing::ExitedWithCode(3), "")
        << ending.how;
    const std::string childFolder = testing_support::readFileBytes(note);
    ASSERT_FALSE(childFolder.empty()) << ending.how;
    EXPECT_FALSE(std::filesystem::exists(childFolder)) << ending.how;
    EXPECT_TRUE(std::filesystem::exists(parent.path())) << ending.how;
  }
}

}  // namespace
