#include "app/widgets/chips/button_group.h"

#include "app/widgets/chips/radio_mark.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::ui {

ButtonGroup::ButtonGroup(Options options, QWidget* parent) : ChipGrid(parent), _options(std::move(options)) {
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
  relayout();
}

void ButtonGroup::setSelected(const QString& value) {
  if (value == _options.selected) return;
  _options.selected = value;
  update();
}

void ButtonGroup::setChips(QVector<ButtonConfig> chips) {
  // A press follows its chip by value: its release lands on that chip
  // wherever it now sits, and on nothing once the chip is gone.
  if (_pressed.index >= 0) {
    const QString value = _options.chips.value(_pressed.index).value;
    if (_pressed.index >= chips.size() || chips[_pressed.index].value != value) {
      _pressed.index = chipIndexOf(chips, value);
    }
    if (_pressed.index < 0) _pressed = {};
  }
  _options.chips = std::move(chips);
  relayout();
  update();
}

ChipGridLayout ButtonGroup::gridLayout() const {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  return {static_cast<int>(_options.chips.size()), _options.columns,
          _options.horizontalGap.value_or(st.horizontalGap),
          _options.verticalGap.value_or(_options.columns == 4 ? st.rowGapFourColumns : st.rowGap),
          _options.cellRatio.value_or(st.cellRatio)};
}

QRectF ButtonGroup::markRect(int index) const {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  return radioMarkRect(gridLayout().cellRect(index, width()), st);
}

QRectF ButtonGroup::labelRect(int index) const {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  const QRectF cell = gridLayout().cellRect(index, width());
  return {cell.left() + st.labelLeft, cell.center().y() - st.labelHeight / 2,
          std::max<qreal>(0, cell.width() - st.labelLeft), st.labelHeight};
}

ButtonGroupHit ButtonGroup::hitTest(QPointF point) const {
  const int index = gridLayout().hitTest(point, width());
  if (index < 0) return {};
  return {index, markRect(index).contains(point)};
}

QFont ButtonGroup::labelFont(int index) const {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = _options.chips[index].fontSizeOr(st.fontPixelSize)})
      .font(font());
}

QString ButtonGroup::shownLabel(int index) const {
  return QFontMetricsF(labelFont(index)).elidedText(_options.chips[index].label, Qt::ElideRight, labelRect(index).width());
}

void ButtonGroup::paintEvent(QPaintEvent*) {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < _options.chips.size(); ++i) {
    const bool selected = _options.chips[i].value == _options.selected;
    paintRadioMark(p, markRect(i), selected, st);
    p.setPen(st.labelFg);
    p.setFont(labelFont(i));
    p.drawText(labelRect(i), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownLabel(i));
  }
}

void ButtonGroup::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  _pressed = hitTest(event->position());
  event->setAccepted(_pressed.index >= 0);
}

void ButtonGroup::mouseReleaseEvent(QMouseEvent* event) {
  const ButtonGroupHit pressed = std::exchange(_pressed, {});
  if (event->button() != Qt::LeftButton || pressed.index < 0) return;
  const ButtonGroupHit released = hitTest(event->position());
  if (released.index != pressed.index) return;
  const ButtonConfig& chip = _options.chips[pressed.index];
  // The mark of the chip already chosen is no choice.
  if (released.onMark && chip.value == _options.selected) return;
  if (_options.onChanged) _options.onChanged(chip.value);
}

}  // namespace qorvi::ui
