// The times of the news rows, in Chinese whatever the interface language
// (only "today" follows it): an article's or announcement's time relative to
// now, and the day label of the 7×24 time line.
#pragma once

#include <QDateTime>
#include <QString>

namespace qorvi::module::news {

// "昨天", "yyyy-MM-dd" (another year), "刚刚", "N分钟", "N小时", "N天" with "前"
// or "后", or "MM-dd" from three days on; `now` and the day rules in local time.
[[nodiscard]] QString relativeNewsTime(qint64 pubTimeMs, const QDateTime& now);

// `today` for today or later, "昨天", the weekday name within the current
// week (Monday first), else "yyyy-MM-dd".
[[nodiscard]] QString flashDayLabel(qint64 pubTimeMs, const QDateTime& now, const QString& today);

}  // namespace qorvi::module::news
