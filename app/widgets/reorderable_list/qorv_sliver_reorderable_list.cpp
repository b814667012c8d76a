#include "app/widgets/reorderable_list/qorv_sliver_reorderable_list.h"

#include "app/widgets/overlay/overlay_entry.h"
#include "app/widgets/overlay/overlay_host.h"

#include "animation/curves.h"
#include "app_core/log/qorv_log.h"
#include "frame/frame_clock.h"
#include "frame/ticker.h"

#include <QEasingCurve>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace qorvi::ui {

namespace {

const QEasingCurve& easeInOut() {
  static const QEasingCurve curve = animation::cubic(0.42, 0.0, 0.58, 1.0);
  return curve;
}

// Draws the proxy in the overlay; never takes the pointer.
class ProxyWidget final : public QWidget {
public:
  explicit ProxyWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
  }
  std::function<void(QPainter&, const QRectF&)> paint;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (paint) paint(p, QRectF(rect()));
  }
};

}  // namespace

struct QorvSliverReorderableList::DragInfo {
  QPointF dragPosition;  // global; moves along the axis only
  QPointF lastPointer;   // global, as the pointer really is
  QPointF dragOffset;    // the pointer in the row's own coordinates at the start
  QSizeF itemSize;
  qreal itemExtent = 0;
  QPixmap picture;
  std::unique_ptr<animation::AnimationController> proxyAnimation;
  overlay::OverlayEntryPtr entry;
  QPointer<ProxyWidget> proxy;
};

QorvSliverReorderableList::QorvSliverReorderableList(Config config, clock::Clock& clock, QWidget* parent)
    : QAbstractScrollArea(parent), _config(std::move(config)), _clock(clock) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setMouseTracking(false);
  verticalScrollBar()->setSingleStep(20);
  measure();
}

QorvSliverReorderableList::~QorvSliverReorderableList() {
  if (_drag && _drag->entry) _drag->entry->remove();
}

void QorvSliverReorderableList::measure() {
  _ends.resize(std::size_t(std::max(0, _config.itemCount)));
  qreal y = 0;
  for (int i = 0; i < _config.itemCount; ++i) {
    y += std::max<qreal>(0, _config.itemExtent ? _config.itemExtent(i) : 0);
    _ends[std::size_t(i)] = y;
  }
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, std::max(0, int(std::ceil(contentExtent())) - viewport()->height()));
  bar->setPageStep(viewport()->height());
}

void QorvSliverReorderableList::setItemCount(int itemCount) {
  itemCount = std::max(0, itemCount);
  if (itemCount == _config.itemCount) return;
  _config.itemCount = itemCount;
  dragReset();  // no onReorder
  measure();
  viewport()->update();
}

qreal QorvSliverReorderableList::contentExtent() const { return _ends.empty() ? 0 : _ends.back(); }

int QorvSliverReorderableList::offset() const { return verticalScrollBar()->value(); }
int QorvSliverReorderableList::maxOffset() const { return verticalScrollBar()->maximum(); }
void QorvSliverReorderableList::setOffset(int offset) { verticalScrollBar()->setValue(offset); }

qreal QorvSliverReorderableList::itemExtentOf(int index) const {
  const qreal start = index == 0 ? 0 : _ends[std::size_t(index - 1)];
  return _ends[std::size_t(index)] - start;
}

qreal QorvSliverReorderableList::naturalStart(int index) const {
  qreal start = index == 0 ? 0 : _ends[std::size_t(index - 1)];
  // The dragged row collapses: the rows after it move up by its extent (an
  // empty row at the end keeps the length).
  if (_drag && _dragIndex && index > *_dragIndex) start -= _drag->itemExtent;
  return start;
}

qreal QorvSliverReorderableList::toViewport(qreal contentStart, qreal extent) const {
  if (_config.reverse) return viewport()->height() - contentStart - extent + offset();
  return contentStart - offset();
}

