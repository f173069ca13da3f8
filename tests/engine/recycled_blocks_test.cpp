#include "engine/recycled_blocks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RecycledBlocks, ABlockGivenBackServesTheNextRequestOfItsSize) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "blocks go straight to the heap under AddressSanitizer";
#endif
  void* block = takeRecycledBlock(40);
  giveBackRecycledBlock(block, 40);
  // Another size class does not take it; its own class does, rounded up.
  void* other = takeRecycledBlock(16);
  EXPECT_NE(other, block);
  void* again = takeRecycledBlock(48);
  EXPECT_EQ(again, block);
  giveBackRecycledBlock(other, 16);
  giveBackRecycledBlock(again, 48);

  // A list that grows again after it went takes back the buffers it had.
  const int* first = nullptr;
  {
    std::vector<int, RecyclingAllocator<int>> list(100, 7);
    first = list.data();
  }
  std::vector<int, RecyclingAllocator<int>> list(100, 8);
  EXPECT_EQ(list.data(), first);
}

}  // namespace
