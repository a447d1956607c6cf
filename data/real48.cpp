#include "data/real48.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <vector>

namespace {
constexpr int kTakenDigits = 12;
constexpr int kMaxShownDigits = 11;

// The decimal digits of the exact value of a finite, non-zero magnitude,
// and the decimal exponent of the first one: m * 2^e is written as the
// integer m * 5^-e (or m * 2^e) with the point placed by the exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// A big natural number in base 10^9, least significant limb first.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint32_t kBase = 1000000000;

void MultiplySmall(Limbs& n, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : n) {
    const std::uint64_t v = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(v % kBase);
    carry = v / kBase;
  }
  while (carry) {
    n.push_back(static_cast<std::uint32_t>(carry % kBase));
    carry /= kBase;
  }
}

std::string ToDigits(const Limbs& n) {
  std::string s = std::to_string(n.back());
  for (std::size_t i = n.size() - 1; i-- > 0;) {
    const std::string limb = std::to_string(n[i]);
    s += std::string(9 - limb.size(), '0') + limb;
  }
  return s;
}

Decimal ExactDecimal(double magnitude) {
  int e2 = 0;
  const double fraction = std::frexp(magnitude, &e2);  // magnitude = fraction * 2^e2
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  e2 -= 53;
  // Trailing zero bits only lengthen the products below (a six-byte real
  // has at least 14 of them).
  for (; e2 < 0 && mantissa % 2 == 0; ++e2) mantissa /= 2;
  Limbs n{static_cast<std::uint32_t>(mantissa % kBase), static_cast<std::uint32_t>(mantissa / kBase)};
  while (n.size() > 1 && n.back() == 0) n.pop_back();
  int pointShift = 0;  // the value is n * 10^pointShift
  // Powers taken many at a time while the product of a limb stays in 64 bits.
  for (; e2 >= 30; e2 -= 30) MultiplySmall(n, std::uint32_t{1} << 30);
  for (; e2 > 0; --e2) MultiplySmall(n, 2);
  for (; e2 <= -13; e2 += 13, pointShift -= 13) MultiplySmall(n, 1220703125);  // 5^13
  for (; e2 < 0; ++e2, --pointShift) MultiplySmall(n, 5);
  Decimal d{ToDigits(n), 0};
  d.exponent = static_cast<int>(d.digits.size()) - 1 + pointShift;
  return d;
}

// The first 12 significant digits of a magnitude, truncated, as one
// integer (0 for zero), and the decimal exponent of the first digit.
struct TakenDigits {
  std::uint64_t digits = 0;
  int exponent = 0;
};

constexpr std::array<std::uint64_t, kTakenDigits + 1> kPowersOf10 = [] {
  std::array<std::uint64_t, kTakenDigits + 1> p{1};
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();
constexpr std::uint64_t kTwelveDigits = kPowersOf10[kTakenDigits];
constexpr int kMaxPowerOf5 = 27;  // 5^27 is the largest power of 5 in 64 bits

constexpr std::uint64_t PowerOf5(int n) {
  std::uint64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 5;
  return p;
}

// The exact digits by 128-bit integer arithmetic: magnitude = m * 2^e2
// times 10^(11 - estimate), floored. Covers every magnitude from about
// 1E-16 up to 2^128 that a 128-bit product can hold; false otherwise.
bool DigitsByIntegers(double magnitude, TakenDigits& taken) {
  using u128 = unsigned __int128;
  // magnitude = m * 2^e2 with m of 53 bits; subnormals are left to the
  // exact digits.
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0) return false;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const int e2 = biased - 1075;
  // floor((e2 + 52) * log10(2)), exact for exponents within +-1650: the
  // first digit's exponent is this or one more.
  const int estimate = ((e2 + 52) * 78913) >> 18;
  const int s = kTakenDigits - 1 - estimate;  // scale by 10^s = 5^s * 2^s
  if (s > kMaxPowerOf5 || s < -kMaxPowerOf5) return false;
  const int shift = e2 + s;
  u128 q = m;
  if (s >= 0) q *= PowerOf5(s);
  if (shift >= 0) {
    const auto high = static_cast<std::uint64_t>(q >> 64);
    const int bits = high ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(q));
    if (bits + shift > 127) return false;
    q <<= shift;
  } else {
    q = -shift < 128 ? q >> -shift : 0;
  }
  if (s < 0) q /= PowerOf5(-s);  // floor(floor(x / 2^k) / 5^j) = floor(x / (2^k * 5^j))
  taken.exponent = estimate;
  while (q >= kTwelveDigits) {  // the estimate was low: one digit fewer, floored again
    q /= 10;
    ++taken.exponent;
  }
  taken.digits = static_cast<std::uint64_t>(q);
  return true;
}

