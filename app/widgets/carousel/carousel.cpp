#include "app/widgets/carousel/carousel.h"

#include "frame/frame_clock.h"
#include "frame/ticker.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace qorvi::ui {

// The page bars, above the pages and transparent to the pointer.
class CarouselIndicator final : public QWidget {
public:
  explicit CarouselIndicator(Carousel* carousel) : QWidget(carousel), _carousel(carousel) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const std::vector<QRectF> bars = _carousel->indicatorBars();
    const qreal radius = _carousel->_style.indicatorHeight / 2;
    for (std::size_t i = 0; i < bars.size(); ++i) {
      const bool current = int(i) == _carousel->currentPage();
      p.setBrush(current ? _carousel->_style.indicatorCurrentColor : _carousel->_style.indicatorColor);
      p.drawRoundedRect(bars[i], radius, radius);
    }
  }

private:
  Carousel* _carousel;
};

namespace {

int wrapIndex(int index, int count) { return ((index % count) + count) % count; }

}  // namespace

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
  connect(_animation, &QVariantAnimation::finished, this, &Carousel::settled);
  _indicator = new CarouselIndicator(this);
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
  _indicator->raise();
  followIndicator(false);
  armAutoPlay();
}

void Carousel::setOptions(Options options) {
  _options = options;
  if (!wraps()) _position = clampPage(int(std::lround(_position)));
  layoutPages();
  followIndicator(false);
  armAutoPlay();
}

std::vector<QRectF> Carousel::indicatorBars() const {
  if (_indicator->isHidden() || _barWidths.empty()) return {};
  qreal total = _style.indicatorGap * qreal(_barWidths.size() - 1);
  for (qreal w : _barWidths) total += w;
  qreal x = (width() - total) / 2;
  const qreal y = height() - _style.indicatorBottom - _style.indicatorHeight;
  std::vector<QRectF> bars;
  bars.reserve(_barWidths.size());
  for (qreal w : _barWidths) {
    bars.emplace_back(x, y, w, _style.indicatorHeight);
    x += w + _style.indicatorGap;
  }
  return bars;
}

frame::FrameClock* Carousel::frames() {
  if (!isVisible()) return _frameClock;
  frame::FrameClock* clock = &frame::FrameClock::of(this);
  if (clock != _frameClock) {
    // Shown in another window: its clock paces the motion from now on.
    _frameClock = clock;
    _turn.reset();
    _barTicker.reset();
  }
  return clock;
}

void Carousel::armAutoPlay() {
  _autoPlayWait.stop();
  if (!_options.autoPlay || count() < 2 || !isVisible() || _tracking) return;
  frame::FrameClock* clock = frames();
  if (!clock) return;
  _autoPlayWait = clock->clock().singleShot(std::chrono::milliseconds(_style.autoPlayIntervalMs), [this] {
    autoTurn();
  });
}

void Carousel::autoTurn() {
  if (_tracking || count() < 2) return;
  frame::FrameClock* clock = frames();
  if (!clock) return;
  if (isMoving()) {
    armAutoPlay();
    return;
  }
  int next = _current + 1;
  if (!wraps() && next >= count()) next = 0;
  _turnFrom = _position;
  _turnTo = wraps() ? qreal(_current + 1) : qreal(next);
  _current = wrapIndex(next, count());
  if (!_turn) {
    _turn = std::make_unique<frame::Ticker>(*clock, [this](std::chrono::milliseconds elapsed) { turnTick(elapsed); });
  }
  _turn->start();
  Q_EMIT pageChanged(_current, false);
  followIndicator(true);
}

void Carousel::turnTick(std::chrono::milliseconds elapsed) {
  const qreal t = std::min<qreal>(1, qreal(elapsed.count()) / std::max(1, _style.autoPlayTransitionMs));
  setPosition(_turnFrom + (_turnTo - _turnFrom) * QEasingCurve(_style.curve).valueForProgress(t));
  if (t >= 1) {
    _turn->stop();
    settled();
  }
}

void Carousel::settled() {
  if (wraps() && (_position < 0 || _position >= count())) {
    _position = std::fmod(std::fmod(_position, qreal(count())) + count(), qreal(count()));
    layoutPages();
  }
  armAutoPlay();
}

void Carousel::followIndicator(bool animate) {
  if (!_options.indicator || count() < 2) {
    _barTicker.reset();
    _barWidths.clear();
    _indicator->hide();
    return;
  }
  std::vector<qreal> target(std::size_t(count()), _style.indicatorWidth);
  target[std::size_t(_current)] = _style.indicatorCurrentWidth;
  _indicator->setGeometry(rect());
  _indicator->show();
  _indicator->raise();
  frame::FrameClock* clock = animate ? frames() : nullptr;
  if (!clock || _barWidths.size() != target.size()) {
    if (_barTicker) _barTicker->stop();
    _barWidths = _barFrom = _barTo = std::move(target);
    _indicator->update();
    return;
  }
  _barFrom = _barWidths;
  _barTo = std::move(target);
  if (!_barTicker) {
    _barTicker =
        std::make_unique<frame::Ticker>(*clock, [this](std::chrono::milliseconds elapsed) { indicatorTick(elapsed); });
  }
  _barTicker->start();
}

