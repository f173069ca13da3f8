#include "records/record_key.h"

#include <gtest/gtest.h>

#include <string>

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
    refusal.clear();
    EXPECT_EQ(chooseRecordKey(bad, &refusal), builtInRecordKey()) << bad;
    EXPECT_NE(refusal.find("KELVANE_RECORD_KEY"), std::string::npos) << bad;
  }
}

}  // namespace
