#include "app/widgets/button/primary_button.h"

#include "app/core/utils/throttle.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

PrimaryButton::PrimaryButton(Options options, QWidget* parent, clock::Clock& clock)
    : MouseRegion(nullptr, parent),
      _options(std::move(options)),
      _throttle(std::make_unique<core::Throttle>(core::Throttle::kTapInterval, clock)) {
  // Clicks are always taken; being disabled only stops the action.
  setHandlesTaps(true);
  setHitTest(HitTest::opaque);
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

PrimaryButton::~PrimaryButton() = default;

void PrimaryButton::setDisabled(bool disabled) {
  if (_options.disabled == disabled) return;
  _options.disabled = disabled;
  update();
}

void PrimaryButton::setText(const QString& text) {
  _options.text = text;
  updateGeometry();
  update();
}

void PrimaryButton::press() {
  if (_options.disabled) return;
  if (!_throttle->tryAcquire()) return;
  if (_options.onPressed) _options.onPressed();
}

theme::TextStyle PrimaryButton::labelStyle() const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const theme::PrimaryButtonStyle& st = theme.styles().primaryButton;
  QColor label = theme.color().buttonText;
  if (_options.disabled) label.setAlphaF(label.alphaF() * st.disabledLabelOpacity);
  theme::TextStyle base{.pixelSize = st.labelPixelSize, .weight = st.labelWeight, .color = label};
  theme::TextStyle merged = theme::pcThemedFont(base).merge(_options.textStyle);
  // Disabled colours win over whatever the caller's style says.
  if (_options.disabled) merged.color = label;
  return merged;
}

QColor PrimaryButton::backgroundNow() const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  if (_options.disabled) return theme.styles().primaryButton.disabledBg;
  return _options.backgroundColor.isSet() ? _options.backgroundColor.resolve(theme) : theme.color().primary;
}

QColor PrimaryButton::labelColorNow() const { return labelStyle().color.value_or(QColor()); }

QFont PrimaryButton::labelFont() const { return labelStyle().font(font()); }

QSize PrimaryButton::sizeHint() const {
  const QFontMetricsF fm(labelFont());
  const qreal w = fm.horizontalAdvance(_options.text) + _options.padding.left() + _options.padding.right();
  const qreal h = fm.height() + _options.padding.top() + _options.padding.bottom();
  return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

void PrimaryButton::paintEvent(QPaintEvent*) {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const theme::PrimaryButtonStyle& st = theme.styles().primaryButton;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  const qreal radius = std::min(st.radius, box.height() / 2.0);
  p.setPen(Qt::NoPen);
  p.setBrush(backgroundNow());
  p.drawRoundedRect(box, radius, radius);
  if (isHovered() || isPressed()) {
    // The toolkit's text-button overlay: the foreground at low opacity.
    QColor overlay = theme.color().primaryText;
    overlay.setAlphaF(isPressed() ? st.downOpacity : st.overOpacity);
    p.setBrush(overlay);
    p.drawRoundedRect(box, radius, radius);
  }
  const theme::TextStyle style = labelStyle();
  p.setFont(style.font(font()));
  p.setPen(style.color.value_or(QColor()));
  const QRectF content = box.marginsRemoved(QMarginsF(_options.padding));
  // Plain text, elided: labels may come from remote configuration.
  const QString text = QFontMetricsF(p.font()).elidedText(_options.text, Qt::ElideRight, content.width());
  p.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, text);
}

}  // namespace qorvi::ui
