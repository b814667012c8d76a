#include "app/widgets/carousel/carousel.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace qorvi::ui {

Carousel::Carousel(qreal aspectRatio, QWidget* parent)
    : QWidget(parent), _aspectRatio(aspectRatio > 0 ? aspectRatio : 1), _animation(new QVariantAnimation(this)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  _clock.start();
  _animation->setEasingCurve(_style.curve);
  connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    setPosition(value.toReal());
  });
  _scrollEnd.setSingleShot(true);
  _scrollEnd.setInterval(_style.scrollSettleMs);
  connect(&_scrollEnd, &QTimer::timeout, this, &Carousel::endScroll);
}

Carousel::~Carousel() = default;

void Carousel::setPages(std::vector<QWidget*> pages) {
  stopAnimation();
  for (const QPointer<QWidget>& old : _pages) {
    if (!old) continue;
    old->hide();
    old->deleteLater();
  }
  _pages.clear();
  for (QWidget* p : pages) {
    if (!p) continue;
    p->setParent(this);
    watch(p);
    p->show();
    _pages.emplace_back(p);
  }
  _tracking = _dragging = false;
  const int page = clampPage(_current);
  _current = page;
  _position = page;
  layoutPages();
}

QWidget* Carousel::page(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return _pages[std::size_t(index)];
}

bool Carousel::isMoving() const {
  return _dragging || _scrolling || _animation->state() == QAbstractAnimation::Running;
}

void Carousel::animateToPage(int page) { moveTo(page, false, true); }

void Carousel::jumpToPage(int page) { moveTo(page, false, false); }

void Carousel::setAspectRatio(qreal aspectRatio) {
  if (aspectRatio <= 0 || aspectRatio == _aspectRatio) return;
  _aspectRatio = aspectRatio;
  updateGeometry();
  layoutPages();
}

void Carousel::setMinimumPageHeight(int height) {
  if (height == _minimumPageHeight) return;
  _minimumPageHeight = height;
  updateGeometry();
}

int Carousel::heightForWidth(int width) const {
  return std::max(_minimumPageHeight, int(std::lround(width / _aspectRatio)));
}

QSize Carousel::sizeHint() const {
  const int w = width() > 0 ? width() : 375;
  return {w, heightForWidth(w)};
}

void Carousel::watch(QObject* object) {
  // Pages keep their own presses and taps; the carousel looks at them first
  // so that a press turning into a sideways drag moves the row instead.
  object->installEventFilter(this);
  for (QObject* child : object->children()) {
    if (child->isWidgetType()) watch(child);
  }
}

bool Carousel::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded: {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) watch(child);
      return false;
    }
    case QEvent::MouseButtonPress:
      return pointerPressed(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
      return pointerMoved(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
      return pointerReleased(*static_cast<QMouseEvent*>(event));
    case QEvent::Wheel:
      return wheeled(*static_cast<QWheelEvent*>(event));
    default:
      return QWidget::eventFilter(watched, event);
  }
}

void Carousel::mousePressEvent(QMouseEvent* event) {
  if (!pointerPressed(*event)) event->ignore();
}

void Carousel::mouseMoveEvent(QMouseEvent* event) {
  if (!pointerMoved(*event)) event->ignore();
}

void Carousel::mouseReleaseEvent(QMouseEvent* event) {
  if (!pointerReleased(*event)) event->ignore();
}

void Carousel::wheelEvent(QWheelEvent* event) {
  if (!wheeled(*event)) event->ignore();
}

bool Carousel::pointerPressed(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton || count() == 0) return false;
  // A press on a moving row stops it where it is and is no tap.
  const bool wasMoving = _animation->state() == QAbstractAnimation::Running;
  stopAnimation();
  _tracking = true;
  _dragging = wasMoving;
  _pressGlobal = event.globalPosition();
  _pressPosition = _position;
  _samples.clear();
  _samples.emplace_back(_clock.elapsed(), _pressGlobal.x());
  return wasMoving;
}

bool Carousel::pointerMoved(const QMouseEvent& event) {
  if (!_tracking || !(event.buttons() & Qt::LeftButton)) return false;
  const QPointF delta = event.globalPosition() - _pressGlobal;
  if (!_dragging) {
    if (std::abs(delta.x()) < QApplication::startDragDistance() || std::abs(delta.x()) <= std::abs(delta.y())) {
      return false;
    }
    _dragging = true;
  }
  const qint64 now = _clock.elapsed();
  _samples.emplace_back(now, event.globalPosition().x());
  while (_samples.size() > 2 && now - _samples.front().first > _style.velocityWindowMs) _samples.pop_front();
  const qreal w = pageWidth();
  setPosition(std::clamp(_pressPosition - delta.x() / w, 0.0, qreal(std::max(0, count() - 1))));
  return true;
}

