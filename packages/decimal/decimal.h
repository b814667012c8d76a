// Exact decimal numbers for money, prices and the cuts shown in tables.
//
// A Decimal is mantissa × 10^exponent with an arbitrary-size mantissa. Values
// whose mantissa fits in 64 bits (every price and amount a table shows) stay in
// a plain integer and never touch the heap; larger ones move to a big integer.
// Reals enter through their shortest round-trip text, so the double 0.57
// becomes exactly 0.57 and cutting it to two places leaves 0.57 (a double at
// its precision limit enters as its exact value when that is short).
#pragma once

#include <QStringView>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qorvi {

namespace detail {
struct BigMantissa;
}

// How a value is cut to a number of fractional digits.
enum class RoundingMode {
  Floor,             // toward negative infinity
  Ceil,              // toward positive infinity
  Truncate,          // toward zero
  HalfAwayFromZero,  // nearest; a tie moves away from zero (0.125 -> 0.13, -0.125 -> -0.13)
  HalfEven,          // nearest; a tie goes to the even neighbour
};

class Decimal final {
public:
  // Digits kept by operator/ after the point. A quotient with at most this many
  // fractional digits (or the operands' own count, when larger) is exact.
  static constexpr int kDivisionDigits = 20;
  // Largest decimal exponent parse accepts, so text cannot ask for a
  // mantissa of millions of digits.
  static constexpr int kMaxExponent = 10000;

  Decimal() = default;
  explicit Decimal(std::int64_t value);

  // value = unscaled × 10^-scale, so fromUnscaled(12345, 2) is 123.45 and
  // fromUnscaled(5, -3) is 5000.
  [[nodiscard]] static Decimal fromUnscaled(std::int64_t unscaled, int scale);

  // Text: optional sign, digits with an optional point (".5" and "5." count),
  // optional exponent (e or E, optional sign, digits). No white space, no
  // "NaN"/"Infinity", no hexadecimal: those give nullopt, as does an exponent
  // beyond kMaxExponent.
  [[nodiscard]] static std::optional<Decimal> parse(std::string_view text);
  [[nodiscard]] static std::optional<Decimal> parse(QStringView text);

  // The exact value of the double's shortest round-trip text; nullopt for NaN
  // and infinities. Minus zero becomes zero (a Decimal has no signed zero).
  // Where that text needs more than 15 significant digits (the double is at
  // its precision limit) and the double's exact binary value has at most 20,
  // the exact value: 1000000000000000.25 stays .25 rather than the shortest
  // text's .2.
  [[nodiscard]] static std::optional<Decimal> fromDouble(double value);

  // Plain text: no exponent, no trailing fractional zeros, "-" for negatives,
  // "0" for zero ("1e-3" -> "0.001", "1.500" -> "1.5", "1e3" -> "1000").
  [[nodiscard]] std::string toString() const;
  [[nodiscard]] QString toQString() const;

  // Exactly `digits` fractional digits after cutting with `mode`. A negative
  // value keeps its "-" when the digits shown are all zero, as -0.001 gives
  // "-0.00" (what the number formatters show). A negative `digits` cuts to
  // tens, hundreds, ... and shows no fraction.
  [[nodiscard]] std::string toStringAsFixed(int digits, RoundingMode mode = RoundingMode::HalfAwayFromZero) const;

  // Nearest double (correctly rounded); ±infinity beyond the double range.
  [[nodiscard]] double toDouble() const;
  // Truncated toward zero; nullopt when that does not fit in 64 bits.
  [[nodiscard]] std::optional<std::int64_t> toInt64() const;

  // Cut to `digits` fractional digits; a negative count cuts to 10^-digits
  // (truncate(-2) of 1234.5 is 1200).
  [[nodiscard]] Decimal round(int digits, RoundingMode mode) const;
  [[nodiscard]] Decimal floor(int digits = 0) const { return round(digits, RoundingMode::Floor); }
  [[nodiscard]] Decimal ceil(int digits = 0) const { return round(digits, RoundingMode::Ceil); }
  [[nodiscard]] Decimal truncate(int digits = 0) const { return round(digits, RoundingMode::Truncate); }
  [[nodiscard]] Decimal roundHalfAwayFromZero(int digits = 0) const {
    return round(digits, RoundingMode::HalfAwayFromZero);
  }

  // Exact multiplication by 10^power (moves the point; percent and units).
  [[nodiscard]] Decimal scaledByPowerOfTen(int power) const;

  // Quotient cut to `digits` fractional digits with `mode`; nullopt for a zero divisor.
  [[nodiscard]] std::optional<Decimal> divide(const Decimal& divisor, int digits,
                                              RoundingMode mode = RoundingMode::HalfAwayFromZero) const;

  [[nodiscard]] int sign() const;
  [[nodiscard]] bool isZero() const { return !_big && _small == 0; }
  [[nodiscard]] bool isNegative() const { return sign() < 0; }
  [[nodiscard]] Decimal abs() const { return isNegative() ? -*this : *this; }
  // Fractional digits of the plain text (0 for whole values; 1.50 has 1).
  [[nodiscard]] int fractionDigits() const;

  Decimal operator-() const;
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  // Quotient rounded half away from zero to max(kDivisionDigits, fractional
  // digits of either operand) digits. Throws std::domain_error for a zero
  // divisor: callers guard it, or use divide().
  friend Decimal operator/(const Decimal& a, const Decimal& b);
  Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
  Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
  Decimal& operator*=(const Decimal& b) { return *this = *this * b; }

  // By value: 1.50 == 1.5.
  friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return compare(a, b) <=> 0; }

  friend std::ostream& operator<<(std::ostream& out, const Decimal& d);

private:
  friend struct DecimalAccess;
  static int compare(const Decimal& a, const Decimal& b);

  // value = mantissa × 10^_exp; the mantissa is _small unless _big is set.
  // _small never holds INT64_MIN, so its magnitude and negation always fit.
  std::int64_t _small = 0;
  std::int32_t _exp = 0;
  std::shared_ptr<const detail::BigMantissa> _big;
};

// Shortest round-trip text of a real, in the forms the system's texts use:
// a whole value keeps ".0" ("100.0", "-0.0"); plain digits for magnitudes from
// 1e-6 up to below 1e21 ("0.000001", "123456789012345680000.0"); otherwise
// mantissa, "e" and a signed exponent ("1e+21", "1.5e-7"); "NaN", "Infinity",
// "-Infinity". Callers that show "--" for missing values decide that themselves.
[[nodiscard]] std::string shortestRealText(double value);

}  // namespace qorvi
