// The libFuzzer entry of one target, named at build time: a broken property
// is reported and ends the run like a crash, so the fuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

#include "fuzz/lib/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzTarget& target = FuzzTargetNamed(MACROGAME_FUZZ_TARGET);
  try {
    target.run({data, size});
  } catch (const FuzzFailure& failure) {
    std::fprintf(stderr, "fuzz target %s: %s\n", MACROGAME_FUZZ_TARGET, failure.what());
    std::abort();
  }
  return 0;
}
