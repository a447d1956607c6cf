#include "platform/heap.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {
struct Range {
  std::size_t offset;
  std::size_t size;
};

std::vector<std::uint8_t> gArena(kDefaultHeapSize);
std::vector<Range> gFree{{0, kDefaultHeapSize}};  // sorted by offset, never adjacent

// Under AddressSanitizer the free parts of the arena are poisoned, so that
// a read or write past the end of a block into free space, or into a block
// already released, is reported. Without it these do nothing.
void Poison(std::uint8_t* start, std::size_t size) { ASAN_POISON_MEMORY_REGION(start, size); }
void Unpoison(std::uint8_t* start, std::size_t size) { ASAN_UNPOISON_MEMORY_REGION(start, size); }
}  // namespace

void HeapReset(std::size_t size) {
  Unpoison(gArena.data(), gArena.size());
  gArena.assign(size, 0);
  gFree.assign(1, {0, size});
  Poison(gArena.data(), size);
}

std::size_t MaxAvail() {
  std::size_t best = 0;
  for (const Range& r : gFree) best = std::max(best, r.size);
  return best;
}

std::size_t MemAvail() {
  std::size_t total = 0;
  for (const Range& r : gFree) total += r.size;
  return total;
}

std::span<std::uint8_t> HeapAlloc(std::size_t size) {
  const auto it = std::find_if(gFree.begin(), gFree.end(), [&](const Range& r) { return r.size >= size; });
  if (it == gFree.end()) return {};
  std::uint8_t* block = gArena.data() + it->offset;
  Unpoison(block, size);
  it->offset += size;
  it->size -= size;
  if (it->size == 0 && size > 0) gFree.erase(it);
  return {block, size};
}

void HeapFree(std::span<std::uint8_t> block) {
  if (block.data() == nullptr || block.empty()) return;
  const std::size_t offset = static_cast<std::size_t>(block.data() - gArena.data());
  Poison(block.data(), block.size());
  auto next = std::lower_bound(gFree.begin(), gFree.end(), offset,
                               [](const Range& r, std::size_t o) { return r.offset < o; });
  next = gFree.insert(next, {offset, block.size()});
  if (std::next(next) != gFree.end() && next->offset + next->size == std::next(next)->offset) {
    next->size += std::next(next)->size;
    gFree.erase(std::next(next));
  }
  if (next != gFree.begin() && std::prev(next)->offset + std::prev(next)->size == next->offset) {
    std::prev(next)->size += next->size;
    gFree.erase(next);
  }
}
