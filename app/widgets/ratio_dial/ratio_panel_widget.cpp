#include "app/widgets/ratio_dial/ratio_panel_widget.h"

#include "animation/animation_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"
#include "frame/frame_clock.h"

#include <QConicalGradient>
#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>
#include <cmath>

namespace qorvi::ui {

namespace {

constexpr std::chrono::milliseconds kStep{800};
constexpr int kLabels = 6;
constexpr int kTicks = 101;

QColor faded(QColor color, qreal opacity) {
  color.setAlphaF(float(color.alphaF() * opacity));
  return color;
}

// Angles from straight up, clockwise; the dial's centre is the bottom middle.
QPointF dialPoint(QSizeF size, qreal distance, qreal theta) {
  return QPointF(size.width() / 2 + distance * std::sin(theta), size.height() - distance * std::cos(theta));
}

}  // namespace

RatioPanelPaint::RatioPanelPaint(double value, const theme::RatioDialStyle& style, QFont base)
    : _value(value), _style(style), _base(std::move(base)) {}

QFont RatioPanelPaint::labelFont() const {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = _style.labelPixelSize}).font(_base);
}

QFont RatioPanelPaint::percentFont() const {
  return theme::TextStyle{.pixelSize = _style.percentPixelSize, .weight = _style.percentWeight}.font(_base);
}

QString RatioPanelPaint::percentText() const {
  if (!std::isfinite(_value)) return QStringLiteral("--");
  return QString::number(_value * 100, 'f', 2) + QLatin1Char('%');
}

qreal RatioPanelPaint::labelRadius(QSizeF size) const {
  const QFontMetricsF metrics(labelFont());
  qreal widest = 0;
  for (int i = 0; i < kLabels; ++i) widest = std::max(widest, metrics.horizontalAdvance(labelText(i)));
  return std::min(size.width() / 2 - widest, size.height() - metrics.height());
}

void RatioPanelPaint::paint(QPainter& p, QSizeF size) const {
  const theme::RatioDialStyle& s = _style;
  p.setRenderHint(QPainter::Antialiasing);
  const QFontMetricsF labelMetrics(labelFont());
  const qreal R = labelRadius(size);

  // Scale labels: bottom at the point; left edge there for the right half, right edge for the left.
  p.setFont(labelFont());
  p.setPen(faded(s.labelFg, s.labelOpacity));
  for (int i = 0; i < kLabels; ++i) {
    const qreal theta = i * M_PI / 5 - M_PI / 2;
    const QPointF at = dialPoint(size, R, theta);
    const QString text = labelMetrics.elidedText(labelText(i), Qt::ElideRight, size.width());
    const qreal w = labelMetrics.horizontalAdvance(text);
    const qreal left = theta > 0 ? at.x() : at.x() - w;
    p.drawText(QRectF(left, at.y() - labelMetrics.height(), w, labelMetrics.height()),
               Qt::AlignCenter | Qt::TextSingleLine, text);
  }

  // Ticks outside the arc.
  const qreal r = R - s.tickInset;
  p.setPen(QPen(faded(s.dial, s.tickOpacity), s.tickWidth));
  for (int i = 0; i < kTicks; ++i) {
    const qreal theta = i * M_PI / 100 - M_PI / 2;
    const qreal length = i % 20 == 0 ? s.majorTick : s.minorTick;
    p.drawLine(dialPoint(size, r + length, theta), dialPoint(size, r, theta));
  }

  // The track, then the value's share of it, from the left end over the top.
  const qreal arcRadius = r - s.arcInset;
  const QPointF centre(size.width() / 2, size.height());
  const QRectF square(centre.x() - arcRadius, centre.y() - arcRadius, 2 * arcRadius, 2 * arcRadius);
  if (arcRadius > 0) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(faded(s.dial, s.trackOpacity), s.arcWidth, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(square, 180 * 16, -180 * 16);
    if (hasValueArc()) {
      // Qt's conical gradient turns the other way round: start at the arc's end.
      const qreal sweepDegrees = _value * 180.0;
      QConicalGradient gradient(centre, 180.0 - sweepDegrees);
      gradient.setColorAt(0.0, s.dial);
      gradient.setColorAt(sweepDegrees / 360.0, s.gradientStart);
      gradient.setColorAt(std::min(1.0, sweepDegrees / 360.0 + 1e-6), s.dial);
      p.setPen(QPen(QBrush(gradient), s.arcWidth, Qt::SolidLine, Qt::FlatCap));
      p.drawArc(square, 180 * 16, -int(std::lround(sweepDegrees * 16)));
    }
  }

  // The percentage, its bottom 16 above the bottom edge.
  p.setFont(percentFont());
  const QFontMetricsF percentMetrics(p.font());
  const QString text = percentMetrics.elidedText(percentText(), Qt::ElideRight, size.width());
  p.setPen(s.percentFg);
  const qreal bottom = size.height() - s.percentBottom;
  p.drawText(QRectF(0, bottom - percentMetrics.height(), size.width(), percentMetrics.height()),
             Qt::AlignCenter | Qt::TextSingleLine, text);
}

RadioPanelWidget::RadioPanelWidget(double value, QWidget* parent)
    : QWidget(parent),
      _value(value),
      _shown(value),
      _controller(std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), kStep)) {
  setAttribute(Qt::WA_TranslucentBackground);
  connect(_controller.get(), &animation::AnimationController::valueChanged, this, [this](double v) {
    _shown = v;
    update();
  });
  theme::AppTheme::repaintOnChange(this);
}

RadioPanelWidget::~RadioPanelWidget() = default;

bool RadioPanelWidget::isAnimating() const { return _controller->isAnimating(); }

QString RadioPanelWidget::percentText() const {
  return RatioPanelPaint(_shown, theme::AppTheme::of(this).styles().ratioDial, font()).percentText();
}

void RadioPanelWidget::setValue(double value) {
  if (value == _value || (std::isnan(value) && std::isnan(_value))) return;
  const double old = _value;
  _value = value;
  updateRatio(old, value);
}

void RadioPanelWidget::updateRatio(double from, double to) {
  if (!std::isfinite(to)) {
    // Nothing to run towards: show "--" at once.
    _controller->stop();
    _shown = to;
    update();
    return;
  }
  // From a value that was not a number the step is measured from where the dial stands.
  const double start = std::isfinite(from) ? from : _controller->value();
  const auto steps = static_cast<std::chrono::milliseconds::rep>(std::ceil(std::abs(to - start)));
  _controller->animateOver(to, kStep * std::max<std::chrono::milliseconds::rep>(steps, 1));
  if (!_controller->isAnimating()) {
    // Already there (back from "--" to where it stood).
    _shown = _controller->value();
    update();
  }
}

void RadioPanelWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  RatioPanelPaint(_shown, theme::AppTheme::of(this).styles().ratioDial, font()).paint(p, QSizeF(size()));
}

}  // namespace qorvi::ui