qreal QorvSliverReorderableList::currentOffsetOf(int index) const {
  const auto target = [this](int i) -> qreal {
    if (!_drag || !_dragIndex || i == *_dragIndex || i < _insertIndex) return 0;
    return _config.reverse ? -_drag->itemExtent : _drag->itemExtent;
  };
  const auto it = _gaps.find(index);
  if (it == _gaps.end() || it->second.startMs < 0) return target(index);
  const Gap& gap = it->second;
  const qreal t = std::clamp(qreal(_clock.monotonicMs() - gap.startMs) / kGapDuration.count(), 0.0, 1.0);
  return gap.start + (gap.target - gap.start) * easeInOut().valueForProgress(t);
}

QRectF QorvSliverReorderableList::itemRect(int index) const {
  if (index < 0 || index >= _config.itemCount) return {};
  const bool collapsed = _drag && _dragIndex && index == *_dragIndex;
  const qreal extent = collapsed ? 0 : itemExtentOf(index);
  const qreal y = toViewport(naturalStart(index), extent) + currentOffsetOf(index);
  return QRectF(0, y, viewport()->width(), extent);
}

std::pair<int, int> QorvSliverReorderableList::visibleRange() const {
  if (_ends.empty()) return {0, -1};
  const qreal from = offset();
  const qreal to = from + viewport()->height();
  const int first = int(std::upper_bound(_ends.begin(), _ends.end(), from) - _ends.begin());
  int last = int(std::lower_bound(_ends.begin(), _ends.end(), to) - _ends.begin());
  last = std::min(last, _config.itemCount - 1);
  // The rows sliding in from beyond each edge take part too.
  return {std::max(0, first - 1), std::min(_config.itemCount - 1, last + 1)};
}

bool QorvSliverReorderableList::isRegistered(int index) const {
  const auto [first, last] = visibleRange();
  return index >= first && index <= last;
}

ReorderableHit QorvSliverReorderableList::hitTest(QPointF point) const {
  const auto [first, last] = visibleRange();
  for (int i = first; i <= last; ++i) {
    const QRectF rect = itemRect(i);
    if (!rect.contains(point)) continue;
    const QPointF local = point - rect.topLeft();
    const DragStart part = _config.dragStartAt ? _config.dragStartAt(i, local, rect.size()) : DragStart::delayed;
    return {i, part};
  }
  return {};
}

bool QorvSliverReorderableList::startItemDragReorder(int index, QPointF globalPos, DragStart kind) {
  if (_drag) dragReset();
  if (kind == DragStart::none) return false;
  if (!isRegistered(index)) {
    app_core::QORVLog::warning(QStringLiteral("Attempting to start a drag on a non-visible item: %1").arg(index));
    return false;
  }
  _dragIndex = index;
  _armedPress = globalPos;
  _armedKind = kind;
  if (kind == DragStart::delayed) {
    _armTimer = _clock.singleShot(kDelay, [this] {
      if (!_armedPress) return;
      const QPointF at = *_armedPress;
      _armedPress.reset();
      dragStart(at);
    });
  }
  return true;
}

void QorvSliverReorderableList::dragStart(QPointF globalPos) {
  if (_drag || !_dragIndex) return;
  const int index = *_dragIndex;
  if (_config.onReorderStart) _config.onReorderStart();
  const QRectF rect = itemRect(index);
  auto drag = std::make_unique<DragInfo>();
  drag->dragPosition = globalPos;
  drag->lastPointer = globalPos;
  drag->dragOffset = viewport()->mapFromGlobal(globalPos) - rect.topLeft();
  drag->itemSize = rect.size();
  drag->itemExtent = rect.height();
  // The row, painted once.
  const qreal dpr = devicePixelRatioF();
  drag->picture = QPixmap((rect.size() * dpr).toSize());
  drag->picture.setDevicePixelRatio(dpr);
  drag->picture.fill(Qt::transparent);
  if (_config.paintItem) {
    QPainter p(&drag->picture);
    _config.paintItem(p, QRectF(QPointF(0, 0), rect.size()), index);
  }
  drag->proxyAnimation =
      std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), kProxyDuration);
  connect(drag->proxyAnimation.get(), &animation::AnimationController::valueChanged, this, [this] { updateProxy(); });
  _insertIndex = index;
  _gaps.clear();  // the gap opens without animation
  if (overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this)) {
    QPointer<QorvSliverReorderableList> self = this;
    drag->entry = overlay::OverlayEntry::create(
        [self](overlay::OverlayEntry&, QWidget* parent) -> QWidget* {
          auto* proxy = new ProxyWidget(parent);
          if (self && self->_drag) self->_drag->proxy = proxy;
          return proxy;
        },
        false);
    _drag = std::move(drag);
    host->insert(_drag->entry, overlay::OverlayLayer::popover);
  } else {
    _drag = std::move(drag);
  }
  _drag->proxyAnimation->forward();
  updateProxy();
  viewport()->update();
}

