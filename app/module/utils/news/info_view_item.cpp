#include "app/module/utils/news/info_view_item.h"

#include "app/module/utils/news/news_thumbnails.h"
#include "app_theme/fonts.h"
#include "app_theme/news_item_style.h"

#include <QPainter>
#include <cmath>
#include <QPainterPath>
#include <QWidget>

namespace qorvi::module::news {

namespace {

QFont desktopFont(const QWidget* list, int pixelSize) {
  const QFont base = list ? list->font() : QFont();
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = pixelSize}).font(base);
}

}  // namespace

QRectF InfoViewItem::thumbnailRect(qreal width) const {
  const theme::NewsItemStyle st = theme::newsItemStyle(list());
  const qreal right = width - st.rowPaddingH;
  return {right - (st.thumbWidth - st.thumbGap), qreal(st.rowPaddingV), qreal(st.thumbWidth - st.thumbGap),
          qreal(st.thumbHeight)};
}

qreal InfoViewItem::measure(int width) {
  const theme::NewsItemStyle st = theme::newsItemStyle(list());
  const qreal column = std::max<qreal>(1, width - 2 * st.rowPaddingH - (hasThumbnail() ? st.thumbWidth : 0));
  qreal y = st.rowPaddingV;
  _title.layout(item().title, desktopFont(list(), st.titlePixelSize), column, st.titleLines);
  y += _title.height();
  _content = {};
  if (!item().content.isEmpty()) {
    y += st.lineGap;
    _content.layout(item().content, desktopFont(list(), st.contentPixelSize), column, st.contentLines);
    y += _content.height();
  }
  _tagsTop = y;
  if (!_tags.isEmpty() && list()) y += _tags.layout(column, *list(), list()->font());
  y += st.lineGap;
  _metaTop = y;
  QString meta = item().source;
  _meta.layout(meta, metaFont(), column, 1);
  if (_meta.lines.isEmpty()) _meta.lines = QStringList(QString());
  y += _meta.height();
  if (hasThumbnail()) {
    y = std::max<qreal>(y, st.rowPaddingV + st.thumbHeight);
    NewsThumbnails::shared().request(item().imageUrl);
  }
  // Whole pixels, so the divider and the rows below sit on the pixel grid.
  return std::ceil(y + st.rowPaddingV);
}

void InfoViewItem::paint(QPainter& painter, const QRectF& rect, const ui::StickyListPaintContext& context) const {
  const theme::NewsItemStyle st = theme::newsItemStyle(list());
  paintFrame(painter, rect, context.hovered);
  const qreal column = std::max<qreal>(1, rect.width() - 2 * st.rowPaddingH - (hasThumbnail() ? st.thumbWidth : 0));
  const qreal left = rect.left() + st.rowPaddingH;
  _title.paint(painter, {left, rect.top() + st.rowPaddingV}, column, st.primaryFg);
  if (!_content.lines.isEmpty()) {
    _content.paint(painter, {left, rect.top() + st.rowPaddingV + _title.height() + st.lineGap}, column, st.secondaryFg);
  }
  if (list()) _tags.paint(painter, {left, rect.top() + _tagsTop}, *list());
  // The source, then the time after a gap.
  painter.setFont(_meta.font);
  painter.setPen(st.weakFg);
  const QRectF metaBox(left, rect.top() + _metaTop, column, _meta.lineHeight);
  const QString source = _meta.lines.value(0);
  const qreal sourceWidth = source.isEmpty() ? 0 : QFontMetricsF(_meta.font).horizontalAdvance(source) + st.sourceTimeGap;
  painter.drawText(metaBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, source);
  painter.drawText(metaBox.adjusted(sourceWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   timeText());
  if (!hasThumbnail()) return;

  const QRectF box = thumbnailRect(rect.width()).translated(rect.topLeft());
  QPainterPath clip;
  clip.addRoundedRect(box, st.thumbRadius, st.thumbRadius);
  NewsThumbnails& thumbs = NewsThumbnails::shared();
  const NewsThumbnails::State state = thumbs.state(item().imageUrl);
  const QPixmap picture = state == NewsThumbnails::State::ready
                              ? thumbs.picture(item().imageUrl, box.size().toSize(), painter.device()->devicePixelRatioF())
                              : QPixmap();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipPath(clip);
  if (!picture.isNull()) {
    const QSizeF size = picture.deviceIndependentSize();
    painter.drawPixmap(QPointF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2), picture);
  } else {
    painter.fillRect(box, st.placeholderBg);
    const QRectF icon(box.center().x() - st.thumbIcon / 2.0, box.center().y() - st.thumbIcon / 2.0, st.thumbIcon,
                      st.thumbIcon);
    // A ready file that does not decode shows as broken too.
    NewsThumbnails::paintPlaceholderIcon(painter, icon, st.placeholderIcon, state != NewsThumbnails::State::loading);
  }
  painter.restore();
}

}  // namespace qorvi::module::news
