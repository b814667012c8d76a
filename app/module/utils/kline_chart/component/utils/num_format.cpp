#include "app/module/utils/kline_chart/component/utils/num_format.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qorvi::kline {

namespace {

struct Unit {
  double value;
  const char16_t* simplified;
  const char16_t* traditional;
};

constexpr std::array<Unit, 3> kUnits{{{1e12, u"万亿", u"萬億"}, {1e8, u"亿", u"億"}, {1e4, u"万", u"萬"}}};

QString unitWord(const KLineMultiLang& lang, const Unit& unit) {
  return QString::fromUtf16(lang.isTraditional() ? unit.traditional : unit.simplified);
}

}  // namespace

QString fixedText(double value, int decimals) {
  if (!std::isfinite(value)) return QStringLiteral("--");
  return QString::number(value, 'f', std::clamp(decimals, 0, 20));
}

QString formatNum(const KLineMultiLang& lang, double value, const NumFormat& format) {
  const QString tail = format.noSuffix ? QString() : format.suffix;
  if (!std::isfinite(value)) return QStringLiteral("--") + tail;
  for (const Unit& unit : kUnits) {
    if (format.maxUnit >= unit.value && value != 0 && std::abs(value) >= unit.value) {
      const QString number = fixedText(value / unit.value, format.point);
      return format.noSuffix ? number : number + unitWord(lang, unit) + format.suffix;
    }
  }
  int decimals = format.point;
  if (!format.noSuffix && (format.suffix.isEmpty() || format.suffix == QStringLiteral("股"))) decimals = 0;
  return fixedText(value, decimals) + tail;
}

double unitOf(double magnitude) {
  const double a = std::abs(magnitude);
  for (const Unit& unit : kUnits) {
    if (a >= unit.value) return unit.value;
  }
  return 1;
}

QString formatInUnit(double value, double unit, int point) {
  if (!std::isfinite(value)) return QStringLiteral("--");
  return fixedText(unit > 0 ? value / unit : value, point);
}

QString numSuffix(const KLineMultiLang& lang, double value, bool noSuffix, const QString& suffix) {
  if (noSuffix) return {};
  const double a = std::abs(value);
  for (const Unit& unit : kUnits) {
    if (a >= unit.value) return unitWord(lang, unit) + suffix;
  }
  return suffix;
}

}  // namespace qorvi::kline
