// What one row of the news, announcement and research lists shows, and its
// measures: 28 high, a 12-pt title cut at the row width less 150, right-hand
// texts 12 apart. The rows are painted by InfoRowList; the news time is a
// relative time, made once per row per minute, never per paint.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace qorvi::module::news_info {

// "刚刚", "N分钟前", "N小时前", "昨天", "N天前", "MM-dd" within the year, else
// "yyyy-MM-dd", in Chinese whatever the language. `now` in local time.
[[nodiscard]] QString relativeTime(qint64 pubTimeMs, const QDateTime& now);

struct InfoRow final {
  InfoRow() = delete;

  static constexpr int kHeight = 28;
  static constexpr int kTitleReserve = 150;
  static constexpr int kGap = 12;

  struct Content {
    QString title;
    // Shown right-aligned in order, kGap apart.
    QStringList trailing;
    // Milliseconds: the first trailing text is this as a relative time.
    std::optional<qint64> relativeTo;
  };

  // Relative times made so far (benches).
  [[nodiscard]] static int relativeTimeCount();
  static void noteRelativeTime();
};

}  // namespace qorvi::module::news_info
