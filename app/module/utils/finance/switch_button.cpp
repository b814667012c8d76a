#include "app/module/utils/finance/switch_button.h"

#include "app_theme/app_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::finance {

namespace {
constexpr int kHeight = 24;
constexpr int kLabelPadding = 12;
}  // namespace

SwitchButton::SwitchButton(std::array<QString, 2> labels, std::array<bool, 2> selected,
                           std::function<void(int)> onPressed, QWidget* parent)
    : SwitchButton(std::move(labels), selected, std::move(onPressed), Look{}, parent) {}

SwitchButton::SwitchButton(std::array<QString, 2> labels, std::array<bool, 2> selected,
                           std::function<void(int)> onPressed, Look look, QWidget* parent)
    : QWidget(parent), _labels(std::move(labels)), _selected(selected), _onPressed(std::move(onPressed)),
      _look(look) {
  setCursor(Qt::PointingHandCursor);
  // Painted at its own size: a column that runs short must not squeeze it
  // (at no height it takes no clicks).
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

void SwitchButton::setSelected(std::array<bool, 2> selected) {
  _selected = selected;
  update();
}

int SwitchButton::optionWidth(int index) const {
  if (_look.fixedOptionWidth > 0) return _look.fixedOptionWidth;
  QFont f = font();
  f.setPixelSize(_look.pixelSize);
  f.setBold(true);
  return QFontMetrics(f).horizontalAdvance(_labels[static_cast<std::size_t>(index)]) + 2 * kLabelPadding;
}

QRect SwitchButton::optionRect(int index) const {
  return index == 0 ? QRect(0, 0, optionWidth(0), kHeight) : QRect(optionWidth(0), 0, optionWidth(1), kHeight);
}

QSize SwitchButton::sizeHint() const { return {optionWidth(0) + optionWidth(1), kHeight}; }

void SwitchButton::paintEvent(QPaintEvent*) {
  const theme::AppTheme& t = theme::AppTheme::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF all(0.5, 0.5, sizeHint().width() - 1, kHeight - 1);
  QPainterPath outline;
  outline.addRoundedRect(all, kHeight / 2.0, kHeight / 2.0);
  p.setPen(QPen(t.color().primary, 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(outline);
  for (int i = 0; i < 2; ++i) {
    const QRect r = optionRect(i);
    const bool on = _selected[static_cast<std::size_t>(i)];
    if (on) {
      p.save();
      p.setClipPath(outline);
      p.fillRect(r, t.color().primary);
      p.restore();
    }
    QFont f = font();
    f.setPixelSize(_look.pixelSize);
    f.setBold(on);
    p.setFont(f);
    p.setPen(on ? t.color().buttonText : t.color().primaryText);
    p.drawText(r, Qt::AlignCenter, _labels[static_cast<std::size_t>(i)]);
  }
}

void SwitchButton::mouseReleaseEvent(QMouseEvent* event) {
  for (int i = 0; i < 2; ++i) {
    if (optionRect(i).contains(event->position().toPoint())) {
      if (_onPressed) _onPressed(i);
      return;
    }
  }
  QWidget::mouseReleaseEvent(event);
}

SwitchButton_AssetDetail::SwitchButton_AssetDetail(std::array<QString, 2> labels, std::array<bool, 2> selected,
                                                   std::function<void(int)> onPressed, QWidget* parent)
    : SwitchButton(std::move(labels), selected, std::move(onPressed), Look{.pixelSize = 14, .fixedOptionWidth = 72},
                   parent) {}

}  // namespace qorvi::module::finance
