// Vector instructions where the processor has them: the code that uses
// them keeps a plain path for every other processor.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MACROGAME_X86_VECTORS 1

inline bool CanShuffleBytes() {
  static const bool can = __builtin_cpu_supports("ssse3");
  return can;
}
inline bool CanUseGfni() {
  static const bool can = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("gfni");
  return can;
}
#endif