QRectF QorvSliverReorderableList::proxyRectGlobal() const {
  const QPointF start = _drag->dragPosition - _drag->dragOffset;
  QPointF at = start;
  if (_finalDropPosition) {
    const qreal v = animation::easeOut().valueForProgress(_drag->proxyAnimation->value());
    at = *_finalDropPosition + (start - *_finalDropPosition) * v;
  }
  return QRectF(at, _drag->itemSize);
}

void QorvSliverReorderableList::updateProxy() {
  if (!_drag || !_drag->proxy) return;
  ProxyWidget* proxy = _drag->proxy;
  const QRectF global = proxyRectGlobal();
  const QPoint topLeft = proxy->parentWidget()->mapFromGlobal(global.topLeft().toPoint());
  proxy->setGeometry(QRect(topLeft, global.size().toSize()));
  const int index = _dragIndex.value_or(-1);
  const double value = _drag->proxyAnimation->value();
  const QPixmap picture = _drag->picture;
  auto decorator = _config.proxyDecorator;
  proxy->paint = [picture, index, value, decorator](QPainter& p, const QRectF& rect) {
    if (decorator) decorator(p, rect, picture, index, value);
    else p.drawPixmap(rect.topLeft(), picture);
  };
  proxy->show();
  proxy->update();
}

void QorvSliverReorderableList::dragUpdate(QPointF globalPos) {
  if (!_drag) return;
  const QPointF delta = globalPos - _drag->lastPointer;
  _drag->lastPointer = globalPos;
  _drag->dragPosition += QPointF(0, delta.y());  // along the axis only
  // The landing place found by the previous move, reported once.
  if (_insertIndex != _lastReportedInsertIndex) {
    if (_config.onReorderMove && _dragIndex) _config.onReorderMove(*_dragIndex, _insertIndex);
    _lastReportedInsertIndex = _insertIndex;
  }
  updateProxy();
  dragUpdateItems();
  autoScrollIfNecessary();
}

void QorvSliverReorderableList::updateItemGap(int index, int gapIndex, bool animate) {
  const qreal gapExtent = _config.reverse ? -_drag->itemExtent : _drag->itemExtent;
  const qreal oldTarget = index < _insertIndex ? 0 : gapExtent;
  const qreal newTarget = index < gapIndex ? 0 : gapExtent;
  if (oldTarget == newTarget) return;
  if (!animate) {
    _gaps.erase(index);
    return;
  }
  const qreal current = currentOffsetOf(index);
  _gaps[index] = Gap{current, newTarget, _clock.monotonicMs()};
}

