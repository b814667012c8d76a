#include "app_core/utils/num_utils.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace qorvi::app_core {

namespace {

constexpr std::int64_t kLargestUnit = 1'000'000'000'000'000'000;  // 10^18

// The exponent of a power of ten from 1 to 10^18; -1 for anything else.
int powerOfTenExponent(std::int64_t base) {
  int exponent = 0;
  for (std::int64_t p = 1; p <= kLargestUnit; p *= 10, ++exponent) {
    if (p == base) return exponent;
    if (p == kLargestUnit) break;
  }
  return -1;
}

struct UnitChoice {
  const NumUnit* unit = nullptr;
  int exponent = 0;
};

// The largest unit not above the magnitude; a zero value takes the unit 1 if any.
UnitChoice chooseUnit(NumUnitTable table, const Decimal& value) {
  UnitChoice best;
  const Decimal magnitude = value.abs();
  for (const NumUnit& entry : table) {
    const int exponent = powerOfTenExponent(entry.base);
    if (exponent < 0) continue;
    if (best.unit && entry.base <= best.unit->base) continue;
    if (value.isZero() ? entry.base != 1 : Decimal(entry.base) > magnitude) continue;
    best = {&entry, exponent};
  }
  return best;
}

QString placeholder() { return QStringLiteral("--"); }

}  // namespace

QString NumUtils::format(std::optional<double> value, bool plus, int digits, const NumFormatOptions& options) {
  if (!value || !std::isfinite(*value)) return placeholder();
  return format(*Decimal::fromDouble(*value), plus, digits, options);
}

QString NumUtils::format(const Decimal& value, bool plus, int digits, const NumFormatOptions& options) {
  Decimal x = value;
  if (options.powerOfTen != 0) x = x.scaledByPowerOfTen(options.powerOfTen);

  const QString* suffix = nullptr;
  bool wholeUnit = true;  // no unit divides the value
  if (options.units) {
    const UnitChoice choice = chooseUnit(*options.units, x);
    if (choice.unit) {
      suffix = &choice.unit->suffix;
      wholeUnit = choice.exponent == 0;
      x = x.scaledByPowerOfTen(-choice.exponent);
    }
  }

  const int shown = options.units && options.isIntegerUnit && wholeUnit ? 0 : std::max(digits, 0);
  // Floor and ceil cut the value itself (its sign then decides "+" and "-");
  // rounding only decides the digits shown, so -0.001 still shows as "-0.00".
  const bool cutFirst = options.omitMode != RoundingMode::HalfAwayFromZero;
  if (cutFirst) x = x.round(shown, options.omitMode);
  const int sign = x.sign();
  const Decimal magnitude = (cutFirst ? x : x.round(shown, RoundingMode::HalfAwayFromZero)).abs();

  // Every shown digit, integer and fraction, without the point.
  char fast[24];
  std::string slow;
  std::string_view all;
  const std::optional<std::int64_t> unscaled =
      shown <= 18 ? magnitude.scaledByPowerOfTen(shown).toInt64() : std::optional<std::int64_t>();
  if (unscaled) {
    char* end = fast + sizeof fast;
    char* p = end;
    std::uint64_t u = static_cast<std::uint64_t>(*unscaled);
    do {
      *--p = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u != 0);
    while (end - p < shown + 1) *--p = '0';
    all = std::string_view(p, static_cast<size_t>(end - p));
  } else {
    slow = magnitude.toStringAsFixed(shown, RoundingMode::HalfAwayFromZero);
    if (const auto point = slow.find('.'); point != std::string::npos) slow.erase(point, 1);
    all = slow;
  }

  const auto intLen = static_cast<qsizetype>(all.size()) - shown;
  std::string_view fraction = all.substr(static_cast<size_t>(intLen));
  if (!options.keepTailZero) {
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  }
  const bool showPlus = plus && sign > 0;
  const bool showMinus = sign < 0;
  const qsizetype separators = options.groupSeparator ? (intLen - 1) / 3 : 0;
  const qsizetype fractionLen = static_cast<qsizetype>(fraction.size());
  const qsizetype suffixLen = suffix ? suffix->size() : 0;
  const qsizetype length =
      options.before.size() + options.after.size() + (showPlus ? 1 : 0) + (showMinus ? 1 : 0) + intLen + separators + (fractionLen > 0 ? fractionLen + 1 : 0) + suffixLen;

  QString out(length, Qt::Uninitialized);
  QChar* w = out.data();
  w = std::copy_n(options.before.data(), options.before.size(), w);
  if (showPlus) *w++ = u'+';
  if (showMinus) *w++ = u'-';
  for (qsizetype i = 0; i < intLen; ++i) {
    if (separators > 0 && i > 0 && (intLen - i) % 3 == 0) *w++ = u',';
    *w++ = QLatin1Char(all[static_cast<size_t>(i)]);
  }
  if (fractionLen > 0) {
    *w++ = u'.';
    for (const char c : fraction) *w++ = QLatin1Char(c);
  }
  if (suffixLen > 0) w = std::copy_n(suffix->constData(), suffixLen, w);
  std::copy_n(options.after.data(), options.after.size(), w);
  return out;
}

namespace {

double omitBy(double value, int digits, RoundingMode mode) {
  if (!std::isfinite(value)) return value;
  return Decimal::fromDouble(value)->round(std::max(digits, 0), mode).toDouble();
}

}  // namespace

double floorBy(double value, int digits) { return omitBy(value, digits, RoundingMode::Floor); }

double ceilBy(double value, int digits) { return omitBy(value, digits, RoundingMode::Ceil); }

}  // namespace qorvi::app_core
