#include "app/widgets/chips/multi_choose_button_group.h"

#include "app/widgets/text/txt_overlay_on_flow.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qorvi::ui {

MultiChooseButtonGroup::MultiChooseButtonGroup(Options options, QWidget* parent)
    : ChipGrid(parent), _options(std::move(options)) {
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
  rebuildLabels();
  relayout();
}

void MultiChooseButtonGroup::setChips(QVector<ButtonConfig> chips) {
  // A tap changes only ticks: the labels stand, only the marks repaint.
  const bool sameLabels = std::equal(chips.cbegin(), chips.cend(), _options.chips.cbegin(), _options.chips.cend(),
                                     [](const ButtonConfig& a, const ButtonConfig& b) {
                                       return a.label == b.label && a.fontSize == b.fontSize;
                                     });
  _options.chips = std::move(chips);
  if (sameLabels) {
    update();
    return;
  }
  rebuildLabels();
  relayout();
  placeLabels();
  update();
}

ChipGridLayout MultiChooseButtonGroup::gridLayout() const {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  return {static_cast<int>(_options.chips.size()), st.multiColumns, st.multiHorizontalGap, st.multiRowGap,
          _options.cellRatio};
}

QString MultiChooseButtonGroup::markPath(int index) const {
  return _options.chips.value(index).isActive() ? kActiveMark : kInactiveMark;
}

void MultiChooseButtonGroup::rebuildLabels() {
  qDeleteAll(_labels);
  _labels.clear();
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  for (const ButtonConfig& chip : _options.chips) {
    auto* label = new TxtOverlayOnFlow(chip.label, theme::TextStyle{.pixelSize = chip.fontSizeOr(st.fontPixelSize)},
                                       ThemedColor::named(theme::ColorType::primaryText), this);
    // Taps go through to the group.
    label->show();
    _labels.push_back(label);
  }
}

QRectF MultiChooseButtonGroup::markRect(int index) const {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  const QRectF cell = gridLayout().cellRect(index, width());
  const TxtOverlayOnFlow* label = _labels.value(index);
  const qreal labelWidth = label ? label->sizeHint().width() : 0;
  // Mark and label together, centred in the cell; a long label takes what is left.
  const qreal chip = std::min(cell.width(), st.checkHeight + st.checkGap + labelWidth);
  return {cell.left() + (cell.width() - chip) / 2, cell.center().y() - st.checkHeight / 2, st.checkHeight,
          st.checkHeight};
}

void MultiChooseButtonGroup::placeLabels() {
  const theme::ChipGroupStyle& st = theme::AppTheme::of(this).styles().chipGroup;
  for (int i = 0; i < _labels.size(); ++i) {
    const QRectF cell = gridLayout().cellRect(i, width());
    const QRectF mark = markRect(i);
    const qreal left = mark.right() + st.checkGap;
    const int h = _labels[i]->sizeHint().height();
    _labels[i]->setGeometry(QRectF(left, cell.center().y() - h / 2.0, std::max<qreal>(0, cell.right() - left), h)
                                .toAlignedRect());
  }
}

void MultiChooseButtonGroup::resizeEvent(QResizeEvent* event) {
  ChipGrid::resizeEvent(event);
  placeLabels();
}

void MultiChooseButtonGroup::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int i = 0; i < _options.chips.size(); ++i) {
    const QRectF mark = markRect(i);
    const QPixmap picture = theme::tintedSvg(theme::assetFile(markPath(i)), mark.size().toSize(), QColor(),
                                             devicePixelRatioF());
    if (!picture.isNull()) p.drawPixmap(mark.topLeft(), picture);
  }
}

void MultiChooseButtonGroup::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const int index = gridLayout().hitTest(mapFromGlobal(event->globalPosition()), width());
  _pressed = index >= 0 && index < _options.chips.size() ? std::optional(_options.chips[index].value) : std::nullopt;
  event->setAccepted(_pressed.has_value());
}

void MultiChooseButtonGroup::mouseReleaseEvent(QMouseEvent* event) {
  // The press holds the chip's value: chips that change in between (a
  // reload, a rebuild) never turn it into a tap on another chip.
  const std::optional<QString> pressed = std::exchange(_pressed, std::nullopt);
  if (event->button() != Qt::LeftButton || !pressed) return;
  const int released = gridLayout().hitTest(mapFromGlobal(event->globalPosition()), width());
  if (released < 0 || released >= _options.chips.size() || _options.chips[released].value != *pressed) return;
  if (_options.onChanged) _options.onChanged(*pressed);
}

}  // namespace qorvi::ui
