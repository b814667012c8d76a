#include "app/module/utils/trade/widgets/security_line.h"

#include "app/core/utils/symbol_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QPainter>
#include <QWidget>

namespace qorvi::module::trade {

namespace {

constexpr int kLineCodeSize = 14;
constexpr int kLineNameSize = 12;
constexpr int kLineBadgeGap = 12;
constexpr int kLineNameGap = 4;

QFont lineFont(const QWidget* widget, int size) {
  QFont font = widget->font();
  font.setPixelSize(size);
  return font;
}

}  // namespace

void paintSecurityLine(QPainter& painter, const QWidget* widget, QRectF box, const QString& symbol, const QString& name,
                       bool withBadge) {
  const theme::CustomColor& c = theme::AppTheme::of(widget).color();
  const QString code = core::SymbolUtils::code(symbol).toUpper();
  painter.setFont(lineFont(widget, kLineCodeSize));
  painter.setPen(c.primaryText);
  const qreal codeWidth = painter.fontMetrics().horizontalAdvance(code);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, code);
  qreal x = box.left() + codeWidth + kLineBadgeGap;
  if (withBadge) {
    const QSizeF badge = core::SymbolUtils::marketTagSize(symbol, widget->font());
    core::SymbolUtils::paintMarketTag(painter, QPointF(x, box.center().y() - badge.height() / 2), symbol, widget->font());
    x += badge.width() + kLineNameGap;
  }
  painter.setFont(lineFont(widget, kLineNameSize));
  painter.setPen(c.secondaryText);
  const QRectF nameBox(x, box.top(), std::max<qreal>(0, box.right() - x), box.height());
  painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(name, Qt::ElideRight, static_cast<int>(nameBox.width())));
}

}  // namespace qorvi::module::trade