void QorvSliverReorderableList::dragUpdateItems() {
  if (!_drag || !_dragIndex) return;
  const qreal gap = _drag->itemExtent;
  const qreal proxyStart = viewport()->mapFromGlobal(_drag->dragPosition).y() - _drag->dragOffset.y();
  const qreal proxyEnd = proxyStart + gap;
  int newIndex = _insertIndex;
  const auto [first, last] = visibleRange();
  _visited = 0;
  for (int index = first; index <= last; ++index) {
    if (index == *_dragIndex) continue;
    ++_visited;
    // The row's place with its target offset (not the animated one).
    const qreal extent = itemExtentOf(index);
    const qreal target = index < _insertIndex ? 0 : (_config.reverse ? -gap : gap);
    const qreal itemStart = toViewport(naturalStart(index), extent) + target;
    const qreal itemEnd = itemStart + extent;
    const qreal itemMiddle = itemStart + extent / 2;
    if (!_config.reverse) {
      if (itemStart <= proxyStart && proxyStart <= itemMiddle) {
        newIndex = index;
        break;
      }
      if (itemMiddle <= proxyEnd && proxyEnd <= itemEnd) {
        newIndex = index + 1;
        break;
      }
      if (itemEnd < proxyStart && newIndex < index + 1) newIndex = index + 1;
      else if (proxyEnd < itemStart && newIndex > index) newIndex = index;
    } else {
      if (itemMiddle <= proxyEnd && proxyEnd <= itemEnd) {
        newIndex = index;
        break;
      }
      if (itemStart <= proxyStart && proxyStart <= itemMiddle) {
        newIndex = index + 1;
        break;
      }
      if (itemStart > proxyEnd && newIndex < index + 1) newIndex = index + 1;
      else if (proxyStart > itemEnd && newIndex > index) newIndex = index;
    }
  }
  if (newIndex == _insertIndex) return;
  for (int index = first; index <= last; ++index) {
    if (index != *_dragIndex) updateItemGap(index, newIndex, true);
  }
  // Rows out of view take their new place at once.
  std::erase_if(_gaps, [first, last](const auto& g) { return g.first < first || g.first > last; });
  _insertIndex = newIndex;
  tickGaps();
}

void QorvSliverReorderableList::tickGaps() {
  viewport()->update();
  const qint64 now = _clock.monotonicMs();
  std::erase_if(_gaps, [now](const auto& g) { return g.second.startMs >= 0 && now - g.second.startMs >= kGapDuration.count(); });
  if (_gaps.empty()) {
    _gapTimer.stop();
    return;
  }
  if (!_gapTimer.active()) {
    _gapTimer = _clock.repeating(frame::FrameClock::of(this).interval(), [this] { tickGaps(); });
  }
}

void QorvSliverReorderableList::autoScrollIfNecessary() {
  if (_autoScrolling || !_drag) return;
  const qreal gap = _drag->itemExtent;
  const qreal proxyStart = viewport()->mapFromGlobal(_drag->dragPosition).y() - _drag->dragOffset.y();
  const qreal proxyEnd = proxyStart + gap;
  const qreal scrollStart = 0;
  const qreal scrollEnd = viewport()->height();
  const qreal pixels = offset();
  const qreal min = verticalScrollBar()->minimum();
  const qreal max = verticalScrollBar()->maximum();
  constexpr qreal kMinStep = 20;
  std::optional<qreal> next;
  if (!_config.reverse) {
    if (proxyStart < scrollStart && pixels > min) {
      next = std::max(min, pixels - std::max(scrollStart - proxyStart, kMinStep) / 10);
    } else if (proxyEnd > scrollEnd && pixels < max) {
      next = std::min(max, pixels + std::max(proxyEnd - scrollEnd, kMinStep) / 10);
    }
  } else {
    if (proxyEnd > scrollEnd && pixels > min) {
      next = std::max(min, pixels - std::max(proxyEnd - scrollEnd, kMinStep) / 10);
    } else if (proxyStart < scrollStart && pixels < max) {
      next = std::min(max, pixels + std::max(scrollStart - proxyStart, kMinStep) / 10);
    }
  }
  if (!next || std::abs(*next - pixels) < 1.0) return;
  _autoScrolling = true;
  const int target = int(std::lround(*next));
  // A 14 ms linear step; the view keeps scrolling while the proxy hangs over.
  _autoScrollTimer = _clock.singleShot(kAutoScrollStep, [this, target] {
    setOffset(target);
    _autoScrolling = false;
    if (_drag) {
      dragUpdateItems();
      autoScrollIfNecessary();
    }
  });
}

