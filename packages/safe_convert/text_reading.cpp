#include "safe_convert/text_reading.h"

#include "decimal/decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qorvi::safe_convert {

namespace {

// Length of the UTF-8 encoded white-space character at the front of `s`, or 0.
// Covers what the servers' own trim treats as white space.
std::size_t leadingSpace(std::string_view s) {
  if (s.empty()) return 0;
  const auto c = static_cast<unsigned char>(s[0]);
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
  if (c < 0x80 || s.size() < 2) return 0;
  char32_t cp = 0;
  std::size_t len = 0;
  if ((c & 0xE0) == 0xC0) {
    cp = c & 0x1F;
    len = 2;
  } else if ((c & 0xF0) == 0xE0) {
    cp = c & 0x0F;
    len = 3;
  } else {
    return 0;
  }
  if (s.size() < len) return 0;
  for (std::size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  const bool space = cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
                     cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
  return space ? len : 0;
}

// Length of the white-space character that ends `s`, or 0.
std::size_t trailingSpace(std::string_view s) {
  if (s.empty()) return 0;
  const auto c = static_cast<unsigned char>(s.back());
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
  if (c < 0x80) return 0;
  // Step back to the lead byte of the last character.
  std::size_t start = s.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80 && s.size() - start < 4) --start;
  const std::string_view last = s.substr(start);
  return leadingSpace(last) == last.size() ? last.size() : 0;
}

std::string_view trim(std::string_view s) {
  for (std::size_t n; (n = leadingSpace(s)) > 0;) s.remove_prefix(n);
  for (std::size_t n; (n = trailingSpace(s)) > 0;) s.remove_suffix(n);
  return s;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view view(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

std::optional<std::int64_t> readInteger(std::string_view text) {
  std::string_view s = trim(text);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return std::nullopt;
  // Accumulate the magnitude as unsigned so INT64_MIN is reachable.
  constexpr std::uint64_t limitPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const std::uint64_t limit = negative ? limitPositive + 1 : limitPositive;
  std::uint64_t magnitude = 0;
  for (char c : s) {
    const int d = base == 16 ? hexValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (d < 0) return std::nullopt;
    if (magnitude > (limit - static_cast<std::uint64_t>(d)) / static_cast<std::uint64_t>(base)) return std::nullopt;
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
  }
  if (negative) {
    return magnitude == limitPositive + 1 ? std::numeric_limits<std::int64_t>::min()
                                          : -static_cast<std::int64_t>(magnitude);
  }
  return static_cast<std::int64_t>(magnitude);
}

std::optional<std::int64_t> readInteger(const QString& text) { return readInteger(view(text.toUtf8())); }

std::optional<double> readReal(std::string_view text) {
  std::string_view s = trim(text);
  bool negative = false;
  std::string_view unsignedPart = s;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    unsignedPart.remove_prefix(1);
  }
  if (unsignedPart == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (unsignedPart == "Infinity") {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  // Validate the shape ourselves: from_chars would also take "inf", "nan" and hex forms.
  std::size_t i = 0;
  const std::string_view u = unsignedPart;
  std::size_t intDigits = 0;
  std::size_t significantIntDigits = 0;
  while (i < u.size() && u[i] >= '0' && u[i] <= '9') {
    if (significantIntDigits > 0 || u[i] != '0') ++significantIntDigits;
    ++intDigits;
    ++i;
  }
  std::size_t fracDigits = 0;
  std::size_t fracLeadingZeros = 0;
  bool fracNonZeroSeen = false;
  if (i < u.size() && u[i] == '.') {
    ++i;
    while (i < u.size() && u[i] >= '0' && u[i] <= '9') {
      if (!fracNonZeroSeen) {
        if (u[i] == '0') ++fracLeadingZeros;
        else fracNonZeroSeen = true;
      }
      ++fracDigits;
      ++i;
    }
  }
  if (intDigits + fracDigits == 0) return std::nullopt;
  long long exponent = 0;
  if (i < u.size() && (u[i] == 'e' || u[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < u.size() && (u[i] == '+' || u[i] == '-')) {
      expNegative = u[i] == '-';
      ++i;
    }
    std::size_t expDigits = 0;
    while (i < u.size() && u[i] >= '0' && u[i] <= '9') {
      if (exponent < 1000000000LL) exponent = exponent * 10 + (u[i] - '0');
      ++expDigits;
      ++i;
    }
    if (expDigits == 0) return std::nullopt;
    if (expNegative) exponent = -exponent;
  }
  if (i != u.size()) return std::nullopt;

  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(u.data(), u.data() + u.size(), value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Decide between overflow and underflow from the decimal magnitude.
    const long long magnitude = significantIntDigits > 0
                                    ? static_cast<long long>(significantIntDigits) + exponent
                                    : -static_cast<long long>(fracLeadingZeros) + exponent;
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (ec != std::errc() || ptr != u.data() + u.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<double> readReal(const QString& text) { return readReal(view(text.toUtf8())); }

std::optional<std::int64_t> truncateReal(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double t = std::trunc(value);
  // 2^63 is exactly representable; anything at or above it does not fit.
  if (t >= 9223372036854775808.0 || t < -9223372036854775808.0) return std::nullopt;
  return static_cast<std::int64_t>(t);
}

QString integerText(std::int64_t value) { return QString::number(value); }

QString realText(double value) { return QString::fromStdString(shortestRealText(value)); }

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace qorvi::safe_convert
