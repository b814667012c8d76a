// Date-time helpers: Beijing wall time, day comparison, and construction from
// fields that may run over (month 13, day 31 of a 30-day month, hour 25), which
// roll into the next unit as calendar arithmetic expects.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace qorvi::core {

// The date of year/month/day with overflow in both directions: month 0 is
// December of the year before, 31 April is 1 May, day 0 the last of the month before.
[[nodiscard]] QDate normalizedDate(qint64 year, qint64 month, qint64 day);

// Local (or UTC) date-time from fields that may overflow, like normalizedDate.
[[nodiscard]] QDateTime normalizedDateTime(qint64 year, qint64 month, qint64 day, qint64 hour = 0, qint64 minute = 0,
                                           qint64 second = 0, qint64 millisecond = 0,
                                           Qt::TimeSpec spec = Qt::LocalTime);

// `months` later (earlier when negative) on the same day number, a day past
// the end of the target month running into the next (30 Nov + 3 months = 2 Mar).
[[nodiscard]] QDate addMonthsWithOverflow(const QDate& date, int months);

class DateTimeUtils final {
public:
  DateTimeUtils() = delete;

  // The instant plus 8 hours, flagged UTC: its fields read as Beijing wall time.
  [[nodiscard]] static QDateTime toBeijingDateTime(const QDateTime& dateTime);
  // Same year, month and day, each read in its own date-time's zone.
  [[nodiscard]] static bool sameDay(const QDateTime& a, const QDateTime& b);
  // Local midnight of the same year, month and day.
  [[nodiscard]] static QDateTime approximatelyDay(const QDateTime& dateTime);
  // Local date-time of the same day, second and millisecond at `hour` and
  // `minute` (or the same minute).
  [[nodiscard]] static QDateTime copy(const QDateTime& dateTime, int hour, std::optional<int> minute = std::nullopt);
};

// An ISO 8601 date-time: year-month-day with or without dashes, optionally a
// space or T and hours[:minutes[:seconds[.fraction]]] and a zone (Z or
// ±hh[:mm]). Local time without a zone, UTC with one; nothing when unreadable.
[[nodiscard]] std::optional<QDateTime> parseIso8601(const QString& text);

}  // namespace qorvi::core