void QorvSliverReorderableList::dragEnd() {
  if (!_drag || !_dragIndex) return;
  const qreal gap = _drag->itemExtent;
  const int count = _config.itemCount;
  const QRectF proxyNow = proxyRectGlobal();
  std::optional<QPointF> drop;
  auto originOf = [this](int index) -> std::optional<QPointF> {
    if (index < 0 || index >= _config.itemCount || !isRegistered(index)) return std::nullopt;
    const qreal extent = index == *_dragIndex ? 0 : itemExtentOf(index);
    return viewport()->mapToGlobal(QPointF(0, toViewport(naturalStart(index), extent)));
  };
  if (_insertIndex < count - 1) {
    drop = originOf(_config.reverse ? _insertIndex + 1 : _insertIndex);
  } else {
    const auto [first, last] = visibleRange();
    const int registered = last - first + 1;
    const int itemIndex = registered > 1 ? _insertIndex - 1 : _insertIndex;
    if (auto origin = originOf(itemIndex)) drop = *origin + QPointF(0, _config.reverse ? -gap : gap);
  }
  // No row to land on: stay where the proxy is.
  _finalDropPosition = drop.value_or(proxyNow.topLeft());
  QPointer<QorvSliverReorderableList> self = this;
  _drag->proxyAnimation->reverse([self] {
    if (self) self->dropCompleted();
  });
  if (!_drag) return;  // nothing left to run back: dropped already
  updateProxy();
}

void QorvSliverReorderableList::dropCompleted() {
  if (!_drag) return;
  const int from = _dragIndex.value_or(-1);
  const int to = _insertIndex;
  if (from >= 0 && from != to && _config.onReorder) _config.onReorder(from, to);
  dragReset();
}

void QorvSliverReorderableList::dragReset() {
  _armTimer.stop();
  _armedPress.reset();
  _armedKind = DragStart::none;
  if (!_drag) {
    _dragIndex.reset();
    return;
  }
  _dragIndex.reset();
  if (_drag->entry) _drag->entry->remove();
  _drag.reset();
  _gaps.clear();
  _gapTimer.stop();
  _autoScrollTimer.stop();
  _autoScrolling = false;
  _finalDropPosition.reset();
  viewport()->update();
}

std::shared_ptr<overlay::OverlayEntry> QorvSliverReorderableList::proxyEntry() const {
  return _drag ? _drag->entry : nullptr;
}

void QorvSliverReorderableList::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  if (!_config.paintItem) return;
  const auto [first, last] = visibleRange();
  for (int i = first; i <= last; ++i) {
    if (_drag && _dragIndex && i == *_dragIndex) continue;
    const QRectF rect = itemRect(i);
    if (rect.bottom() < 0 || rect.top() > viewport()->height()) continue;
    p.save();
    _config.paintItem(p, rect, i);
    p.restore();
  }
}

void QorvSliverReorderableList::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  const ReorderableHit hit = hitTest(event->position());
  if (hit.row >= 0 && hit.part != DragStart::none) {
    startItemDragReorder(hit.row, event->globalPosition(), hit.part);
    event->accept();
    return;
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void QorvSliverReorderableList::mouseMoveEvent(QMouseEvent* event) {
  const QPointF global = event->globalPosition();
  if (_drag) {
    if (!_finalDropPosition) dragUpdate(global);
    return;
  }
  if (_armedPress) {
    const qreal moved = QLineF(*_armedPress, global).length();
    if (_armedKind == DragStart::immediate && moved > 1.0) {
      const QPointF at = *_armedPress;
      _armedPress.reset();
      dragStart(at);
      dragUpdate(global);
    } else if (_armedKind == DragStart::delayed && moved > kTouchSlop) {
      dragReset();  // moved away before the press was long enough
    }
    return;
  }
  QAbstractScrollArea::mouseMoveEvent(event);
}

void QorvSliverReorderableList::mouseReleaseEvent(QMouseEvent* event) {
  if (_drag && !_finalDropPosition) {
    dragEnd();
    return;
  }
  if (_armedPress) dragReset();
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void QorvSliverReorderableList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  measure();
}

void QorvSliverReorderableList::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace qorvi::ui
