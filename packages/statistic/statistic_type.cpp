#include "statistic/statistic_type.h"

#include <array>

namespace qorvi::statistic {

namespace {

struct TypeNames {
  const char* wire;
  const char* member;
};

constexpr std::array<TypeNames, 12> kTypes = {{{"exception", "exception"},
                                               {"page", "page"},
                                               {"network", "network"},
                                               {"socket", "socket"},
                                               {"click", "click"},
                                               {"crash", "crash"},
                                               {"event", "event"},
                                               {"qr_scan", "qrScan"},
                                               {"bridge", "bridge"},
                                               {"environment", "environment"},
                                               {"performance", "performance"},
                                               {"unknown", "unknown"}}};
constexpr std::array<const char*, 3> kLevels = {"info", "warning", "error"};

}  // namespace

QString wireName(StatisticType type) { return QString::fromLatin1(kTypes[static_cast<std::size_t>(type)].wire); }

QString wireName(StatisticLevel level) { return QString::fromLatin1(kLevels[static_cast<std::size_t>(level)]); }

QString textForm(StatisticType type) {
  return QStringLiteral("StatisticType.") + QString::fromLatin1(kTypes[static_cast<std::size_t>(type)].member);
}

QString textForm(StatisticLevel level) { return QStringLiteral("StatisticLevel.") + wireName(level); }

QString textForm(StatisticPriority priority) {
  return priority == StatisticPriority::immediately ? QStringLiteral("StatisticPriority.immediately")
                                                    : QStringLiteral("StatisticPriority.anytime");
}

StatisticType StatisticTypeHelper::fromString(const QString& text) {
  for (std::size_t i = 0; i < kTypes.size(); ++i) {
    if (text == QLatin1String(kTypes[i].wire)) {
      return static_cast<StatisticType>(i);
    }
  }
  return StatisticType::unknown;
}

}  // namespace qorvi::statistic
