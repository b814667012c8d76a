// One announcement of the watchlist news: the title (14, two lines, the
// default family), then one line with the security chips, a gap of 8 and
// the relative time (12). Painted as part of its list.
#pragma once

#include "app/module/utils/news/news_row_item.h"

namespace qorvi::module::news {

class NoticeItem final : public NewsRowItem {
public:
  using NewsRowItem::NewsRowItem;

  [[nodiscard]] const NewsTextBlock& titleBlock() const { return _title; }

  void paint(QPainter& painter, const QRectF& rect, const ui::StickyListPaintContext& context) const override;

protected:
  qreal measure(int width) override;

private:
  NewsTextBlock _title;
  NewsTextBlock _time;
  qreal _lineTop = 0;
  qreal _lineHeight = 0;
};

}  // namespace qorvi::module::news
