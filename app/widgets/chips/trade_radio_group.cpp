#include "app/widgets/chips/trade_radio_group.h"

#include "app/widgets/chips/radio_mark.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

namespace {

// Before the first item, and after each.
constexpr qreal kLeading = 3;
constexpr qreal kItemGap = 6;

}  // namespace

TradeRadioGroup::TradeRadioGroup(int selectedIndex, QStringList labels, OnChanged onChanged, QWidget* parent)
    : QWidget(parent), _selected(selectedIndex), _labels(std::move(labels)), _onChanged(std::move(onChanged)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

QFont TradeRadioGroup::labelFont() const {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = st.fontPixelSize}).font(font());
}

qreal TradeRadioGroup::labelWidth(int index) const {
  return std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(_labels.value(index)));
}

QRectF TradeRadioGroup::itemRect(int index) const {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  qreal left = kLeading;
  for (int i = 0; i < index; ++i) {
    left += st.labelLeft + labelWidth(i) + kItemGap;
  }
  return {left, 0, st.labelLeft + labelWidth(index), st.labelHeight};
}

QRectF TradeRadioGroup::markRect(int index) const {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  return radioMarkRect(itemRect(index), st);
}

int TradeRadioGroup::hitTest(QPointF point) const {
  for (int i = 0; i < _labels.size(); ++i) {
    if (itemRect(i).contains(point)) return i;
  }
  return -1;
}

void TradeRadioGroup::choose(int index) {
  if (index < 0 || index >= _labels.size()) return;
  _selected = index;
  update();
  if (_onChanged) _onChanged(index, _labels[index]);
}

QSize TradeRadioGroup::sizeHint() const {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  const qreal right = _labels.isEmpty() ? kLeading : itemRect(int(_labels.size()) - 1).right() + kItemGap;
  return QSize(int(std::ceil(right)), int(std::ceil(st.labelHeight)));
}

void TradeRadioGroup::paintEvent(QPaintEvent*) {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const theme::ChipGroupStyle& st = theme.styles().chipGroup;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), theme.color().background);
  const QFont font = labelFont();
  for (int i = 0; i < _labels.size(); ++i) {
    const bool selected = i == _selected;
    paintRadioMark(p, markRect(i), selected, st);
    const QRectF item = itemRect(i);
    p.setPen(st.labelFg);
    p.setFont(font);
    p.drawText(QRectF(item.left() + st.labelLeft, item.top(), item.width() - st.labelLeft, item.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _labels[i]);
  }
}

void TradeRadioGroup::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton ? hitTest(event->position()) : -1;
  event->setAccepted(_pressed >= 0);
}

void TradeRadioGroup::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = std::exchange(_pressed, -1);
  if (event->button() != Qt::LeftButton || pressed < 0 || hitTest(event->position()) != pressed) return;
  choose(pressed);
}

}  // namespace qorvi::ui
