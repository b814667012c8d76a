#include "app/widgets/positioned_list/scrollable_positioned_list.h"

#include "app/widgets/stack/keep_alive_container.h"

#include "app_core/log/qorv_log.h"
#include "frame/frame_phase.h"
#include "navigator/route.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace qorvi::ui {

namespace {

// Far beyond this many viewports from the last anchor, the first item is
// estimated instead of walked to (a scroll bar dragged across a long list).
constexpr qreal kWalkLimitViewports = 4;

}  // namespace

void ItemScrollController::jumpTo(int index) {
  if (!_list) {
    app_core::QORVLog::warning(QStringLiteral("ItemScrollController.jumpTo(%1) while not attached to a list").arg(index));
    return;
  }
  _list->jumpToIndex(index);
}

ScrollablePositionedList::ScrollablePositionedList(int itemCount, ItemBuilder itemBuilder,
                                                   ItemScrollController* itemScrollController,
                                                   ItemPositionsNotifier* itemPositionsListener, QWidget* parent)
    : QAbstractScrollArea(parent),
      _count(std::max(0, itemCount)),
      _builder(std::move(itemBuilder)),
      _listener(itemPositionsListener) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(20);
  setItemScrollController(itemScrollController);
}

ScrollablePositionedList::~ScrollablePositionedList() {
  if (_controller && _controller->_list == this) _controller->_list.clear();
}

void ScrollablePositionedList::setItemScrollController(ItemScrollController* controller) {
  if (_controller == controller) return;
  if (_controller && _controller->_list == this) _controller->_list.clear();
  _controller = controller;
  if (!controller) return;
  if (controller->_list && controller->_list != this) controller->_list->_controller.clear();
  controller->_list = this;
}

void ScrollablePositionedList::setItemCount(int itemCount) {
  itemCount = std::max(0, itemCount);
  if (itemCount == _count) return;
  _count = itemCount;
  if (_count == 0) {
    _target = 0;
  } else if (_target > _count - 1) {
    _target = _count - 1;
  }
  for (auto it = _built.begin(); it != _built.end();) {
    if (it->first >= _count) {
      if (it->second.widget) it->second.widget->deleteLater();
      it = _built.erase(it);
    } else {
      ++it;
    }
  }
  if (_anchorIndex >= _count) {
    // The items the view stood on are gone: stand on the target again.
    _anchorIndex = _target;
    _anchorY = 0;
    const QSignalBlocker block(verticalScrollBar());
    verticalScrollBar()->setValue(0);
  }
  layoutItems();
}

int ScrollablePositionedList::offset() const { return verticalScrollBar()->value(); }
int ScrollablePositionedList::minOffset() const { return verticalScrollBar()->minimum(); }
int ScrollablePositionedList::maxOffset() const { return verticalScrollBar()->maximum(); }

void ScrollablePositionedList::scrollTo(int offset) { verticalScrollBar()->setValue(offset); }

QWidget* ScrollablePositionedList::builtItem(int index) const {
  const auto it = _built.find(index);
  return it == _built.end() ? nullptr : it->second.widget.data();
}

void ScrollablePositionedList::jumpToIndex(int index) {
  if (_count == 0) return;
  index = std::clamp(index, 0, _count - 1);
  _target = index;
  _alignment = 0.5;
  _anchorIndex = index;
  _anchorY = 0;
  {
    const QSignalBlocker block(verticalScrollBar());
    verticalScrollBar()->setValue(0);
  }
  layoutItems();
}

qreal ScrollablePositionedList::extentOf(int index, int width) {
  Item& item = _built[index];
  if (!item.widget) {
    QWidget* widget = _builder ? _builder(index) : nullptr;
    ++_buildCalls;
    if (!widget) widget = new QWidget;
    widget->setParent(viewport());
    item.widget = widget;
    int extent = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    // A widget without a hint of its own (a plain box with a fixed height).
    extent = std::min(std::max(extent, widget->minimumHeight()), widget->maximumHeight());
    item.extent = std::max(0, extent);
    _measuredSum += item.extent;
    ++_measuredCount;
  }
  return item.extent;
}

qreal ScrollablePositionedList::averageExtent() const {
  return _measuredCount > 0 ? _measuredSum / _measuredCount : 0;
}

void ScrollablePositionedList::layoutItems() {
  if (_inLayout) return;
  _inLayout = true;
  for (int attempt = 0; attempt < kMaxLayoutAttempts; ++attempt) {
    if (layoutOnce()) break;
  }
  _inLayout = false;
  schedulePositionUpdate();
}