TakenDigits TakeDigits(double magnitude) {
  TakenDigits taken;
  if (magnitude == 0 || DigitsByIntegers(magnitude, taken)) return taken;
  Decimal d = ExactDecimal(magnitude);
  d.digits.resize(kTakenDigits, '0');
  for (const char c : d.digits) taken.digits = taken.digits * 10 + static_cast<std::uint64_t>(c - '0');
  taken.exponent = d.exponent;
  return taken;
}

// A text for what has no fixed-point form, within the capacity.
std::string NotANumberText(double value, int width, int capacity) {
  std::string text = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
  const int w = std::min(width, capacity);
  if (static_cast<int>(text.size()) < w) text.insert(0, static_cast<std::size_t>(w) - text.size(), ' ');
  text.resize(std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(capacity, 0))));
  return text;
}
}  // namespace

double DecodeReal48At(const std::uint8_t* b) {
  if (b[0] == 0) return 0.0;
  // The same number as a double: the exponent rebiased from 129 to 1023,
  // the 39 fraction bits at the top of the 52.
  const std::uint64_t f = std::uint64_t{b[1]} | std::uint64_t{b[2]} << 8 | std::uint64_t{b[3]} << 16 |
                          std::uint64_t{b[4]} << 24 | std::uint64_t{b[5] & 0x7Fu} << 32;
  const std::uint64_t sign = std::uint64_t{b[5] & 0x80u} << 56;
  return std::bit_cast<double>(sign | std::uint64_t{b[0] + 1023u - 129u} << 52 | f << 13);
}

double DecodeReal48(const Real48& bytes) { return DecodeReal48At(bytes.data()); }

std::string FormatReal(double value, int width, int decimals, int capacity) {
  decimals = std::clamp(decimals, 0, kMaxShownDigits);
  if (!std::isfinite(value)) return NotANumberText(value, width, capacity);
  TakenDigits t = TakeDigits(std::fabs(value));
  // The digits kept, as an integer of `kept` digits, rounded half away
  // from zero at the first digit dropped.
  int kept = std::min(decimals + t.exponent + 1, kMaxShownDigits);
  std::uint64_t digits = 0;
  if (kept >= 0) {
    const std::uint64_t dropped = kPowersOf10[kTakenDigits - kept];
    digits = t.digits / dropped;
    if (t.digits % dropped >= dropped / 2) ++digits;
    if (digits == kPowersOf10[kept]) {  // a carry out of the first digit
      digits = 1;
      kept = 1;
      ++t.exponent;
    }
  }
  char keptDigits[kMaxShownDigits];
  for (int i = kept - 1; i >= 0; --i, digits /= 10) keptDigits[i] = static_cast<char>('0' + digits % 10);
  auto digitAt = [&](int position) {  // position 0 is the first significant digit
    return position >= 0 && position < kept ? keptDigits[position] : '0';
  };
  // The text right-aligned in the width, cut to the capacity.
  const int length = (value < 0) + (t.exponent < 0 ? 1 : t.exponent + 1) + (decimals > 0 ? decimals + 1 : 0);
  const int pad = std::max(std::min(width, capacity) - length, 0);
  std::string text(static_cast<std::size_t>(std::clamp(pad + length, 0, std::max(capacity, 0))), ' ');
  std::size_t at = static_cast<std::size_t>(pad);
  auto put = [&](char c) {
    if (at < text.size()) text[at] = c;
    ++at;
  };
  if (value < 0) put('-');
  if (t.exponent < 0) put('0');
  for (int j = 0; j <= t.exponent; ++j) put(digitAt(j));
  if (decimals > 0) {
    put('.');
    for (int f = 1; f <= decimals; ++f) put(digitAt(t.exponent + f));
  }
  return text;
}

double ParseReal(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') text.remove_prefix(1);
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const std::size_t intDigits = static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), isDigit) - text.begin());
  std::string_view fraction = text.substr(intDigits);
  const bool point = !fraction.empty() && fraction[0] == '.';
  if (point) fraction.remove_prefix(1);
  if ((intDigits == 0 && !point) || !std::all_of(fraction.begin(), fraction.end(), isDigit)) return 0;
  // "5.", ".5" and "." are numbers too: the empty parts count as zero.
  std::string number(1, '0');
  number.append(text.substr(0, intDigits)).append(1, '.').append(fraction).append(1, '0');
  double result = 0;
  std::from_chars(number.data(), number.data() + number.size(), result);
  return negative ? -result : result;
}
