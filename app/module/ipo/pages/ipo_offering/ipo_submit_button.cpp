#include "app/module/ipo/pages/ipo_offering/ipo_submit_button.h"

#include "app_theme/app_theme.h"
#include "app_theme/ipo_confirm_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::module::ipo {

namespace {

theme::IpoConfirmStyle submitStyleOf(const QWidget* w) {
  const theme::AppTheme& t = theme::AppTheme::of(w);
  return theme::IpoConfirmStyle::build(t.color(), t.styles());
}

QColor submitMixed(const QColor& from, const QColor& to, qreal f) {
  const auto lerp = [f](float a, float b) { return a + (b - a) * float(f); };
  return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                          lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}

}  // namespace

IpoSubmitButton::IpoSubmitButton(QString text, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("ipoSubmitButton"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  _animation.setDuration(theme::IpoConfirmStyle{}.colourAnimationMs);
  connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    _mix = v.toReal();
    update();
  });
  theme::AppTheme::repaintOnChange(this);
}

void IpoSubmitButton::setActive(bool active) {
  if (_active == active) return;
  _active = active;
  _animation.stop();
  _animation.setStartValue(_mix);
  _animation.setEndValue(active ? 1.0 : 0.0);
  _animation.start();
}

QColor IpoSubmitButton::target(bool active) const {
  const theme::IpoConfirmStyle s = submitStyleOf(this);
  return active ? s.buttonEnabled : s.buttonDisabled;
}

QColor IpoSubmitButton::fillNow() const { return submitMixed(target(false), target(true), _mix); }

QSize IpoSubmitButton::sizeHint() const {
  return {200, static_cast<int>(theme::IpoConfirmStyle{}.buttonHeight)};
}

void IpoSubmitButton::paintEvent(QPaintEvent*) {
  const theme::IpoConfirmStyle s = submitStyleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(fillNow());
  const QRectF box = rect();
  p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  QFont f = font();
  f.setPixelSize(static_cast<int>(std::lround(s.buttonLabelSize)));
  f.setWeight(static_cast<QFont::Weight>(s.buttonLabelWeight));
  p.setFont(f);
  p.setPen(s.buttonLabel);
  p.drawText(box, Qt::AlignCenter, _text);
}

void IpoSubmitButton::mousePressEvent(QMouseEvent* event) {
  _down = event->button() == Qt::LeftButton;
  event->accept();
}

void IpoSubmitButton::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasDown = std::exchange(_down, false);
  event->accept();
  if (wasDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) {
    _onTap();
  }
}

}  // namespace qorvi::module::ipo
