// Under AddressSanitizer the free parts of the heap are poisoned: a reader
// that runs past its block, or uses a block it gave back, is reported even
// though the whole arena is one allocation of the host.
#include <gtest/gtest.h>

#include "platform/heap.h"

#if defined(__SANITIZE_ADDRESS__)
#define MACROGAME_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MACROGAME_ASAN 1
#endif
#endif

#ifdef MACROGAME_ASAN
namespace {
std::uint8_t Peek(const std::uint8_t* p) { return *static_cast<const volatile std::uint8_t*>(p); }
}  // namespace

TEST(HeapPoisonDeathTest, ReportsReadsOutsideTheBlocksTaken) {
  HeapReset(1024);
  const auto block = HeapAlloc(64);
  const auto next = HeapAlloc(64);
  Peek(&block[63]);  // inside: fine
  EXPECT_DEATH(Peek(next.data() + 64), "use-after-poison");
  HeapFree(block);
  EXPECT_DEATH(Peek(block.data()), "use-after-poison");
  EXPECT_EQ(HeapAlloc(64).data(), block.data());
  Peek(block.data());  // taken again: fine
  HeapReset();
}
#endif
