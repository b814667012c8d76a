#include "app/widgets/menu/checkable_menu_item_widget.h"

#include "app_theme/icon_glyph.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/text_style.h"

#include <QPainter>
#include <cmath>

namespace qorvi::menu {

namespace {

const theme::ChoiceMenuStyle& choiceStyle(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().choiceMenu;
}

}  // namespace

CheckableMenuItemWidget::CheckableMenuItemWidget(CheckableMenuItem item, qreal width, QWidget* parent)
    : QWidget(parent), _item(std::move(item)) {
  setFixedSize(qCeil(width), qCeil(choiceStyle(parent).rowHeight));
  _themeWatch = theme::AppTheme::repaintOnChange(this);
}

QFont CheckableMenuItemWidget::titleFont() const {
  const theme::ChoiceMenuStyle& st = choiceStyle(this);
  theme::TextStyle style;
  style.pixelSize = st.titlePixelSize;
  style.weight = _item.selected ? st.selectedTitleWeight : st.titleWeight;
  return style.font();
}

QString CheckableMenuItemWidget::shownTitle() const {
  const qreal available = std::max<qreal>(0, width() - choiceStyle(this).checkColumn);
  return QFontMetricsF(titleFont()).elidedText(_item.title, Qt::ElideRight, available);
}

void CheckableMenuItemWidget::paintEvent(QPaintEvent*) {
  const theme::ChoiceMenuStyle& st = choiceStyle(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (_item.selected) {
    p.setPen(Qt::NoPen);
    p.setBrush(st.selectedBg);
    p.drawRoundedRect(QRectF(rect()), st.selectedRadius, st.selectedRadius);
    const QRectF box(st.checkLeft, (height() - st.checkSize) / 2.0, st.checkColumn - st.checkLeft - st.checkRight,
                     st.checkSize);
    theme::paintIconGlyph(p, box, theme::glyph::tick, st.checkSize, st.checkFg);
  }
  p.setFont(titleFont());
  p.setPen(_item.selected ? st.selectedFg : st.itemFg);
  p.drawText(QRectF(st.checkColumn, 0, std::max<qreal>(0, width() - st.checkColumn), height()),
             Qt::AlignLeft | Qt::AlignVCenter, shownTitle());
}

NormalMenuItemWidget::NormalMenuItemWidget(MenuItem item, qreal width, QWidget* parent)
    : QWidget(parent), _item(std::move(item)) {
  setFixedSize(qCeil(width), qCeil(choiceStyle(parent).rowHeight));
  _themeWatch = theme::AppTheme::repaintOnChange(this);
}

void NormalMenuItemWidget::paintEvent(QPaintEvent*) {
  const theme::ChoiceMenuStyle& st = choiceStyle(this);
  theme::TextStyle style;
  style.pixelSize = st.plainTitlePixelSize;
  const QFont font = style.font();
  QPainter p(this);
  p.setFont(font);
  p.setPen(st.itemFg);
  p.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(font).elidedText(_item.title, Qt::ElideRight, width()));
}

}  // namespace qorvi::menu
