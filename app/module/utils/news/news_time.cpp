#include "app/module/utils/news/news_time.h"

#include <cmath>

namespace qorvi::module::news {

namespace {

// Halves away from zero, as the relative time counts.
qint64 nearest(double value) { return qint64(std::llround(value)); }

}  // namespace

QString relativeNewsTime(qint64 pubTimeMs, const QDateTime& now) {
  const QDateTime pub = QDateTime::fromMSecsSinceEpoch(pubTimeMs).toLocalTime();
  const QDateTime local = now.toLocalTime();
  const qint64 elapsedMs = local.toMSecsSinceEpoch() - pubTimeMs;
  const bool past = elapsedMs >= 0;
  const QString suffix = past ? QStringLiteral("前") : QStringLiteral("后");
  if (pub.date() == local.date().addDays(-1)) return QStringLiteral("昨天");
  if (past && pub.date().year() != local.date().year()) return pub.toString(QStringLiteral("yyyy-MM-dd"));
  const double seconds = std::abs(double(elapsedMs)) / 1000.0;
  if (past && seconds < 30) return QStringLiteral("刚刚");
  if (seconds < 90) return QStringLiteral("1分钟") + suffix;
  const double minutes = seconds / 60.0;
  if (minutes < 60) return QString::number(nearest(minutes)) + QStringLiteral("分钟") + suffix;
  if (minutes < 90) return QStringLiteral("1小时") + suffix;
  const double hours = minutes / 60.0;
  if (hours < 24) return QString::number(nearest(hours)) + QStringLiteral("小时") + suffix;
  const qint64 days = nearest(hours / 24.0);
  if (past) {
    // One or two days: "2天前"; from three on the date.
    if (days >= 3) return pub.toString(QStringLiteral("MM-dd"));
    return QStringLiteral("2天") + suffix;
  }
  return QString::number(days == 1 ? 2 : days) + QStringLiteral("天") + suffix;
}

QString flashDayLabel(qint64 pubTimeMs, const QDateTime& now, const QString& today) {
  static const QString kWeekdays[] = {
      QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"), QStringLiteral("星期四"),
      QStringLiteral("星期五"), QStringLiteral("星期六"), QStringLiteral("星期日"),
  };
  const QDate day = QDateTime::fromMSecsSinceEpoch(pubTimeMs).toLocalTime().date();
  const QDate current = now.toLocalTime().date();
  if (day >= current) return today;
  if (day == current.addDays(-1)) return QStringLiteral("昨天");
  // Calendar days, so last week's same weekday never passes for this week's.
  if (day.daysTo(current) < 7 && day.dayOfWeek() <= current.dayOfWeek()) return kWeekdays[day.dayOfWeek() - 1];
  return day.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace qorvi::module::news
