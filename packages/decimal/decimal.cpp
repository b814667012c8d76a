#include "decimal/decimal_p.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace qorvi {

using detail::BigInt;
using detail::BigMantissa;

namespace {

constexpr std::int64_t kPow10[19] = {1,
                                     10,
                                     100,
                                     1000,
                                     10000,
                                     100000,
                                     1000000,
                                     10000000,
                                     100000000,
                                     1000000000,
                                     10000000000,
                                     100000000000,
                                     1000000000000,
                                     10000000000000,
                                     100000000000000,
                                     1000000000000000,
                                     10000000000000000,
                                     100000000000000000,
                                     1000000000000000000};
constexpr int kMaxSmallPow = 18;
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

BigInt pow10Big(std::int64_t k) {
  if (k <= kMaxSmallPow) return BigInt(kPow10[k]);
  return boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(k));
}

// The quotient q = num / den truncated, with remainder r (sign of num) and
// den > 0, moved to the neighbour `mode` asks for.
template <class Int>
Int roundQuotient(Int q, const Int& r, const Int& den, RoundingMode mode) {
  if (r == 0) return q;
  const bool negative = r < 0;
  switch (mode) {
    case RoundingMode::Truncate:
      return q;
    case RoundingMode::Floor:
      return negative ? Int(q - 1) : q;
    case RoundingMode::Ceil:
      return negative ? q : Int(q + 1);
    case RoundingMode::HalfAwayFromZero:
    case RoundingMode::HalfEven: {
      const Int twice = negative ? Int(-r * 2) : Int(r * 2);
      bool up = twice > den;
      if (twice == den) up = mode == RoundingMode::HalfAwayFromZero || (q % 2) != 0;
      if (!up) return q;
      return negative ? Int(q - 1) : Int(q + 1);
    }
  }
  return q;
}

std::int32_t checkedExponent(std::int64_t exp) {
  if (exp < std::numeric_limits<std::int32_t>::min() || exp > std::numeric_limits<std::int32_t>::max()) {
    throw std::overflow_error("Decimal exponent out of range");
  }
  return static_cast<std::int32_t>(exp);
}

}  // namespace

// Builds values from mantissa and exponent, choosing the 64-bit form when it fits.
struct DecimalAccess {
  static Decimal small(std::int64_t m, std::int64_t exp) {
    Decimal d;
    if (m == 0) return d;
    d._small = m;
    d._exp = checkedExponent(exp);
    return d;
  }

  static Decimal big(BigInt m, std::int64_t exp) {
    if (m == 0) return Decimal();
    if (m >= -kMax64 && m <= kMax64) return small(m.convert_to<std::int64_t>(), exp);
    Decimal d;
    d._exp = checkedExponent(exp);
    d._big = std::make_shared<const BigMantissa>(BigMantissa{std::move(m)});
    return d;
  }

  static BigInt mantissa(const Decimal& d) { return d._big ? d._big->value : BigInt(d._small); }
  static bool isSmall(const Decimal& d) { return !d._big; }
  static std::int64_t smallMantissa(const Decimal& d) { return d._small; }
  static std::int32_t exponent(const Decimal& d) { return d._exp; }

  // Calls f(digits of |mantissa|, exponent, negative) without touching the heap
  // for 64-bit mantissas.
  template <class F>
  static auto withDigits(const Decimal& d, F&& f) {
    if (!d._big) {
      char buf[24];
      const auto mag = d._small < 0 ? static_cast<std::uint64_t>(-d._small) : static_cast<std::uint64_t>(d._small);
      const auto res = std::to_chars(buf, buf + sizeof buf, mag);
      return f(std::string_view(buf, static_cast<size_t>(res.ptr - buf)), d._exp, d._small < 0);
    }
    const bool negative = d._big->value < 0;
    const std::string s = (negative ? BigInt(-d._big->value) : d._big->value).str();
    return f(std::string_view(s), d._exp, negative);
  }

  // Aligns both mantissas to the smaller exponent (exact).
  static std::pair<BigInt, BigInt> aligned(const Decimal& a, const Decimal& b, std::int64_t* exp) {
    BigInt ma = mantissa(a);
    BigInt mb = mantissa(b);
    const std::int64_t ea = a._exp;
    const std::int64_t eb = b._exp;
    if (ea > eb) ma *= pow10Big(ea - eb);
    if (eb > ea) mb *= pow10Big(eb - ea);
    *exp = std::min(ea, eb);
    return {std::move(ma), std::move(mb)};
  }

