#include "app/module/utils/news_info/info_row.h"

#include <algorithm>

namespace qorvi::module::news_info {

namespace {

int gRelativeTimes = 0;

}  // namespace

QString relativeTime(qint64 pubTimeMs, const QDateTime& now) {
  const QDateTime pub = QDateTime::fromMSecsSinceEpoch(pubTimeMs).toLocalTime();
  const qint64 seconds = pub.secsTo(now);
  if (seconds < 30) return QStringLiteral("刚刚");
  if (seconds < 3600) return QStringLiteral("%1分钟前").arg(std::max<qint64>(1, seconds / 60));
  const qint64 days = pub.date().daysTo(now.date());
  if (days <= 0) return QStringLiteral("%1小时前").arg(std::max<qint64>(1, seconds / 3600));
  if (days == 1) return QStringLiteral("昨天");
  if (days <= 3) return QStringLiteral("%1天前").arg(days);
  if (pub.date().year() == now.date().year()) return pub.toString(QStringLiteral("MM-dd"));
  return pub.toString(QStringLiteral("yyyy-MM-dd"));
}

int InfoRow::relativeTimeCount() { return gRelativeTimes; }

void InfoRow::noteRelativeTime() { ++gRelativeTimes; }

}  // namespace qorvi::module::news_info
