#include "app/config/trace_ids.h"

#include "clock/clock.h"

#include <QUuid>

namespace qorvi::config {

QDateTime startDateTime() {
  static const QDateTime start = clock::defaultClock().nowUtc().toLocalTime();
  return start;
}

QString appTraceId() {
  static const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  return id;
}

QString operationId() {
  // The clock counts whole milliseconds: no microsecond digits.
  static const QString id = formatOperationId(startDateTime(), 0, appTraceId());
  return id;
}

QString formatOperationId(const QDateTime& local, int microsecond, const QString& traceId) {
  QString text = local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
  if (microsecond != 0) {
    text += QStringLiteral("%1").arg(microsecond, 3, 10, QLatin1Char('0'));
  }
  return text + u'_' + traceId;
}

}  // namespace qorvi::config
