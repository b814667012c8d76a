// One article of a news list: the title (14, two lines, desktop family), the
// summary (13, two lines) when there is one, the security chips, the source
// and the relative time (12); on the right a 120 × 72 thumbnail box whose
// left 12 stay empty, the picture scaled down into the rest with corners of
// radius 4, an icon standing in while it loads and after it failed. Painted
// as part of its list; the list owns the pointer.
#pragma once

#include "app/module/utils/news/news_row_item.h"

namespace qorvi::module::news {

class InfoViewItem final : public NewsRowItem {
public:
  using NewsRowItem::NewsRowItem;

  [[nodiscard]] bool hasThumbnail() const { return !item().imageUrl.isEmpty(); }
  // The picture's part of the thumbnail box, in the row's coordinates.
  [[nodiscard]] QRectF thumbnailRect(qreal width) const;
  [[nodiscard]] const NewsTextBlock& titleBlock() const { return _title; }
  [[nodiscard]] const NewsTextBlock& contentBlock() const { return _content; }

  void paint(QPainter& painter, const QRectF& rect, const ui::StickyListPaintContext& context) const override;

protected:
  qreal measure(int width) override;

private:
  NewsTextBlock _title;
  NewsTextBlock _content;
  NewsTextBlock _meta;
  qreal _tagsTop = 0;
  qreal _metaTop = 0;
};

}  // namespace qorvi::module::news
