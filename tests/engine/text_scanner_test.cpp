#include "engine/text_scanner.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_paths.h"

namespace {

using testing_support::TempDir;

TEST(TextScanner, FilesLargerThanTheLimitAreRefusedUnread) {
  TempDir dir;
  // A number at the very end, so a file at the limit is seen to be read whole.
  const std::string atLimit = std::string(TEXT_FILE_LIMIT - 2, ' ') + "42";
  dir.write("fits.txt", atLimit);
  dir.write("too_large.txt", atLimit + " ");

  TextScanner in("");
  ASSERT_TRUE(TextScanner::open((dir / "fits.txt").string(), &in));
  int value = 0;
  EXPECT_TRUE(in.integer(&value));
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(in.atEnd());

  EXPECT_FALSE(TextScanner::open((dir / "too_large.txt").string(), &in));
  EXPECT_FALSE(TextScanner::open((dir / "missing.txt").string(), &in));
}

}  // namespace
