// The real backend's web-address call with a stand-in opener first on PATH:
// the opener gets the address as its one argument, byte for byte, and no
// shell ever sees it; with no opener on PATH the call fails.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/sdl/sdl_system.h"
#include "tests/support/test_paths.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

class WebAddressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath = path ? path : "";
  }
  void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

  // An "xdg-open" in `bin` that writes how many arguments it got and each
  // argument to its own file, then marks that it is done.
  void writeOpener() {
    folder.write("bin/xdg-open",
                 "#!/bin/sh\n"
                 "out=\"$(dirname \"$0\")/../out\"\n"
                 "mkdir -p \"$out\"\n"
                 "printf '%s' \"$#\" > \"$out/count\"\n"
                 "i=0\n"
                 "for arg; do i=$((i + 1)); printf '%s' \"$arg\" > \"$out/arg$i\"; done\n"
                 ": > \"$out/done\"\n");
    chmod((folder / "bin/xdg-open").c_str(), 0755);
  }
  // The opener runs detached: wait for its mark.
  bool openerFinished() {
    for (int i = 0; i < 200; ++i) {
      if (fs::exists(folder / "out/done")) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  testing_support::TempDir folder;
  std::string savedPath;
  sdl::SdlSystem system;
};

TEST_F(WebAddressTest, TheOpenerGetsTheAddressAsItsOneArgument) {
  writeOpener();
  setenv("PATH", ((folder / "bin").string() + ":" + savedPath).c_str(), 1);
  const std::string marks = folder.path().string();
  const std::string addresses[] = {
      "https://kelvane.example.org/",
      // Anything a shell would act on: none of it may run.
      "https://example.org/a;touch${IFS}" + marks + "/semicolon&b=$(touch " + marks + "/substituted)|`touch " +
          marks + "/quoted`'\"",
  };
  for (const std::string& address : addresses) {
    SCOPED_TRACE(address);
    fs::remove_all(folder / "out");
    ASSERT_EQ(system.openWebAddress(address), RESULT_OK);
    ASSERT_TRUE(openerFinished());
    EXPECT_EQ(testing_support::readFileBytes(folder / "out/count"), "1");
    EXPECT_EQ(testing_support::readFileBytes(folder / "out/arg1"), address);
  }
  for (const char* mark : {"semicolon", "substituted", "quoted"}) EXPECT_FALSE(fs::exists(folder / mark)) << mark;
}

TEST_F(WebAddressTest, WithoutAnOpenerOnPathTheCallFails) {
  // A folder with a plain file of that name but no opener to run.
  folder.write("empty/xdg-open", "not a program\n");
  chmod((folder / "empty/xdg-open").c_str(), 0644);
  setenv("PATH", (folder / "empty").c_str(), 1);
  EXPECT_EQ(system.openWebAddress("https://kelvane.example.org/"), RESULT_FAIL);
  setenv("PATH", "", 1);
  EXPECT_EQ(system.openWebAddress("https://kelvane.example.org/"), RESULT_FAIL);
}

}  // namespace
