/*
 * Converts between numbers and text using only the C library. shortest() finds the fewest digits
 * that read back as the same value, lays them out both plainly and with an exponent, and keeps the
 * shorter; parseDouble() narrows what strtod accepts.
 */
#include "runner/DecimalText.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace runner {
namespace {

// A float must be read back as a float: 0.1f differs from the double 0.1, so strtod would demand
// needless digits.
template <typename Number>
Number readBack(const char* text) {
  if constexpr (std::is_same_v<Number, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

/// d.ddde±XX from the significant digits and the power of ten of the first.
std::string scientific(const std::string& digits, int exponent) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text.append(".").append(digits, 1);
  std::array<char, 16> power{};
  std::snprintf(power.data(), power.size(), "e%c%02d", exponent < 0 ? '-' : '+',
                std::abs(exponent));
  return text + power.data();
}

/// The same number without an exponent. Whole numbers longer than their shortest digits are
/// written exactly, as to_chars does, not padded with zeros.
std::string fixed(const std::string& digits, int exponent, double magnitude) {
  const auto count = static_cast<int>(digits.size());
  // 123456789012345680000 has 17 shortest digits but 21 places, so it is written out as
  // 123456789012345683968. The longest double has 309 digits, which fits.
  if (exponent + 1 > count) {
    std::array<char, 320> whole{};
    std::snprintf(whole.data(), whole.size(), "%.0f", magnitude);
    return whole.data();
  }
  // Digits 15 with exponent -3 give 0.0015; below, 125 with exponent 1 gives 12.5.
  if (exponent < 0)
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  if (exponent + 1 == count) return digits;
  const auto point = static_cast<std::size_t>(exponent + 1);
  return digits.substr(0, point) + "." + digits.substr(point);
}

template <typename Number>
std::string shortest(Number value) {
  // NaN and infinity must leave here: their printf text has no 'e', which the digit loop below
  // relies on to stop.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  // printf rounds correctly, so the first precision that reads back is the shortest text.
  std::array<char, 40> text{};
  // The last pass prints max_digits10 significant digits, which always read back, so the text is
  // right even without the break.
  for (int precision = 0; precision < std::numeric_limits<Number>::max_digits10; ++precision) {
    std::snprintf(text.data(), text.size(), "%.*e", precision, static_cast<double>(value));
    if (readBack<Number>(text.data()) == value) break;
  }
  const char* at = text.data();
  std::string sign;
  if (*at == '-') sign = *at++;
  std::string digits;
  for (; *at != 'e'; ++at)
    if (*at != '.') digits += *at;
  const int exponent = std::atoi(at + 1);
  std::string plain = fixed(digits, exponent, std::fabs(static_cast<double>(value)));
  std::string withExponent = scientific(digits, exponent);
  // 10000 ties with 1e+04 at five characters and stays plain; 100000 becomes 1e+05.
  return sign + (plain.size() <= withExponent.size() ? plain : withExponent);
}

bool startsLikeHex(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

}  // namespace

std::string shortestText(double value) {
  return shortest(value);
}

std::string shortestText(float value) {
  return shortest(value);
}

std::optional<double> parseDouble(std::string_view text) {
  // strtod would accept all of these forms, so they are refused beforehand.
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
      startsLikeHex(text))
    return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  // strtod leaves errno alone on success, so an old ERANGE would reject a good number.
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  // Stopping short of the full size means trailing characters or an embedded null.
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
  return value;
}

}  // namespace runner
