// The rows of the news and announcement windows' lists, painted by the list:
// the title (two lines at most) over the source and the relative publication
// time (news) or the time as the server gave it (announcements); the
// selection tint, the hover colour and a bottom line. Each row lays itself
// out and paints itself; the list owns scrolling and the mouse.
#pragma once

#include "app/module/utils/news_info/news_list.h"
#include "app/module/utils/news_info/notice_list.h"

#include <QDateTime>
#include <QRectF>
#include <QString>

class QPainter;

namespace qorvi::theme {
struct InfoDetailStyle;
}

namespace qorvi::module::quotes {

// What a row shows, whichever window it belongs to.
struct InfoRowLook {
  QString title;
  QString meta;
  bool selected = false;
  bool hovered = false;
};

// The shared painting of one row in `rect`.
void paintInfoDetailRow(QPainter& p, const QRectF& rect, const InfoRowLook& look, const theme::InfoDetailStyle& s);
// The title's box in a row of `rect` (two lines at most).
[[nodiscard]] QRectF infoDetailTitleRect(const QRectF& rect, const theme::InfoDetailStyle& s);

class NewsItemWidget final {
public:
  NewsItemWidget() = delete;
  // The source, a gap and the relative time ("刚刚", "5分钟前", "昨天", "03-05").
  [[nodiscard]] static InfoRowLook look(const news_info::NewsItem& item, bool selected, bool hovered,
                                        const QDateTime& now);
};

class NoticeItemWidget final {
public:
  NoticeItemWidget() = delete;
  // The time only, as the server gave it.
  [[nodiscard]] static InfoRowLook look(const news_info::NoticeItem& item, bool selected, bool hovered);
};

}  // namespace qorvi::module::quotes
