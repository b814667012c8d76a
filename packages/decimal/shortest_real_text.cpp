#include "decimal/decimal_p.h"

#include <charconv>
#include <cmath>

namespace qorvi {

namespace detail {

ShortestDigits shortestDigits(double value) {
  // Scientific form without a precision is the shortest text that reads back
  // as the same double: "-d.ddde+XX".
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  ShortestDigits out;
  const char* p = buf;
  if (*p == '-') {
    out.negative = true;
    ++p;
  }
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p != '.') out.digits[out.count++] = *p;
  }
  ++p;  // 'e'
  int exponent = 0;
  std::from_chars(*p == '+' ? p + 1 : p, res.ptr, exponent);
  out.exponent = exponent;
  return out;
}

}  // namespace detail

// Laid out as the texts this system exchanges write reals: plain digits for
// decimal exponents -6..20, exponent form outside, a whole value with ".0".
std::string shortestRealText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";

  const detail::ShortestDigits d = detail::shortestDigits(value);
  const std::string_view digits(d.digits, static_cast<size_t>(d.count));
  std::string out;
  out.reserve(32);
  if (d.negative) out += '-';

  if (d.exponent >= -6 && d.exponent < 21) {
    if (d.exponent >= 0) {
      const auto intDigits = static_cast<size_t>(d.exponent) + 1;
      if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
        out += ".0";
      } else {
        out += digits.substr(0, intDigits);
        out += '.';
        out += digits.substr(intDigits);
      }
    } else {
      out += "0.";
      out.append(static_cast<size_t>(-d.exponent - 1), '0');
      out += digits;
    }
    return out;
  }

  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += d.exponent >= 0 ? "e+" : "e-";
  out += std::to_string(d.exponent >= 0 ? d.exponent : -d.exponent);
  return out;
}

}  // namespace qorvi