void Carousel::indicatorTick(std::chrono::milliseconds elapsed) {
  const qreal t = std::min<qreal>(1, qreal(elapsed.count()) / std::max(1, _style.indicatorAnimationMs));
  for (std::size_t i = 0; i < _barWidths.size() && i < _barTo.size() && i < _barFrom.size(); ++i) {
    _barWidths[i] = _barFrom[i] + (_barTo[i] - _barFrom[i]) * t;
  }
  _indicator->update();
  if (t >= 1) _barTicker->stop();
}

void Carousel::showEvent(QShowEvent*) {
  frames();
  followIndicator(false);
  armAutoPlay();
}

void Carousel::hideEvent(QHideEvent*) {
  _autoPlayWait.stop();
  if (_turn && _turn->isActive()) {
    // Hidden mid-turn: rest on the page it was turning to.
    _turn->stop();
    setPosition(_turnTo);
    settled();
  }
}

QWidget* Carousel::page(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return _pages[std::size_t(index)];
}

bool Carousel::isMoving() const {
  return _dragging || _scrolling || _animation->state() == QAbstractAnimation::Running || (_turn && _turn->isActive());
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
      remember(event);
      return pointerPressed(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
      remember(event);
      return pointerMoved(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
      remember(event);
      return pointerReleased(*static_cast<QMouseEvent*>(event));
    case QEvent::Wheel:
      remember(event);
      return wheeled(*static_cast<QWheelEvent*>(event));
    default:
      return QWidget::eventFilter(watched, event);
  }
}

namespace {

QPointF globalOf(const QInputEvent* event) {
  if (event->type() == QEvent::Wheel) return static_cast<const QWheelEvent*>(event)->globalPosition();
  return static_cast<const QMouseEvent*>(event)->globalPosition();
}

}  // namespace

void Carousel::remember(QEvent* event) {
  const auto* input = static_cast<const QInputEvent*>(event);
  _filtered = {event, int(event->type()), input->timestamp(), globalOf(input)};
}

bool Carousel::seenByFilter(const QInputEvent* event) {
  // Events live on the sender's stack: the address alone may be a later event's.
  const bool seen = event == _filtered.event && int(event->type()) == _filtered.type &&
                    event->timestamp() == _filtered.timestamp && globalOf(event) == _filtered.global;
  _filtered = {};
  return seen;
}

void Carousel::mousePressEvent(QMouseEvent* event) {
  if (seenByFilter(event) || !pointerPressed(*event)) event->ignore();
}

void Carousel::mouseMoveEvent(QMouseEvent* event) {
  if (seenByFilter(event) || !pointerMoved(*event)) event->ignore();
}

void Carousel::mouseReleaseEvent(QMouseEvent* event) {
  if (seenByFilter(event) || !pointerReleased(*event)) event->ignore();
}

void Carousel::wheelEvent(QWheelEvent* event) {
  if (seenByFilter(event) || !wheeled(*event)) event->ignore();
}

bool Carousel::pointerPressed(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton || count() == 0) return false;
  // A press on a moving row stops it where it is and is no tap.
  const bool wasMoving = _animation->state() == QAbstractAnimation::Running || (_turn && _turn->isActive());
  stopAnimation();
  _tracking = true;
  _autoPlayWait.stop();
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
  const qreal position = _pressPosition - delta.x() / w;
  setPosition(wraps() ? position : std::clamp(position, 0.0, qreal(std::max(0, count() - 1))));
  return true;
}

bool Carousel::pointerReleased(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton || !_tracking) return false;
  _tracking = false;
  if (!_dragging) {
    armAutoPlay();
    return false;
  }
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
    const qreal position = _position - pixels.x() / pageWidth();
    setPosition(wraps() ? position : std::clamp(position, 0.0, qreal(std::max(0, count() - 1))));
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
  // With wrap-around the row may move past either end; it rests in range.
  const int target = wraps() ? page : clampPage(page);
  const int index = wraps() ? wrapIndex(target, count()) : target;
  const bool changed = index != _current;
  _current = index;
  stopAnimation();
  if (animate && std::abs(_position - target) > 1e-6) {
    _animation->setDuration(_style.animationMs);
    _animation->setStartValue(_position);
    _animation->setEndValue(qreal(target));
    _animation->start();
  } else {
    setPosition(target);
    settled();
  }
  if (changed) {
    Q_EMIT pageChanged(index, byUser);
    followIndicator(animate);
  }
}

void Carousel::setPosition(qreal position) {
  if (position == _position) return;
  _position = position;
  layoutPages();
}

void Carousel::stopAnimation() {
  if (_animation->state() == QAbstractAnimation::Running) _animation->stop();
  if (_turn) _turn->stop();
}

void Carousel::layoutPages() {
  const qreal w = pageWidth();
  const int h = height();
  for (int i = 0; i < count(); ++i) {
    QWidget* p = page(i);
    if (!p) continue;
    const qreal offset = wraps() ? wrapOffset(i - _position) : i - _position;
    const int x = int(std::lround(offset * w));
    p->setGeometry(x, 0, int(std::lround(w)), h);
  }
}

qreal Carousel::wrapOffset(qreal offset) const {
  // The page's distance from the view taken the short way round the ring.
  const qreal n = count();
  return offset - n * std::floor((offset + n / 2) / n);
}

void Carousel::resizeEvent(QResizeEvent*) {
  layoutPages();
  _indicator->setGeometry(rect());
}

qreal Carousel::pageWidth() const { return std::max(1, width()); }

int Carousel::clampPage(int page) const { return std::clamp(page, 0, std::max(0, count() - 1)); }

}  // namespace qorvi::ui
