#include "app/module/utils/market/market_time.h"

#include "app_core/log/qorv_log.h"

#include <QTimeZone>

namespace qorvi::module::market {

std::optional<std::chrono::milliseconds> waitUntilHongKong(clock::Clock& clock, QTime at) {
  const QTimeZone zone = clock::timeZone(clock::kHongKong);
  const QDateTime now = clock.nowIn(zone);
  const QDateTime end(now.date(), at, zone);
  app_core::QORVLog::debug(QStringLiteral("endTime： ") + end.toString(Qt::ISODate) + QStringLiteral(", currentTime： ") +
                           now.toString(Qt::ISODateWithMs));
  const qint64 wait = now.msecsTo(end);
  if (wait < 0) return std::nullopt;
  return std::chrono::milliseconds(wait);
}

}  // namespace qorvi::module::market