// One pass; false when the scroll range moved the offset and a new pass is due.
bool ScrollablePositionedList::layoutOnce() {
  QScrollBar* bar = verticalScrollBar();
  const qreal height = viewport()->height();
  const int width = viewport()->width();
  _laid.clear();
  if (_count == 0 || height <= 0) {
    dropOutside(0, -1);
    const QSignalBlocker block(bar);
    bar->setRange(0, 0);
    return true;
  }
  const qreal cache = std::max<qreal>(2 * height, 0);
  const qreal viewTop = bar->value() - _alignment * height;
  const qreal cacheTop = viewTop - cache;
  const qreal cacheBottom = viewTop + height + cache;

  if (_anchorIndex < 0 || _anchorIndex >= _count) {
    _anchorIndex = _target;
    _anchorY = 0;
  }
  int i = _anchorIndex;
  qreal y = _anchorY;
  const qreal average = averageExtent();
  if (average > 0 && std::abs(cacheTop - y) > kWalkLimitViewports * height) {
    const int step = int((cacheTop - y) / average);
    const int next = std::clamp(i + step, 0, _count - 1);
    y += (next - i) * average;
    i = next;
  }
  while (i > 0 && y > cacheTop) {
    --i;
    y -= extentOf(i, width);
  }
  while (i < _count - 1 && y + extentOf(i, width) <= cacheTop) {
    y += extentOf(i, width);
    ++i;
  }
  const int first = i;
  const qreal firstY = y;
  while (i < _count && y < cacheBottom) {
    const qreal extent = extentOf(i, width);
    _laid.push_back({i, y, extent});
    ++i;
    y += extent;
  }
  const int last = i - 1;
  const qreal endY = y;
  dropOutside(first, last);
  for (const Laid& laid : _laid) {
    QWidget* widget = _built[laid.index].widget;
    const int top = int(std::floor(laid.y - viewTop));
    widget->setGeometry(0, top, width, int(std::floor(laid.y - viewTop + laid.extent)) - top);
    widget->show();
  }
  _anchorIndex = first;
  _anchorY = firstY;

  const qreal estimate = averageExtent();
  const qreal minContent = first == 0 ? firstY : firstY - first * estimate;
  const qreal maxContent = last == _count - 1 ? endY : endY + (_count - 1 - last) * estimate;
  const qreal top = minContent + _alignment * height;
  const qreal bottom = maxContent - (1 - _alignment) * height;
  const qreal maximum = std::max(std::min<qreal>(0, top), bottom);
  const qreal minimum = std::min(top, maximum);
  const int before = bar->value();
  {
    const QSignalBlocker block(bar);
    bar->setPageStep(int(height));
    bar->setRange(int(std::floor(minimum)), int(std::ceil(maximum)));
  }
  return bar->value() == before;
}

void ScrollablePositionedList::dropOutside(int first, int last) {
  for (auto it = _built.begin(); it != _built.end();) {
    const int index = it->first;
    QWidget* widget = it->second.widget;
    if (index >= first && index <= last) {
      ++it;
      continue;
    }
    if (widget && KeepAliveContainer::wantsKeepAlive(widget)) {
      widget->hide();
      ++it;
      continue;
    }
    if (widget) {
      widget->hide();
      widget->deleteLater();
    }
    it = _built.erase(it);
  }
}

void ScrollablePositionedList::schedulePositionUpdate() {
  if (_updateScheduled) return;
  _updateScheduled = true;
  QPointer<ScrollablePositionedList> self = this;
  frame::addPostFrameCallback([self] {
    if (self) self->reportPositions();
  });
}

void ScrollablePositionedList::reportPositions() {
  _updateScheduled = false;
  const qreal height = viewport()->height();
  // Nothing is reported before any item was laid out (an empty list never).
  if (height <= 0 || (!_everLaid && _laid.empty())) return;
  _everLaid = true;
  const qreal viewTop = verticalScrollBar()->value() - _alignment * height;
  std::vector<ItemPosition> all;
  all.reserve(_laid.size());
  for (const Laid& laid : _laid) {
    const qreal leading = laid.y - viewTop;
    if (!std::isfinite(leading)) continue;
    all.push_back({laid.index, std::round(leading) / height, std::round(leading + laid.extent) / height});
  }
  updatePositions(all);
}

void ScrollablePositionedList::updatePositions(const std::vector<ItemPosition>& all) {
  std::vector<ItemPosition> visible;
  for (const ItemPosition& p : all) {
    if (p.itemLeadingEdge < 1 && p.itemTrailingEdge > 0) visible.push_back(p);
  }
  if (!visible.empty()) {
    const ItemPosition* firstSeen = &visible.front();
    for (const ItemPosition& p : visible) {
      if (p.itemLeadingEdge <= firstSeen->itemLeadingEdge) firstSeen = &p;  // a tie: the later one
    }
    if (navigator::Route* route = navigator::Route::of(this)) {
      route->pageState().write(storageKey(), QVariantList{firstSeen->index, firstSeen->itemLeadingEdge});
    }
  }
  if (_listener) _listener->setItemPositions(std::move(visible));
}

void ScrollablePositionedList::restore() {
  if (_restored) return;
  _restored = true;
  navigator::Route* route = navigator::Route::of(this);
  if (!route) return;
  const QVariantList saved = route->pageState().read(storageKey()).toList();
  if (saved.size() != 2) return;
  _target = saved[0].toInt();
  _alignment = saved[1].toDouble();
  if (_count > 0 && _target > _count - 1) _target = _count - 1;
  _anchorIndex = _target;
  _anchorY = 0;
}

QString ScrollablePositionedList::storageKey() const {
  if (!_storageKey.isEmpty()) return _storageKey;
  // The list's place in its page: the child index at every level.
  QString key = QStringLiteral("ScrollablePositionedList");
  const navigator::Route* route = navigator::Route::of(this);
  const QWidget* page = route ? route->widget() : nullptr;
  for (const QWidget* w = this; w && w != page; w = w->parentWidget()) {
    const QWidget* parent = w->parentWidget();
    const int place = parent ? int(parent->children().indexOf(const_cast<QWidget*>(w))) : 0;
    key += QLatin1Char('/') + QString::number(place);
  }
  return key;
}

void ScrollablePositionedList::scrollContentsBy(int, int) { layoutItems(); }

void ScrollablePositionedList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  layoutItems();
}

void ScrollablePositionedList::showEvent(QShowEvent* event) {
  restore();
  QAbstractScrollArea::showEvent(event);
  layoutItems();
}

}  // namespace qorvi::ui
