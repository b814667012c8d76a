#include "app/widgets/button/qorv_button.h"

#include "app/core/utils/throttle.h"
#include "app/widgets/mouse/mouse_foreground_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

QORVButton::QORVButton(Options options, QWidget* parent, clock::Clock& clock)
    : MouseRegion(nullptr, parent),
      _options(std::move(options)),
      _throttle(std::make_unique<core::Throttle>(core::Throttle::kTapInterval, clock)) {
  setHitTest(HitTest::opaque);
  setFixedSize(int(std::ceil(_options.width)), int(std::ceil(_options.height)));
  theme::AppTheme::repaintOnChange(this);
  apply();
}

QORVButton::~QORVButton() = default;

void QORVButton::apply() {
  setHandlesTaps(_options.enabled);
  setClaimsSecondary(_options.enabled && _options.overlay.has_value());
  if (_options.enabled) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
  update();
}

void QORVButton::setText(const QString& text) {
  _options.text = text;
  update();
}

void QORVButton::setButtonEnabled(bool enabled) {
  if (_options.enabled == enabled) return;
  _options.enabled = enabled;
  apply();
}

void QORVButton::press() {
  if (!_options.enabled || !_options.onTap) return;
  if (_throttle->tryAcquire()) _options.onTap();
}

QColor QORVButton::textColorNow() const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  if (!_options.enabled && _options.disabledTextColor.isSet()) return _options.disabledTextColor.resolve(theme);
  return _options.textColor.resolve(theme);
}

QColor QORVButton::backgroundNow() const { return _options.backgroundColor.resolve(theme::AppTheme::of(this)); }

QColor QORVButton::overlayNow() const {
  if (!_options.enabled || !_options.overlay) return {};
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  return MouseForegroundContainer::createForeground(isHovered(), isPressed(), _options.overlay->followTheme,
                                                    _options.overlay->color.resolve(theme), theme.isLight());
}

QSize QORVButton::sizeHint() const {
  return QSize(int(std::ceil(_options.width)), int(std::ceil(_options.height)));
}

void QORVButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  QRectF box(rect());
  const QColor background = backgroundNow();
  if (_options.border) {
    const qreal w = _options.border->width;
    QPen pen(_options.border->color.resolve(theme));
    pen.setWidthF(w);
    p.setPen(pen);
    box.adjust(w / 2, w / 2, -w / 2, -w / 2);
  } else {
    p.setPen(Qt::NoPen);
  }
  p.setBrush(background.isValid() ? background : QColor(Qt::transparent));
  p.drawRoundedRect(box, _options.radius, _options.radius);
  if (const QColor overlay = overlayNow(); overlay.isValid()) {
    p.setPen(Qt::NoPen);
    p.setBrush(overlay);
    p.drawRoundedRect(QRectF(rect()), _options.radius, _options.radius);
  }
  theme::TextStyle style{.pixelSize = _options.fontSize, .weight = _options.fontWeight};
  p.setFont(theme::pcThemedFont(style).font(font()));
  p.setPen(textColorNow());
  const QString text = QFontMetricsF(p.font()).elidedText(_options.text, Qt::ElideRight, width());
  p.drawText(QRectF(rect()), Qt::AlignCenter | Qt::TextSingleLine, text);
}

}  // namespace qorvi::ui