bool Carousel::pointerReleased(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton || !_tracking) return false;
  _tracking = false;
  if (!_dragging) return false;
  _dragging = false;
  // Speed over the pointer's last movements; a pause before the release
  // leaves none.
  const qint64 now = _clock.elapsed();
  qreal velocity = 0;
  const auto first = std::find_if(_samples.begin(), _samples.end(), [&](const auto& s) {
    return now - s.first <= _style.velocityWindowMs;
  });
  if (first != _samples.end()) {
    const qint64 span = std::max<qint64>(1, now - first->first);
    velocity = (event.globalPosition().x() - first->second) / qreal(span);
  }
  settleAfterDrag(velocity);
  return true;
}

void Carousel::settleAfterDrag(qreal velocity) {
  int target = int(std::lround(_position));
  if (velocity <= -_style.flingVelocity) {
    target = int(std::floor(_position)) + 1;
  } else if (velocity >= _style.flingVelocity) {
    target = int(std::ceil(_position)) - 1;
  }
  moveTo(target, true, true);
}

bool Carousel::wheeled(const QWheelEvent& event) {
  if (_scrolling && event.phase() == Qt::ScrollEnd) {
    endScroll();
    return true;
  }
  const QPoint pixels = event.pixelDelta();
  const QPoint angle = event.angleDelta();
  const bool sideways = !pixels.isNull() ? std::abs(pixels.x()) > std::abs(pixels.y())
                                         : std::abs(angle.x()) > std::abs(angle.y());
  if (count() == 0 || !sideways) {
    // A vertical scroll belongs to the list around the carousel.
    return false;
  }
  if (!pixels.isNull()) {
    // A touchpad swipe follows the fingers and snaps when they stop.
    if (!_scrolling) {
      stopAnimation();
      _scrolling = true;
      _scrollFrom = _current;
    }
    setPosition(std::clamp(_position - pixels.x() / pageWidth(), 0.0, qreal(std::max(0, count() - 1))));
    if (event.phase() == Qt::ScrollEnd) {
      endScroll();
    } else {
      _scrollEnd.start();
    }
    return true;
  }
  _notches += angle.x();
  if (std::abs(_notches) >= _style.wheelNotch) {
    const int step = _notches > 0 ? -1 : 1;
    _notches = 0;
    moveTo(_current + step, true, true);
  }
  return true;
}

void Carousel::endScroll() {
  if (!_scrolling) return;
  _scrolling = false;
  _scrollEnd.stop();
  const qreal moved = _position - _scrollFrom;
  int target = _scrollFrom;
  if (moved >= _style.scrollTurnFraction) {
    target = int(std::floor(_position)) + (_position - std::floor(_position) >= _style.scrollTurnFraction ? 1 : 0);
  } else if (moved <= -_style.scrollTurnFraction) {
    target = int(std::ceil(_position)) - (std::ceil(_position) - _position >= _style.scrollTurnFraction ? 1 : 0);
  }
  moveTo(target, true, true);
}

void Carousel::moveTo(int page, bool byUser, bool animate) {
  if (count() == 0) return;
  const int target = clampPage(page);
  const bool changed = target != _current;
  _current = target;
  stopAnimation();
  if (animate && std::abs(_position - target) > 1e-6) {
    _animation->setDuration(_style.animationMs);
    _animation->setStartValue(_position);
    _animation->setEndValue(qreal(target));
    _animation->start();
  } else {
    setPosition(target);
  }
  if (changed) Q_EMIT pageChanged(target, byUser);
}

void Carousel::setPosition(qreal position) {
  if (position == _position) return;
  _position = position;
  layoutPages();
}

void Carousel::stopAnimation() {
  if (_animation->state() == QAbstractAnimation::Running) _animation->stop();
}

void Carousel::layoutPages() {
  const qreal w = pageWidth();
  const int h = height();
  for (int i = 0; i < count(); ++i) {
    QWidget* p = page(i);
    if (!p) continue;
    const int x = int(std::lround((i - _position) * w));
    p->setGeometry(x, 0, int(std::lround(w)), h);
  }
}

void Carousel::resizeEvent(QResizeEvent*) { layoutPages(); }

qreal Carousel::pageWidth() const { return std::max(1, width()); }

int Carousel::clampPage(int page) const { return std::clamp(page, 0, std::max(0, count() - 1)); }

}  // namespace qorvi::ui