  // Both small: aligns in 64 bits, or reports that it does not fit.
  static bool alignedSmall(const Decimal& a, const Decimal& b, std::int64_t* ma, std::int64_t* mb, std::int64_t* exp) {
    *ma = a._small;
    *mb = b._small;
    *exp = std::min(a._exp, b._exp);
    const std::int64_t diff = static_cast<std::int64_t>(a._exp) - b._exp;
    if (diff == 0) return true;
    if (diff > kMaxSmallPow || diff < -kMaxSmallPow) return false;
    std::int64_t* hi = diff > 0 ? ma : mb;
    return !__builtin_mul_overflow(*hi, kPow10[diff > 0 ? diff : -diff], hi);
  }
};

Decimal::Decimal(std::int64_t value) {
  if (value == kMin64) {
    *this = DecimalAccess::big(BigInt(value), 0);
  } else {
    _small = value;
  }
}

Decimal Decimal::fromUnscaled(std::int64_t unscaled, int scale) {
  if (unscaled == kMin64) return DecimalAccess::big(BigInt(unscaled), -static_cast<std::int64_t>(scale));
  return DecimalAccess::small(unscaled, -static_cast<std::int64_t>(scale));
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
  const size_t n = text.size();
  size_t i = 0;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  std::int64_t small = 0;
  int significant = 0;  // digits after leading zeros
  std::string longDigits;
  bool anyDigit = false;
  std::int64_t fractionDigits = 0;
  auto take = [&](char c) {
    anyDigit = true;
    if (significant == 0 && c == '0') return;
    if (significant < 18) {
      small = small * 10 + (c - '0');
    } else {
      if (longDigits.empty()) longDigits = std::to_string(small);
      longDigits += c;
    }
    ++significant;
  };
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) take(text[i]);
  if (i < n && text[i] == '.') {
    for (++i; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
      take(text[i]);
      ++fractionDigits;
    }
  }
  if (!anyDigit) return std::nullopt;

  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      expNegative = text[i] == '-';
      ++i;
    }
    if (i >= n || text[i] < '0' || text[i] > '9') return std::nullopt;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
      // Saturate: anything this large is rejected below anyway.
      exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000'000);
    }
    if (expNegative) exponent = -exponent;
  }
  if (i != n) return std::nullopt;
  if (significant == 0) return Decimal();

  const std::int64_t exp = exponent - fractionDigits;
  if (exp > kMaxExponent || exp < -kMaxExponent || significant > kMaxExponent) return std::nullopt;
  if (longDigits.empty()) return DecimalAccess::small(negative ? -small : small, exp);
  BigInt m(longDigits);
  if (negative) m = -m;
  return DecimalAccess::big(std::move(m), exp);
}

std::optional<Decimal> Decimal::parse(QStringView text) {
  std::string latin;
  latin.reserve(static_cast<size_t>(text.size()));
  for (const QChar c : text) {
    if (c.unicode() > 0x7f) return std::nullopt;
    latin += static_cast<char>(c.unicode());
  }
  return parse(std::string_view(latin));
}

namespace {

// Significant digits a short decimal text always keeps through a double: any
// text of at most this many reads back as itself.
constexpr int kRoundTripDigits = 15;
// The most significant digits an exact binary value may have to be taken as
// the value itself.
constexpr int kExactDigits = 20;

// The double's exact value when it has at most kExactDigits significant
// digits (1000000000000000.25 is exactly that), as mantissa and exponent.
std::optional<std::pair<std::int64_t, std::int64_t>> shortExactValue(double value) {
  int binaryExponent = 0;
  const double fraction = std::frexp(std::fabs(value), &binaryExponent);
  auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));  // exact: 53 bits
  int e2 = binaryExponent - 53;
  while (m != 0 && (m & 1U) == 0) {
    m >>= 1;
    ++e2;
  }
  constexpr unsigned __int128 kLimit = static_cast<unsigned __int128>(kPow10[18]) * 100;  // 10^20
  unsigned __int128 digits = m;
  std::int64_t exp10 = 0;
  if (e2 >= 0) {
    for (int i = 0; i < e2; ++i) {
      digits <<= 1;
      if (digits >= kLimit) return std::nullopt;
    }
  } else {
    // m × 2^-k = m × 5^k × 10^-k.
    for (int i = 0; i < -e2; ++i) {
      digits *= 5;
      if (digits >= kLimit) return std::nullopt;
    }
    exp10 = e2;
  }
  // Trailing zeros say nothing; the mantissa then fits in 64 bits when short.
  while (digits != 0 && digits % 10 == 0) {
    digits /= 10;
    ++exp10;
  }
  if (digits > static_cast<unsigned __int128>(kMax64)) return std::nullopt;
  const auto mantissa = static_cast<std::int64_t>(digits);
  return std::pair{value < 0 ? -mantissa : mantissa, exp10};
}

}  // namespace

