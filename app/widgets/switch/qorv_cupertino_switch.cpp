#include "app/widgets/switch/qorv_cupertino_switch.h"

#include "animation/animation_controller.h"
#include "animation/curves.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "frame/frame_clock.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <cmath>

namespace qorvi::ui {

namespace {

constexpr std::chrono::milliseconds kPositionDuration{200};
constexpr std::chrono::milliseconds kReactionDuration{300};
// How far the pointer moves before a press becomes a drag.
constexpr qreal kDragSlop = 2;

const QEasingCurve& switchEase() {
  static const QEasingCurve curve = animation::cubic(0.25, 0.1, 0.25, 1.0);
  return curve;
}

qreal switchLerp(qreal a, qreal b, qreal t) { return a + (b - a) * t; }

QColor switchLerp(const QColor& a, const QColor& b, qreal t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  return QColor::fromRgbF(float(switchLerp(a.redF(), b.redF(), t)), float(switchLerp(a.greenF(), b.greenF(), t)),
                          float(switchLerp(a.blueF(), b.blueF(), t)), float(switchLerp(a.alphaF(), b.alphaF(), t)));
}

}  // namespace

QorvCupertinoSwitch::QorvCupertinoSwitch(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
  frame::FrameClock& clock = frame::FrameClock::of(this);
  _positionController = std::make_unique<animation::AnimationController>(clock, kPositionDuration);
  _positionController->setValue(_options.value ? 1.0 : 0.0);
  _reactionController = std::make_unique<animation::AnimationController>(clock, kReactionDuration);
  connect(_positionController.get(), &animation::AnimationController::valueChanged, this, [this] { update(); });
  connect(_reactionController.get(), &animation::AnimationController::valueChanged, this, [this] { update(); });
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

QorvCupertinoSwitch::~QorvCupertinoSwitch() = default;

const theme::SwitchStyle& QorvCupertinoSwitch::style() const {
  return theme::AppTheme::of(this).styles().switchControl;
}

QSize QorvCupertinoSwitch::sizeHint() const {
  const theme::SwitchStyle& s = style();
  return QSize(int(std::ceil(s.boxWidth * _scale)), int(std::ceil(s.boxHeight * _scale)));
}

void QorvCupertinoSwitch::setScale(qreal scale) {
  _scale = scale > 0 ? scale : 1.0;
  updateGeometry();
  update();
}

void QorvCupertinoSwitch::setColors(const QColor& active, const QColor& track) {
  if (active == _options.activeColor && track == _options.trackColor) return;
  _options.activeColor = active;
  _options.trackColor = track;
  update();
}

void QorvCupertinoSwitch::setValue(bool value) {
  const bool changed = value != _options.value;
  _options.value = value;
  if (_positionAnimationPending || changed) {
    resumePositionAnimation(_positionAnimationPending);
  }
}

double QorvCupertinoSwitch::position() const {
  const double t = _positionController->value();
  if (_linear) return t;
  if (_positionController->status() == animation::AnimationStatus::reverse) {
    return 1.0 - switchEase().valueForProgress(1.0 - t);
  }
  return switchEase().valueForProgress(t);
}

double QorvCupertinoSwitch::reaction() const { return switchEase().valueForProgress(_reactionController->value()); }

bool QorvCupertinoSwitch::isSettling() const { return _positionController->isAnimating(); }

void QorvCupertinoSwitch::resumePositionAnimation(bool isLinear) {
  _positionAnimationPending = false;
  _linear = isLinear;
  if (_options.value) {
    _positionController->forward();
  } else {
    _positionController->reverse();
  }
}

QRectF QorvCupertinoSwitch::trackRect() const {
  const theme::SwitchStyle& s = style();
  return QRectF((s.boxWidth - s.trackWidth) / 2, (s.boxHeight - s.trackHeight) / 2, s.trackWidth, s.trackHeight);
}

QRectF QorvCupertinoSwitch::thumbRect() const {
  const theme::SwitchStyle& s = style();
  const double raw = position();
  const qreal t = rightToLeft() ? 1.0 - raw : raw;
  const qreal r = reaction();
  const QRectF track = trackRect();
  const qreal x0 = track.left();
  // Thumb centres at the two ends of its run.
  const qreal offCentre = x0 + s.trackRadius;
  const qreal onCentre = x0 + s.trackWidth - s.trackRadius;
  const qreal h = s.thumbHalfExtent;
  const qreal left = switchLerp(offCentre - h, onCentre - h - s.thumbStretch * r, t);
  const qreal right = switchLerp(offCentre + h + s.thumbStretch * r, onCentre + h, t);
  const qreal midY = s.boxHeight / 2;
  return QRectF(QPointF(left, midY - h), QPointF(right, midY + h));
}

QColor QorvCupertinoSwitch::trackColorNow() const {
  const double raw = position();
  return switchLerp(_options.trackColor, _options.activeColor, rightToLeft() ? 1.0 - raw : raw);
}

void QorvCupertinoSwitch::paintEvent(QPaintEvent*) {
  const theme::SwitchStyle& s = style();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(_scale, _scale);
  const QRectF track = trackRect();
  QPainterPath trackPath;
  trackPath.addRoundedRect(track, s.trackRadius, s.trackRadius);
  p.fillPath(trackPath, trackColorNow());

  p.setClipPath(trackPath);
  const QRectF thumb = thumbRect().adjusted(s.thumbInset, s.thumbInset, -s.thumbInset, -s.thumbInset);
  const qreal radius = std::min(thumb.width(), thumb.height()) / 2;
  p.setPen(Qt::NoPen);
  p.setBrush(s.thumb);
  p.drawRoundedRect(thumb, radius, radius);
}

void QorvCupertinoSwitch::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  event->accept();
  _gesture = Gesture::tap;
  _downAt = event->position() / _scale;
  // Tap down and drag start alike.
  _positionAnimationPending = false;
  _reactionController->forward();
}

void QorvCupertinoSwitch::mouseMoveEvent(QMouseEvent* event) {
  if (_gesture == Gesture::none) return;
  event->accept();
  const QPointF at = event->position() / _scale;
  if (_gesture == Gesture::tap) {
    if (std::abs(at.x() - _downAt.x()) <= kDragSlop) return;
    // The drag wins: the tap is cancelled and the drag starts where the pointer went down.
    _gesture = Gesture::drag;
    _positionAnimationPending = false;
    _reactionController->forward();
    _dragStartValue = _positionController->value();
  }
  dragUpdate(at.x() - _downAt.x());
}

void QorvCupertinoSwitch::mouseReleaseEvent(QMouseEvent* event) {
  if (_gesture == Gesture::none || event->button() != Qt::LeftButton) return;
  event->accept();
  const Gesture gesture = _gesture;
  _gesture = Gesture::none;
  if (gesture == Gesture::drag) {
    dragEnd();
    return;
  }
  _positionAnimationPending = false;
  _reactionController->reverse();
  if (rect().contains(event->position().toPoint()) && _options.onChanged) {
    _options.onChanged(!_options.value);
  }
}

void QorvCupertinoSwitch::dragUpdate(qreal dxFromDown) {
  _linear = true;
  // Measured from where the pointer went down, so small steps add up exactly.
  const qreal delta = dxFromDown / style().dragExtent;
  _positionController->setValue(_dragStartValue + (rightToLeft() ? -delta : delta));
}

void QorvCupertinoSwitch::dragEnd() {
  _positionAnimationPending = true;
  const bool on = _positionController->value() >= 0.5;
  if (on != _options.value && _options.onChanged) {
    const QPointer<QorvCupertinoSwitch> self = this;
    _options.onChanged(!_options.value);
    if (!self) return;  // the owner rebuilt without this switch
  }
  _reactionController->reverse();
  // The rebuild that follows the drag settles the thumb when the owner did not.
  if (_positionAnimationPending) {
    resumePositionAnimation(true);
  }
}

void QorvCupertinoSwitch::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange) update();
}

}  // namespace qorvi::ui
