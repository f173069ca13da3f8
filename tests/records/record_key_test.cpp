/*
 * Checks how the record key is chosen, from the built-in key or an override in the environment,
 * and that a record cannot be read under a different key. The choice is tested by direct calls.
 * The effect on files needs child processes that share one file and run in a fixed order.
 */
#include "records/record_key.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "records/score_table.h"

namespace {

TEST(RecordKey, BuiltInKeyIsSevenLettersAndNul) {
  const CipherKey& key = builtInRecordKey();
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(key[i] >= 'a' && key[i] <= 'z') << i;
  EXPECT_EQ(key[7], 0);
}

TEST(RecordKey, EnvironmentOverride) {
  std::string refusal;
  EXPECT_EQ(chooseRecordKey(nullptr, &refusal), builtInRecordKey());
  EXPECT_EQ(refusal, "");

  CipherKey expected = {'a', 'b', 'c', 'd', 'x', 'y', 'z', 0};
  EXPECT_EQ(chooseRecordKey("abcdxyz", &refusal), expected);
  EXPECT_EQ(refusal, "");

  for (const char* bad : {"", "abcdef", "abcdefgh", "Abcdefg", "abc1efg", "abc efg", "\xe4\x62\x63\x64\x65\x66"}) {
    // Cleared each round so that a message left by the previous bad value cannot satisfy the
    // check.
    refusal.clear();
    EXPECT_EQ(chooseRecordKey(bad, &refusal), builtInRecordKey()) << bad;
    EXPECT_NE(refusal.find("KELVANE_RECORD_KEY"), std::string::npos) << bad;
  }
}

// The key is chosen once, when the first record object is made (before
// main), so each step runs in a fresh copy of this program started with the
// environment set for it. The file they share is named in the environment too.
TEST(RecordKeyDeathTest, AFileWrittenUnderOneKeyReadsEmptyUnderTheOther) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* const kFileVariable = "KELVANE_TEST_RECORD_FILE";
  // The threadsafe style runs this test again from the top in each child. The child finds the
  // variable set and takes its parent's path instead of making one from its own process id.
  const char* shared = std::getenv(kFileVariable);
  const std::string path =
      shared ? shared
             : (std::filesystem::temp_directory_path() / ("kelvane-key-" + std::to_string(getpid()) + ".dat")).string();
  const char* saved = std::getenv("KELVANE_RECORD_KEY");
  const std::string savedKey = saved ? saved : "";
  if (!shared) setenv(kFileVariable, path.c_str(), 1);
  // Falls back to a second word if the built-in key happens to be the first, since the steps below
  // need two different keys.
  const char* other = builtInRecordKey() == *parseRecordKey("abcdxyz") ? "zyxwdcb" : "abcdxyz";

  auto write = [&](const std::string& name) {
    ScoreTable table;
    if (!table.writeFile(path, "2000-Feb-21\t" + name + "\t1\t500\n")) std::exit(2);
  };
  // Prints to stderr because that is the output EXPECT_EXIT matches against its pattern.
  auto report = [&] {
    ScoreTable table;
    std::string text;
    const bool read = table.readFile(path, text);
    std::fprintf(stderr, "read %d [%s]\n", read, text.c_str());
  };
  // The environment must be set before EXPECT_EXIT starts the child, which inherits it. A null key
  // unsets the variable and so selects the built-in key.
  auto underKey = [&](const char* key, const std::function<void()>& step, const char* expected) {
    if (key)
      setenv("KELVANE_RECORD_KEY", key, 1);
    else
      unsetenv("KELVANE_RECORD_KEY");
    EXPECT_EXIT(
        {
          step();
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), expected)
        << (key ? key : "built-in key");
  };

  // Each step relies on the file left by the one before: ada is written, fails to read under the
  // other key and is replaced by bea, which then reads under that key alone. The dots in the
  // patterns match the TABs.
  underKey(nullptr, [&] { write("ada"); report(); }, "read 1 \\[2000-Feb-21.ada.1.500");
  underKey(other, [&] { report(); write("bea"); }, "read 0 \\[\\]");
  underKey(nullptr, report, "read 0 \\[\\]");
  underKey(other, report, "read 1 \\[2000-Feb-21.bea.1.500");

  if (saved)
    setenv("KELVANE_RECORD_KEY", savedKey.c_str(), 1);
  else
    unsetenv("KELVANE_RECORD_KEY");
  if (!shared) {
    unsetenv(kFileVariable);
    std::filesystem::remove(path);
  }
}

}  // namespace
