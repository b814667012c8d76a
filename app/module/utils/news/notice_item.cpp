#include "app/module/utils/news/notice_item.h"

#include "app_theme/news_item_style.h"

#include <QPainter>
#include <cmath>
#include <QWidget>

namespace qorvi::module::news {

qreal NoticeItem::measure(int width) {
  const theme::NewsItemStyle st = theme::newsItemStyle(list());
  const qreal column = std::max<qreal>(1, width - 2 * st.rowPaddingH);
  QFont titleFont = list() ? list()->font() : QFont();
  titleFont.setPixelSize(st.titlePixelSize);
  _title.layout(item().title, titleFont, column, st.titleLines);
  qreal y = st.rowPaddingV + _title.height() + st.lineGap;
  _lineTop = y;
  // The chips take what they need; the time follows them on the same line.
  const qreal chips = (!_tags.isEmpty() && list()) ? _tags.layout(column / 2, *list(), list()->font()) : 0;
  _time.layout(timeText(), metaFont(), column, 1);
  _lineHeight = std::max(chips, _time.height());
  // Whole pixels, so the divider and the rows below sit on the pixel grid.
  return std::ceil(y + _lineHeight + st.rowPaddingV);
}

void NoticeItem::paint(QPainter& painter, const QRectF& rect, const ui::StickyListPaintContext& context) const {
  const theme::NewsItemStyle st = theme::newsItemStyle(list());
  paintFrame(painter, rect, context.hovered);
  const qreal column = std::max<qreal>(1, rect.width() - 2 * st.rowPaddingH);
  const qreal left = rect.left() + st.rowPaddingH;
  _title.paint(painter, {left, rect.top() + st.rowPaddingV}, column, st.primaryFg);
  const qreal lineTop = rect.top() + _lineTop;
  qreal x = left;
  if (list() && !_tags.isEmpty()) {
    _tags.paint(painter, {x, lineTop + (_lineHeight - _tags.height()) / 2}, *list());
    x += _tags.usedWidth() + st.noticeMetaGap;
  }
  _time.paint(painter, {x, lineTop + (_lineHeight - _time.height()) / 2}, left + column - x, st.weakFg);
}

}  // namespace qorvi::module::news
