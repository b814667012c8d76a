#include "app/quote/ipo/time_unit.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"

namespace qorvi::quote::ipo {

std::optional<TimeUnit> getTimeUnitByName(const QString& name) {
  const QString upper = name.toUpper();
  if (upper == u"DAY") return TimeUnit::day;
  if (upper == u"HOUR") return TimeUnit::hour;
  if (upper == u"MINUTE") return TimeUnit::minute;
  return std::nullopt;
}

QString timeUnitWireName(TimeUnit unit) {
  switch (unit) {
    case TimeUnit::day: return QStringLiteral("DAY");
    case TimeUnit::hour: return QStringLiteral("HOUR");
    case TimeUnit::minute: return QStringLiteral("MINUTE");
  }
  return {};
}

QString TimeUnitExtent::getName(TimeUnit unit) {
  const l10n::L10n texts = l10n::L10nHelper::l10n();
  switch (unit) {
    case TimeUnit::day: return texts.ipo_timeUnit_day();
    case TimeUnit::hour: return texts.ipo_timeUnit_hour();
    case TimeUnit::minute: return texts.ipo_timeUnit_minute();
  }
  return {};
}

}  // namespace qorvi::quote::ipo
