#include "app/module/utils/kline_chart/component/setting/chart_enums.h"

#include <array>

namespace qorvi::kline {

namespace {

template <std::size_t N>
QString pick(const std::array<const char*, N>& names, int index) {
  return index >= 0 && std::size_t(index) < N ? QString::fromLatin1(names[std::size_t(index)]) : QString();
}

}  // namespace

QString nameOf(ElementStyle value) {
  static constexpr std::array<const char*, 6> names{"solid", "hollow", "usa", "line", "mountain", "wick"};
  return pick(names, int(value));
}

QString nameOf(MainIndicator value) {
  static constexpr std::array<const char*, 5> names{"MA", "BOLL", "EMA", "SAR", "NONE"};
  return pick(names, int(value));
}

QString nameOf(SecondaryIndicator value) {
  static constexpr std::array<const char*, 8> names{"MAVOL", "KDJ", "MACD", "RSI", "DMI", "OBV", "WMSR", "NONE"};
  return pick(names, int(value));
}

QString nameOf(KLineEvent value) {
  static constexpr std::array<const char*, 1> names{"crossLineInfo"};
  return pick(names, int(value));
}

QString toString(ElementStyle value) { return QStringLiteral("ElementStyle.") + nameOf(value); }
QString toString(MainIndicator value) { return QStringLiteral("MainIndicator.") + nameOf(value); }
QString toString(SecondaryIndicator value) { return QStringLiteral("SecondaryIndicator.") + nameOf(value); }
QString toString(KLineEvent value) { return QStringLiteral("KLineEvent.") + nameOf(value); }

}  // namespace qorvi::kline
