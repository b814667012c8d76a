#include "app/module/utils/news/news_row_item.h"

#include "app/core/utils/logPanel/debug_log_row_delegate.h"
#include "app/module/utils/news/news_time.h"
#include "app_theme/news_item_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

namespace qorvi::module::news {

void NewsTextBlock::layout(const QString& text, QFont blockFont, qreal width, int maxLines) {
  font = std::move(blockFont);
  lineHeight = QFontMetricsF(font).height();
  QString flat = text;
  // Server text may hold line breaks; a row shows it as one run.
  flat.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
  lines = flat.isEmpty() ? QStringList() : core::DebugLogRowDelegate::messageLines(flat, font, int(width), maxLines);
}

void NewsTextBlock::paint(QPainter& painter, QPointF topLeft, qreal width, const QColor& colour) const {
  painter.setFont(font);
  painter.setPen(colour);
  qreal y = topLeft.y();
  for (const QString& line : lines) {
    painter.drawText(QRectF(topLeft.x(), y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     line);
    y += lineHeight;
  }
}

NewsRowItem::NewsRowItem(InfoItem item, const QDateTime& now, const QWidget* list)
    : _tags(item.assetIdList), _item(std::move(item)), _time(relativeNewsTime(_item.pubTime, now)), _list(list) {}

void NewsRowItem::setItem(InfoItem item, const QDateTime& now) {
  QString time = relativeNewsTime(item.pubTime, now);
  if (item == _item && time == _time) return;
  if (item.assetIdList != _item.assetIdList) _tags = StockTagList(item.assetIdList);
  _item = std::move(item);
  _time = std::move(time);
  invalidate();
}

void NewsRowItem::setSelected(bool selected) {
  if (selected == _selected) return;
  _selected = selected;
  markNeedsPaint();
}

bool NewsRowItem::tagsStale() const { return _list && !_tags.isEmpty() && _tags.isStale(*_list); }

QFont NewsRowItem::metaFont() const {
  QFont font = _list ? _list->font() : QFont();
  font.setPixelSize(theme::newsItemStyle(_list.data()).metaPixelSize);
  return font;
}

void NewsRowItem::paintFrame(QPainter& painter, const QRectF& rect, bool hovered) const {
  const theme::NewsItemStyle st = theme::newsItemStyle(_list.data());
  painter.fillRect(rect, hovered ? st.hoverBg : _selected ? st.selectedBg : st.pageBg);
  painter.fillRect(QRectF(rect.left() + st.dividerInset, rect.bottom() - 1, rect.width() - 2 * st.dividerInset, 1),
                   st.divider);
}

}  // namespace qorvi::module::news
