#pragma once
// Memory for what play makes and deletes by the thousand: shots, effects and
// the child lists of game objects. A block given back is handed out again for
// the next request of its size, so once play has been at its busiest a frame
// costs no heap allocation. Blocks are kept until the program ends.
//
// Under AddressSanitizer every block comes straight from the heap and goes
// straight back, so a use after delete is still caught.

#include <cstddef>
#include <new>

// A block of at least `size` bytes, aligned as operator new aligns.
void* takeRecycledBlock(std::size_t size);
// Gives back a block taken with the same size.
void giveBackRecycledBlock(void* block, std::size_t size) noexcept;

// For the standard containers: their element buffers recycled the same way.
template <typename T>
struct RecyclingAllocator {
  using value_type = T;

  RecyclingAllocator() = default;
  template <typename U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(takeRecycledBlock(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { giveBackRecycledBlock(p, n * sizeof(T)); }

  template <typename U>
  bool operator==(const RecyclingAllocator<U>&) const noexcept {
    return true;
  }
};