std::optional<Decimal> Decimal::fromDouble(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0) return Decimal();
  const detail::ShortestDigits d = detail::shortestDigits(value);
  // A shortest text of 16 or 17 digits is the double at its precision limit:
  // the text is then one of several that read as this double, and may drop
  // digits the double holds (1000000000000000.25 reads back from
  // "1000000000000000.2"). Where the exact value is short, it is the value.
  if (d.count > kRoundTripDigits) {
    if (const auto exact = shortExactValue(value)) return DecimalAccess::small(exact->first, exact->second);
  }
  // At most 17 significant digits: always a 64-bit mantissa.
  std::int64_t m = 0;
  for (int k = 0; k < d.count; ++k) m = m * 10 + (d.digits[k] - '0');
  return DecimalAccess::small(d.negative ? -m : m, static_cast<std::int64_t>(d.exponent) - (d.count - 1));
}

std::string Decimal::toString() const {
  return DecimalAccess::withDigits(*this, [](std::string_view digits, std::int64_t exp, bool negative) {
    if (digits == "0") return std::string("0");
    std::string out;
    if (negative) out += '-';
    if (exp >= 0) {
      out += digits;
      out.append(static_cast<size_t>(exp), '0');
      return out;
    }
    // Drop trailing fractional zeros; they never reach the integer part.
    std::int64_t fraction = -exp;
    while (fraction > 0 && digits.back() == '0') {
      digits.remove_suffix(1);
      --fraction;
    }
    const auto size = static_cast<std::int64_t>(digits.size());
    if (fraction == 0) {
      out += digits;
    } else if (size > fraction) {
      out += digits.substr(0, static_cast<size_t>(size - fraction));
      out += '.';
      out += digits.substr(static_cast<size_t>(size - fraction));
    } else {
      out += "0.";
      out.append(static_cast<size_t>(fraction - size), '0');
      out += digits;
    }
    return out;
  });
}

QString Decimal::toQString() const { return QString::fromLatin1(toString()); }

std::string Decimal::toStringAsFixed(int digits, RoundingMode mode) const {
  const Decimal cut = round(digits, mode);
  const std::int64_t shown = std::max(digits, 0);
  const bool negative = isNegative();
  return DecimalAccess::withDigits(cut, [&](std::string_view mant, std::int64_t exp, bool) {
    // After the cut the exponent is at least -shown: the digits shown are the
    // mantissa followed by exp + shown zeros, with the point `shown` from the end.
    const auto mantSize = static_cast<std::int64_t>(mant.size());
    const std::int64_t total = mant == "0" ? 1 : mantSize + exp + shown;
    const auto digitAt = [&](std::int64_t i) { return i < mantSize ? mant[static_cast<size_t>(i)] : '0'; };
    std::string out;
    out.reserve(static_cast<size_t>(std::max(total, shown + 1) + 2));
    if (negative) out += '-';
    if (total <= shown) {
      out += '0';
      if (shown > 0) out += '.';
      out.append(static_cast<size_t>(shown - total), '0');
      for (std::int64_t i = 0; i < total; ++i) out += digitAt(i);
      return out;
    }
    const std::int64_t intDigits = total - shown;
    for (std::int64_t i = 0; i < intDigits; ++i) out += digitAt(i);
    if (shown > 0) {
      out += '.';
      for (std::int64_t i = intDigits; i < total; ++i) out += digitAt(i);
    }
    return out;
  });
}

