#include "app/module/ipo/pages/ipo_center/ipo_card_paint.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_tab.h"
#include "app_theme/icon_glyph.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qorvi::module::ipo {

QRectF cardRect(const QRectF& box, const theme::IpoCenterStyle& s) {
  return QRectF(box.left() + s.cardSide, box.top(), box.width() - 2 * s.cardSide, box.height() - s.cardGap);
}

QFont cardNameFont(const QFont& base, const theme::IpoCenterStyle& s) {
  return centerFont(base, s.cardNameSize, QFont::Medium);
}

void paintCardPanel(QPainter& p, const QRectF& card, const theme::IpoCenterStyle& s, bool hovered) {
  p.setPen(Qt::NoPen);
  QColor fill = s.card;
  if (hovered) fill = fill.lightness() > 128 ? fill.darker(103) : fill.lighter(112);
  p.setBrush(fill);
  p.drawRoundedRect(card, s.cardRadius, s.cardRadius);
}

qreal paintCardName(QPainter& p, const QRectF& inner, const QStringList& lines, const QFont& font,
                    const theme::IpoCenterStyle& s) {
  p.setFont(font);
  p.setPen(s.name);
  qreal y = inner.top();
  for (const QString& line : lines) {
    p.drawText(QRectF(inner.left(), y, inner.width() - s.cardNameRight, s.cardNameLine), Qt::AlignLeft | Qt::AlignVCenter,
               line);
    y += s.cardNameLine;
  }
  return y;
}

qreal paintCardCode(QPainter& p, qreal top, const QRectF& inner, const QString& symbol, const QFont& base,
                    const theme::IpoCenterStyle& s, bool badge) {
  const QRectF line(inner.left(), top, inner.width(), s.cardCodeLine);
  qreal x = line.left();
  if (badge) {
    const QSizeF size = core::SymbolUtils::marketTagSize(symbol, base);
    core::SymbolUtils::paintMarketTag(p, QPointF(x, line.center().y() - size.height() / 2), symbol, base);
    x += size.width();
  } else {
    const QRectF icon(x, line.center().y() - s.cardIconSize / 2, s.cardIconSize, s.cardIconSize);
    theme::paintIconGlyph(p, icon, core::SymbolUtils::icon(symbol), s.cardIconSize,
                          QColor::fromRgba(core::SymbolUtils::iconColor(symbol)));
    x += s.cardIconSize;
  }
  x += s.cardCodeGap;
  p.setFont(centerFont(base, s.cardCodeSize));
  p.setPen(s.code);
  p.drawText(QRectF(x, line.top(), line.right() - x, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
             core::SymbolUtils::code(symbol));
  return line.bottom();
}

QRectF cardInfoValueRect(const QRectF& row) {
  return QRectF(row.left() + row.width() / 3, row.top(), row.width() * 2 / 3, row.height());
}

void paintCardInfo(QPainter& p, const QRectF& row, const QString& label, const QString& value, const QColor& valueColor,
                   const QFont& base, const theme::IpoCenterStyle& s) {
  const QFont font = centerFont(base, s.infoSize);
  const QFontMetricsF fm(font);
  p.setFont(font);
  p.setPen(s.label);
  const QRectF labelBox(row.left(), row.top(), row.width() / 3, row.height());
  p.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(label, Qt::ElideRight, labelBox.width()));
  if (value.isEmpty()) return;
  const QRectF valueBox = cardInfoValueRect(row);
  p.setPen(valueColor);
  p.drawText(valueBox, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(value, Qt::ElideRight, valueBox.width()));
}

}  // namespace qorvi::module::ipo
