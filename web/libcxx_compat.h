// The two pieces of the standard library the system uses that the libc++
// of Debian 12's Emscripten (libc++ 13) lacks: std::bit_cast, and
// std::from_chars for double. Included before every source of the web
// build by the compiler; a newer libc++ has both and skips this.
#pragma once

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
  To to;
  memcpy(&to, &from, sizeof to);
  return to;
}

// The C locale's strtod, which the program never changes, reads the same
// decimal numbers: correctly rounded, a point as the decimal point.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  const string text(first, last);
  char* end = nullptr;
  const double read = strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  value = read;
  return {first + (end - text.c_str()), errc{}};
}

}  // namespace std
#endif
