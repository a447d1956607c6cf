#include "data/real48.h"

#include <algorithm>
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

// The first 12 significant digits, truncated, and the exponent of the first.
Decimal TakenDigits(double magnitude) {
  if (magnitude == 0) return {std::string(kTakenDigits, '0'), 0};
  Decimal d = ExactDecimal(magnitude);
  d.digits.resize(kTakenDigits, '0');
  return d;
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
  const std::uint64_t f = std::uint64_t{b[1]} | std::uint64_t{b[2]} << 8 | std::uint64_t{b[3]} << 16 |
                          std::uint64_t{b[4]} << 24 | std::uint64_t{b[5] & 0x7Fu} << 32;
  const double value = std::ldexp(1.0 + std::ldexp(static_cast<double>(f), -39), b[0] - 129);
  return (b[5] & 0x80) ? -value : value;
}

double DecodeReal48(const Real48& bytes) { return DecodeReal48At(bytes.data()); }

std::string FormatReal(double value, int width, int decimals, int capacity) {
  decimals = std::clamp(decimals, 0, kMaxShownDigits);
  if (!std::isfinite(value)) return NotANumberText(value, width, capacity);
  Decimal d = TakenDigits(std::fabs(value));
  int kept = std::min(decimals + d.exponent + 1, kMaxShownDigits);
  if (kept >= 0 && d.digits[static_cast<std::size_t>(kept)] >= '5') {
    int i = kept - 1;
    for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) d.digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.assign(1, '1');
      ++d.exponent;
      kept = 1;
    }
  }
  auto digitAt = [&](int position) {  // position 0 is the first significant digit
    return position >= 0 && position < kept ? d.digits[static_cast<std::size_t>(position)] : '0';
  };
  std::string text = value < 0 ? "-" : "";
  if (d.exponent < 0) text += '0';
  for (int j = 0; j <= d.exponent; ++j) text += digitAt(j);
  if (decimals > 0) {
    text += '.';
    for (int f = 1; f <= decimals; ++f) text += digitAt(d.exponent + f);
  }
  const int w = std::min(width, capacity);
  if (static_cast<int>(text.size()) < w) text.insert(0, static_cast<std::size_t>(w) - text.size(), ' ');
  if (static_cast<int>(text.size()) > capacity) text.resize(static_cast<std::size_t>(std::max(capacity, 0)));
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
