#include "app/module/utils/kline_chart/model/kline_enums.h"

namespace qorvi::kline {

QString klineTypeName(KlineType type) {
  switch (type) {
    case KlineType::trend:
      return QStringLiteral("trend");
    case KlineType::trend5:
      return QStringLiteral("trend5");
    case KlineType::minute:
      return QStringLiteral("minute");
    case KlineType::minute3:
      return QStringLiteral("minute3");
    case KlineType::minute5:
      return QStringLiteral("minute5");
    case KlineType::minute15:
      return QStringLiteral("minute15");
    case KlineType::minute30:
      return QStringLiteral("minute30");
    case KlineType::minute60:
      return QStringLiteral("minute60");
    case KlineType::minute120:
      return QStringLiteral("minute120");
    case KlineType::minute240:
      return QStringLiteral("minute240");
    case KlineType::day:
      return QStringLiteral("day");
    case KlineType::week:
      return QStringLiteral("week");
    case KlineType::month:
      return QStringLiteral("month");
    case KlineType::quarter:
      return QStringLiteral("quarter");
    case KlineType::year:
      return QStringLiteral("year");
  }
  return {};
}

bool isTrendType(KlineType type) { return type == KlineType::trend || type == KlineType::trend5; }

bool isMinuteType(KlineType type) { return type >= KlineType::minute && type <= KlineType::minute240; }

}  // namespace qorvi::kline
