#include "app/core/utils/date_time_utils.h"

#include "utils/date_time_utils.h"

#include <QRegularExpression>

namespace qorvi::core {

namespace {

constexpr qint64 kMsPerDay = 86400000;
// Julian day number of 1970-01-01.
constexpr qint64 kEpochJulianDay = 2440588;

qint64 floorDiv(qint64 a, qint64 b) {
  qint64 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

qint64 floorMod(qint64 a, qint64 b) { return a - floorDiv(a, b) * b; }

// Days since 1970-01-01 of a proleptic Gregorian date, month 1..12.
qint64 daysFromCivil(qint64 y, qint64 m, qint64 d) {
  y -= m <= 2 ? 1 : 0;
  const qint64 era = floorDiv(y, 400);
  const qint64 yoe = y - era * 400;
  const qint64 mp = (m + 9) % 12;
  const qint64 doy = (153 * mp + 2) / 5 + d - 1;
  const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

QDate normalizedDate(qint64 year, qint64 month, qint64 day) {
  const qint64 m0 = month - 1;
  const qint64 y = year + floorDiv(m0, 12);
  const qint64 m = floorMod(m0, 12) + 1;
  return QDate::fromJulianDay(daysFromCivil(y, m, 1) + (day - 1) + kEpochJulianDay);
}

QDateTime normalizedDateTime(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute, qint64 second,
                             qint64 millisecond, Qt::TimeSpec spec) {
  const qint64 ms = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  const QDate date = normalizedDate(year, month, day + floorDiv(ms, kMsPerDay));
  const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(floorMod(ms, kMsPerDay)));
  return QDateTime(date, time, spec);
}

QDate addMonthsWithOverflow(const QDate& date, int months) {
  if (!date.isValid()) return date;
  return normalizedDate(date.year(), static_cast<qint64>(date.month()) + months, date.day());
}

QDateTime DateTimeUtils::toBeijingDateTime(const QDateTime& dateTime) {
  QDateTime utc = dateTime.toUTC().addSecs(8 * 3600);
  utc.setTimeSpec(Qt::UTC);
  return utc;
}

bool DateTimeUtils::sameDay(const QDateTime& a, const QDateTime& b) { return utils::sameDay(a, b); }

QDateTime DateTimeUtils::approximatelyDay(const QDateTime& dateTime) {
  return QDateTime(dateTime.date(), QTime(0, 0), Qt::LocalTime);
}

QDateTime DateTimeUtils::copy(const QDateTime& dateTime, int hour, std::optional<int> minute) {
  const QDate d = dateTime.date();
  const QTime t = dateTime.time();
  return normalizedDateTime(d.year(), d.month(), d.day(), hour, minute.value_or(t.minute()), t.second(), t.msec());
}

std::optional<QDateTime> parseIso8601(const QString& text) {
  static const QRegularExpression re(QStringLiteral(
      R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
  const auto m = re.match(text);
  if (!m.hasMatch()) return std::nullopt;
  auto number = [&m](int group) -> qint64 { return m.captured(group).isEmpty() ? 0 : m.captured(group).toLongLong(); };
  qint64 ms = 0;
  if (const QString fraction = m.captured(7); !fraction.isEmpty()) {
    // Milliseconds: the first three digits, further digits dropped.
    ms = fraction.left(3).leftJustified(3, QLatin1Char('0')).toLongLong();
  }
  const bool zoned = !m.captured(8).isEmpty();
  if (!zoned) {
    return normalizedDateTime(number(1), number(2), number(3), number(4), number(5), number(6), ms, Qt::LocalTime);
  }
  qint64 offsetMinutes = 0;
  if (!m.captured(9).isEmpty()) {
    offsetMinutes = number(10) * 60 + number(11);
    if (m.captured(9) == QLatin1String("-")) offsetMinutes = -offsetMinutes;
  }
  return normalizedDateTime(number(1), number(2), number(3), number(4), number(5) - offsetMinutes, number(6), ms,
                            Qt::UTC);
}

}  // namespace qorvi::core
