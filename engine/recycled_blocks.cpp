#include "engine/recycled_blocks.h"

#include <array>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

// Sizes are rounded up to a multiple of kGrain; larger blocks than the last
// class are not recycled.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestRecycled = 64 * 1024;  // a placed hull of 2,000 vertices

struct FreeBlock {
  FreeBlock* next;
};

std::array<FreeBlock*, kLargestRecycled / kGrain + 1> freeBlocks{};

std::size_t sizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* takeRecycledBlock(std::size_t size) {
  const std::size_t c = sizeClass(size == 0 ? 1 : size);
  if (!kRecycle || c >= freeBlocks.size()) return ::operator new(size);
  if (FreeBlock* block = freeBlocks[c]) {
    freeBlocks[c] = block->next;
    return block;
  }
  return ::operator new(c * kGrain);
}

void giveBackRecycledBlock(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t c = sizeClass(size == 0 ? 1 : size);
  if (!kRecycle || c >= freeBlocks.size()) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = freeBlocks[c];
  freeBlocks[c] = freed;
}
