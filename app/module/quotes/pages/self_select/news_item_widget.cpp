#include "app/module/quotes/pages/self_select/news_item_widget.h"

#include "app/module/utils/news_info/info_row.h"
#include "app_theme/info_detail_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace qorvi::module::quotes {

namespace {

QFont sized(QFont f, qreal pixels) {
  f.setPixelSize(static_cast<int>(pixels));
  return f;
}

// Up to two lines, the second cut with an ellipsis.
void drawTwoLines(QPainter& p, const QRectF& box, const QString& text) {
  const QFontMetricsF fm(p.font());
  QTextLayout layout(text, p.font());
  layout.beginLayout();
  qreal y = box.top();
  int shown = 0;
  while (shown < 2) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(box.width());
    const QString part = text.mid(line.textStart(), line.textLength());
    const bool last = shown == 1 && line.textStart() + line.textLength() < text.size();
    const QString drawn = last ? fm.elidedText(text.mid(line.textStart()), Qt::ElideRight, box.width()) : part;
    p.drawText(QRectF(box.left(), y, box.width(), fm.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               drawn.trimmed());
    y += fm.height();
    ++shown;
  }
  layout.endLayout();
}

}  // namespace

QRectF infoDetailTitleRect(const QRectF& rect, const theme::InfoDetailStyle& s) {
  return rect.adjusted(s.rowPaddingH, s.rowPaddingV, -s.rowPaddingH, -s.rowPaddingV - s.metaSize - s.metaGap);
}

void paintInfoDetailRow(QPainter& p, const QRectF& rect, const InfoRowLook& look, const theme::InfoDetailStyle& s) {
  p.fillRect(rect, s.background);
  if (look.hovered) p.fillRect(rect, s.hover);
  if (look.selected) p.fillRect(rect, s.selected);
  p.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), s.divider);

  p.setFont(sized(p.font(), s.titleSize));
  p.setPen(s.title);
  drawTwoLines(p, infoDetailTitleRect(rect, s), look.title);

  const QFont metaFont = sized(p.font(), s.metaSize);
  p.setFont(metaFont);
  p.setPen(s.meta);
  const qreal metaHeight = QFontMetricsF(metaFont).height();
  const QRectF meta(rect.left() + s.rowPaddingH, rect.bottom() - s.rowPaddingV - metaHeight,
                    rect.width() - 2 * s.rowPaddingH, metaHeight);
  p.drawText(meta, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             QFontMetricsF(metaFont).elidedText(look.meta, Qt::ElideRight, meta.width()));
}

InfoRowLook NewsItemWidget::look(const news_info::NewsItem& item, bool selected, bool hovered, const QDateTime& now) {
  const theme::InfoDetailStyle s;
  // The gap of 5 between source and time, in spaces of the meta font.
  const QString time = news_info::relativeTime(item.pubTime, now);
  QString meta = item.source;
  if (!meta.isEmpty() && !time.isEmpty()) {
    const qreal space = QFontMetricsF(sized(QFont(), s.metaSize)).horizontalAdvance(u' ');
    meta += QString(std::max(1, qRound(s.metaGap / std::max<qreal>(1, space))), u' ');
  }
  meta += time;
  return {item.title, meta, selected, hovered};
}

InfoRowLook NoticeItemWidget::look(const news_info::NoticeItem& item, bool selected, bool hovered) {
  return {item.title, item.time, selected, hovered};
}

}  // namespace qorvi::module::quotes
