#include "app/module/utils/kline/kline_setting_group.h"

#include "app/core/window/screen_adapter.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/fonts.h"
#include "app_theme/kline_setting_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::module::kline {

KLineSettingGroup::KLineSettingGroup(QString title, qreal titleGap, std::vector<QWidget*> cells, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _titleGap(titleGap), _cells(std::move(cells)) {
  for (QWidget* cell : _cells) cell->setParent(this);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  theme::AppTheme::repaintOnChange(this);
}

qreal KLineSettingGroup::scale() const {
  const core::ScreenAdapter* adapter = core::ScreenAdapter::of(this);
  return adapter != nullptr ? adapter->scaleWidth() : 1.0;
}

QFont KLineSettingGroup::titleFont() const {
  const theme::KLineSettingPanelStyle st;
  QFont font = theme::pcThemedFont(theme::TextStyle{}).font(this->font());
  font.setPixelSize(std::max(1, qRound(st.titlePixelSize * scale())));
  return font;
}

qreal KLineSettingGroup::cellsTop() const { return std::ceil(QFontMetricsF(titleFont()).height()) + _titleGap * scale(); }

int KLineSettingGroup::rowCount() const {
  const int columns = theme::KLineSettingPanelStyle{}.columns;
  return (static_cast<int>(_cells.size()) + columns - 1) / columns;
}

int KLineSettingGroup::heightForWidth(int) const {
  const theme::KLineSettingPanelStyle st;
  const int rows = rowCount();
  return qRound(cellsTop() + rows * st.optionHeight + std::max(0, rows - 1) * st.rowGap);
}

QSize KLineSettingGroup::sizeHint() const { return {300, heightForWidth(300)}; }

QRect KLineSettingGroup::cellRect(int index) const {
  const theme::KLineSettingPanelStyle st;
  // Every row is divided into three, full or not; whole pixels, so every
  // cell of the group is exactly as wide as the others.
  const int gap = qRound(st.cellGap);
  const int cellWidth = std::max(0, (width() - (st.columns - 1) * gap) / st.columns);
  const int row = index / st.columns;
  const int column = index % st.columns;
  const int top = qRound(cellsTop() + row * (st.optionHeight + st.rowGap));
  return {column * (cellWidth + gap), top, cellWidth, qRound(st.optionHeight)};
}

void KLineSettingGroup::placeCells() {
  for (int i = 0; i < static_cast<int>(_cells.size()); ++i) _cells[static_cast<size_t>(i)]->setGeometry(cellRect(i));
}

void KLineSettingGroup::resizeEvent(QResizeEvent*) { placeCells(); }

void KLineSettingGroup::paintEvent(QPaintEvent*) {
  const theme::KLineSettingPanelStyle st = theme::klineSettingStyles(theme::AppTheme::of(this).color()).klineSettingPanel;
  QPainter p(this);
  p.setFont(titleFont());
  p.setPen(st.titleFg);
  const QRectF box(0, 0, width(), std::ceil(QFontMetricsF(p.font()).height()));
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(p.font()).elidedText(_title, Qt::ElideRight, width()));
}

}  // namespace qorvi::module::kline
