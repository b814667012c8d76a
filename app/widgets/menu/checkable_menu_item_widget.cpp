#include "app/widgets/menu/checkable_menu_item_widget.h"

#include "app_theme/icon_glyph.h"
#include "app_theme/app_theme.h"
#include "app_theme/text_style.h"

#include <QPainter>
#include <cmath>

namespace qorvi::menu {

namespace {

constexpr qreal kCheckLeft = 8;
constexpr qreal kCheckRight = 4;
constexpr qreal kCheckSize = 9;
constexpr qreal kSelectedRadius = 4;

}  // namespace

CheckableMenuItemWidget::CheckableMenuItemWidget(CheckableMenuItem item, qreal width, QWidget* parent)
    : QWidget(parent), _item(std::move(item)) {
  setFixedSize(qCeil(width), kRowHeight);
  _themeWatch = theme::AppTheme::repaintOnChange(this);
}

QFont CheckableMenuItemWidget::titleFont() const {
  theme::TextStyle style;
  style.pixelSize = 14;
  style.weight = _item.selected ? 500 : 400;
  return style.font();
}

QString CheckableMenuItemWidget::shownTitle() const {
  const qreal available = std::max<qreal>(0, width() - kCheckColumn);
  return QFontMetricsF(titleFont()).elidedText(_item.title, Qt::ElideRight, available);
}

void CheckableMenuItemWidget::paintEvent(QPaintEvent*) {
  const theme::CustomColor& colors = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (_item.selected) {
    p.setPen(Qt::NoPen);
    p.setBrush(colors.panelBackground);
    p.drawRoundedRect(QRectF(rect()), kSelectedRadius, kSelectedRadius);
    const QRectF box(kCheckLeft, (height() - kCheckSize) / 2.0, kCheckColumn - kCheckLeft - kCheckRight, kCheckSize);
    theme::paintIconGlyph(p, box, theme::glyph::tick, kCheckSize, colors.secondaryText);
  }
  p.setFont(titleFont());
  p.setPen(_item.selected ? colors.primaryText : colors.secondaryText);
  p.drawText(QRectF(kCheckColumn, 0, std::max<qreal>(0, width() - kCheckColumn), height()),
             Qt::AlignLeft | Qt::AlignVCenter, shownTitle());
}

NormalMenuItemWidget::NormalMenuItemWidget(MenuItem item, qreal width, QWidget* parent)
    : QWidget(parent), _item(std::move(item)) {
  setFixedSize(qCeil(width), CheckableMenuItemWidget::kRowHeight);
  _themeWatch = theme::AppTheme::repaintOnChange(this);
}

void NormalMenuItemWidget::paintEvent(QPaintEvent*) {
  const theme::CustomColor& colors = theme::AppTheme::of(this).color();
  theme::TextStyle style;
  style.pixelSize = 12;
  const QFont font = style.font();
  QPainter p(this);
  p.setFont(font);
  p.setPen(colors.secondaryText);
  p.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(font).elidedText(_item.title, Qt::ElideRight, width()));
}

}  // namespace qorvi::menu