double Decimal::toDouble() const {
  if (isZero()) return 0.0;
  if (!_big) {
    // Both operands exact in binary64: one correctly rounded operation.
    constexpr std::int64_t kExact = std::int64_t(1) << 53;
    static constexpr double kPow10Double[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (_small <= kExact && _small >= -kExact && _exp >= -22 && _exp <= 22) {
      const auto m = static_cast<double>(_small);
      return _exp >= 0 ? m * kPow10Double[_exp] : m / kPow10Double[-_exp];
    }
  }
  return DecimalAccess::withDigits(*this, [](std::string_view digits, std::int64_t exp, bool negative) {
    std::string text(digits);
    text += 'e';
    text += std::to_string(exp);
    double value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
      const bool huge = static_cast<std::int64_t>(digits.size()) + exp > 0;
      value = huge ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
  });
}

std::optional<std::int64_t> Decimal::toInt64() const {
  const Decimal whole = truncate(0);
  if (whole._big) return std::nullopt;
  std::int64_t m = whole._small;
  if (whole._exp > kMaxSmallPow && m != 0) return std::nullopt;
  if (whole._exp > 0 && __builtin_mul_overflow(m, kPow10[whole._exp], &m)) return std::nullopt;
  return m;
}

Decimal Decimal::round(int digits, RoundingMode mode) const {
  const std::int64_t target = -static_cast<std::int64_t>(digits);
  if (isZero() || _exp >= target) return *this;
  const std::int64_t drop = target - _exp;
  if (!_big && drop <= kMaxSmallPow) {
    const std::int64_t p = kPow10[drop];
    return DecimalAccess::small(roundQuotient<std::int64_t>(_small / p, _small % p, p, mode), target);
  }
  BigInt q;
  BigInt r;
  const BigInt den = pow10Big(drop);
  boost::multiprecision::divide_qr(DecimalAccess::mantissa(*this), den, q, r);
  return DecimalAccess::big(roundQuotient<BigInt>(std::move(q), r, den, mode), target);
}

Decimal Decimal::scaledByPowerOfTen(int power) const {
  if (isZero()) return *this;
  Decimal d = *this;
  d._exp = checkedExponent(static_cast<std::int64_t>(_exp) + power);
  return d;
}

std::optional<Decimal> Decimal::divide(const Decimal& divisor, int digits, RoundingMode mode) const {
  if (divisor.isZero()) return std::nullopt;
  if (isZero()) return Decimal();
  // a / b at 10^-digits: (ma × 10^k) / mb with k = ea - eb + digits.
  const std::int64_t k = static_cast<std::int64_t>(_exp) - divisor._exp + digits;
  BigInt num = DecimalAccess::mantissa(*this);
  BigInt den = DecimalAccess::mantissa(divisor);
  if (k >= 0) {
    num *= pow10Big(k);
  } else {
    den *= pow10Big(-k);
  }
  if (den < 0) {
    num = -num;
    den = -den;
  }
  BigInt q;
  BigInt r;
  boost::multiprecision::divide_qr(num, den, q, r);
  return DecimalAccess::big(roundQuotient<BigInt>(std::move(q), r, den, mode), -static_cast<std::int64_t>(digits));
}

int Decimal::sign() const {
  if (_big) return _big->value.sign();
  return (_small > 0) - (_small < 0);
}

int Decimal::fractionDigits() const {
  if (_exp >= 0 || isZero()) return 0;
  int zeros = 0;
  if (!_big) {
    for (std::int64_t m = _small; m % 10 == 0; m /= 10) ++zeros;
  } else {
    for (BigInt m = _big->value; m % 10 == 0; m /= 10) ++zeros;
  }
  return std::max(0, -_exp - zeros);
}

Decimal Decimal::operator-() const {
  if (!_big) return DecimalAccess::small(-_small, _exp);
  return DecimalAccess::big(-_big->value, _exp);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  if (a.isZero()) return b;
  if (b.isZero()) return a;
  if (DecimalAccess::isSmall(a) && DecimalAccess::isSmall(b)) {
    std::int64_t ma = 0;
    std::int64_t mb = 0;
    std::int64_t exp = 0;
    std::int64_t sum = 0;
    if (DecimalAccess::alignedSmall(a, b, &ma, &mb, &exp) && !__builtin_add_overflow(ma, mb, &sum) && sum != kMin64) {
      return DecimalAccess::small(sum, exp);
    }
  }
  std::int64_t exp = 0;
  auto [ma, mb] = DecimalAccess::aligned(a, b, &exp);
  return DecimalAccess::big(ma + mb, exp);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
  if (a.isZero() || b.isZero()) return Decimal();
  const std::int64_t exp = static_cast<std::int64_t>(DecimalAccess::exponent(a)) + DecimalAccess::exponent(b);
  if (DecimalAccess::isSmall(a) && DecimalAccess::isSmall(b)) {
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(DecimalAccess::smallMantissa(a), DecimalAccess::smallMantissa(b), &product) &&
        product != kMin64) {
      return DecimalAccess::small(product, exp);
    }
  }
  return DecimalAccess::big(DecimalAccess::mantissa(a) * DecimalAccess::mantissa(b), exp);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.isZero()) throw std::domain_error("Decimal division by zero");
  const int digits = std::max({Decimal::kDivisionDigits, -DecimalAccess::exponent(a), -DecimalAccess::exponent(b)});
  return *a.divide(b, digits, RoundingMode::HalfAwayFromZero);
}

int Decimal::compare(const Decimal& a, const Decimal& b) {
  const int sa = a.sign();
  const int sb = b.sign();
  if (sa != sb) return sa < sb ? -1 : 1;
  if (sa == 0) return 0;
  if (!a._big && !b._big) {
    std::int64_t ma = 0;
    std::int64_t mb = 0;
    std::int64_t exp = 0;
    if (DecimalAccess::alignedSmall(a, b, &ma, &mb, &exp)) return (ma > mb) - (ma < mb);
  }
  std::int64_t exp = 0;
  const auto [ma, mb] = DecimalAccess::aligned(a, b, &exp);
  return (ma > mb) - (ma < mb);
}

std::ostream& operator<<(std::ostream& out, const Decimal& d) { return out << d.toString(); }

}  // namespace qorvi
