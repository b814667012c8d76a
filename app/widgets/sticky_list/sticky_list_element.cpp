#include "app/widgets/sticky_list/sticky_list_element.h"

#include "error_guard/error_guard.h"

#include <QDebug>
#include <algorithm>
#include <cmath>
#include <exception>

namespace qorvi::ui {

namespace {

// Measured offsets drift by rounding; anything below this is no correction.
constexpr qreal kEpsilon = 1e-6;

}  // namespace

StickyListElement::StickyListElement(std::function<void(int, const QString&)> onBuildError)
    : _onBuildError(std::move(onBuildError)) {}

StickyListElement::~StickyListElement() = default;

void StickyListElement::setDelegate(StickyListDelegate delegate) {
  _delegate = std::move(delegate);
  _reportedErrors.clear();
  _needsFullLayout = true;
}

bool StickyListElement::queryIsStickyItemByIndex(int index) const {
  return _delegate.isStickyItem && _delegate.isStickyItem(index);
}

qreal StickyListElement::getItemHeight(int index) const {
  const auto it = _itemHeights.find(index);
  return it == _itemHeights.end() ? kDefaultItemHeight : it->second;
}

void StickyListElement::calcTotalItemHeight() {
  int count = 0;
  qreal sum = 0;
  for (const auto& [index, height] : _itemHeights) {
    if (index < 0 || index >= _delegate.itemCount) continue;
    ++count;
    sum += height;
  }
  _totalItemHeight = sum + qreal(_delegate.itemCount - count) * kDefaultItemHeight;
}

StickyListItem* StickyListElement::elementAt(int index) const {
  for (const auto& item : _renderItems) {
    if (item->index == index) return item->element.get();
  }
  if (_sticky != nullptr && _sticky->index == index) return _sticky->element.get();
  return nullptr;
}

int StickyListElement::liveElementCount() const {
  return int(_renderItems.size()) + (_stickyOutside ? 1 : 0);
}

StickyListItemPtr StickyListElement::build(int index, StickyListItemPtr recycled) {
  if (index < 0 || index >= _delegate.itemCount || !_delegate.itemBuilder) return nullptr;
  try {
    StickyListItemPtr built = _delegate.itemBuilder(index, std::move(recycled));
    ++_built;
    return built;
  } catch (const std::exception& e) {
    const QString message = QString::fromUtf8(e.what());
    if (_reportedErrors.insert(index).second) {
      qWarning().noquote() << "sticky list: building item" << index << "failed:" << message;
      ErrorGuard::instance().reportCurrent();
      if (_onBuildError) _onBuildError(index, message);
    }
    return std::make_unique<StickyListErrorItem>(message);
  } catch (...) {
    if (_reportedErrors.insert(index).second) {
      qWarning().noquote() << "sticky list: building item" << index << "failed";
      ErrorGuard::instance().reportCurrent();
      if (_onBuildError) _onBuildError(index, QString());
    }
    return std::make_unique<StickyListErrorItem>(QString());
  }
}

std::unique_ptr<StickyListRenderData> StickyListElement::createOrReuseElement(int index) {
  StickyListItemPtr recycled;
  if (!_reusePool.empty()) {
    auto it = std::find_if(_reusePool.begin(), _reusePool.end(), [index](const auto& d) { return d->index == index; });
    if (it == _reusePool.end()) it = _reusePool.begin();
    recycled = std::move((*it)->element);
    _reusePool.erase(it);
  }
  auto data = std::make_unique<StickyListRenderData>();
  data->index = index;
  data->element = build(index, std::move(recycled));
  data->offset = 0;
  data->height = getItemHeight(index);
  return data;
}

qreal StickyListElement::layoutItem(StickyListRenderData& item) const {
  // A builder that made nothing leaves an empty row.
  return item.element ? std::max<qreal>(0, item.element->layoutFor(_width)) : 0;
}

qreal StickyListElement::updateElementPosition(bool shift, StickyListRenderData& item, qreal measured) {
  const qreal delta = measured - item.height;
  _totalItemHeight += delta;
  item.height = measured;
  setItemHeight(item.index, measured);
  if (shift && delta != 0) {
    for (std::size_t i = 1; i < _renderItems.size(); ++i) _renderItems[i]->offset += delta;
  }
  return delta;
}

void StickyListElement::removeAllChildrenToCachedElements() {
  for (auto& item : _renderItems) {
    if (item.get() == _sticky) _sticky = nullptr;
    _reusePool.push_back(std::move(item));
  }
  _renderItems.clear();
  if (_stickyOutside) _reusePool.push_back(std::move(_stickyOutside));
  _sticky = nullptr;
  _nextSticky = nullptr;
}

void StickyListElement::removeOutOfScopeElements(qreal scrollOffset, qreal extent) {
  const qreal top = std::max<qreal>(scrollOffset - extent, 0);
  const qreal end = scrollOffset + 2 * extent;
  const auto drop = [this](std::unique_ptr<StickyListRenderData> item) {
    if (item.get() == _sticky) _sticky = nullptr;
    if (item.get() == _nextSticky) _nextSticky = nullptr;
    _reusePool.push_back(std::move(item));
  };
  while (!_renderItems.empty() && _renderItems.front()->bottom() < top) {
    auto item = std::move(_renderItems.front());
    _renderItems.pop_front();
    drop(std::move(item));
  }
  while (!_renderItems.empty() && _renderItems.back()->offset > end) {
    auto item = std::move(_renderItems.back());
    _renderItems.pop_back();
    drop(std::move(item));
  }
  // Items dropped from an over-long count (the data shrank) go too.
  while (!_renderItems.empty() && _renderItems.back()->index >= _delegate.itemCount) {
    auto item = std::move(_renderItems.back());
    _renderItems.pop_back();
    drop(std::move(item));
  }
}

void StickyListElement::constructPrevElements(qreal scrollOffset, qreal extent, qreal& correction) {
  const qreal top = std::max<qreal>(scrollOffset - extent, 0);
  while (!_renderItems.empty()) {
    const StickyListRenderData& first = *_renderItems.front();
    if (first.offset <= top || first.index <= 0) break;
    const int index = first.index - 1;
    auto data = createOrReuseElement(index);
    data->offset = first.offset - data->height;
    StickyListRenderData& added = *data;
    _renderItems.push_front(std::move(data));
    correction += updateElementPosition(true, added, layoutItem(added));
  }
  // Heights kept from another width can leave the first row off the start:
  // move the rows onto it and let the correction carry the difference.
  if (!_renderItems.empty() && _renderItems.front()->index == 0) {
    const qreal gap = _renderItems.front()->offset;
    if (std::abs(gap) > kEpsilon) {
      for (auto& item : _renderItems) item->offset -= gap;
      correction -= gap;
    }
  }
}

void StickyListElement::constructNextElements(qreal scrollOffset, qreal extent) {
  const qreal top = std::max<qreal>(scrollOffset - extent, 0);
  const qreal end = scrollOffset + 2 * extent;
  const int count = _delegate.itemCount;
  if (_renderItems.empty()) {
    qreal start = 0;
    for (int index = 0; index < count; ++index) {
      const qreal height = getItemHeight(index);
      if (start <= top && top <= start + height) {
        auto data = createOrReuseElement(index);
        data->offset = start;
        StickyListRenderData& added = *data;
        _renderItems.push_back(std::move(data));
        updateElementPosition(false, added, layoutItem(added));
        break;
      }
      start += height;
    }
    if (_renderItems.empty()) return;
  }
  while (true) {
    const StickyListRenderData& last = *_renderItems.back();
    if (last.bottom() > end || last.index >= count - 1) break;
    auto data = createOrReuseElement(last.index + 1);
    data->offset = last.bottom();
    StickyListRenderData& added = *data;
    _renderItems.push_back(std::move(data));
    updateElementPosition(false, added, layoutItem(added));
  }
}

void StickyListElement::releaseSticky(std::unique_ptr<StickyListRenderData>& outside) {
  // An item of the window stays there; one made only to be pinned goes.
  outside.reset();
}

void StickyListElement::determineStickyElement(qreal scrollOffset, qreal extent) {
  _nextSticky = nullptr;
  // The list starts at the top of its viewport, so only a list taller than the
  // viewport pins anything; otherwise the pinned item stays as it was until
  // the next full layout.
  if (_totalItemHeight > extent) {
    const StickyListRenderData* below = nullptr;
    for (const auto& item : _renderItems) {
      if (below == nullptr && item->offset > scrollOffset) below = item.get();
      if (below != nullptr && queryIsStickyItemByIndex(item->index)) {
        _nextSticky = item.get();
        break;
      }
    }
    std::optional<int> stickyIndex;
    if (below != nullptr) {
      for (int index = below->index - 1; index >= 0; --index) {
        if (queryIsStickyItemByIndex(index)) {
          stickyIndex = index;
          break;
        }
      }
    }
    std::unique_ptr<StickyListRenderData> oldOutside = std::move(_stickyOutside);
    if (!stickyIndex) {
      _sticky = nullptr;
    } else {
      const StickyListRenderData* inWindow = nullptr;
      for (const auto& item : _renderItems) {
        if (item->index == *stickyIndex) {
          inWindow = item.get();
          break;
        }
      }
      if (inWindow != nullptr) {
        _sticky = inWindow;
      } else if (oldOutside && oldOutside->index == *stickyIndex) {
        // Still the same row outside the window: keep its element rather than
        // building and measuring it again on every scroll.
        _stickyOutside = std::move(oldOutside);
        _sticky = _stickyOutside.get();
      } else {
        auto data = createOrReuseElement(*stickyIndex);
        data->offset = 0;
        updateElementPosition(false, *data, layoutItem(*data));
        _stickyOutside = std::move(data);
        _sticky = _stickyOutside.get();
      }
    }
    releaseSticky(oldOutside);
  }
}

StickyListGeometry StickyListElement::performLayout(qreal scrollOffset, qreal extent, int width) {
  scrollOffset = std::max<qreal>(scrollOffset, 0);
  _width = width;
  _scrollOffset = scrollOffset;
  _extent = extent;
  if (_needsFullLayout) {
    _needsFullLayout = false;
    calcTotalItemHeight();
    removeAllChildrenToCachedElements();
  }
  removeOutOfScopeElements(scrollOffset, extent);

  // Measure what stayed, in order, from the first row's place.
  if (!_renderItems.empty()) {
    qreal running = _renderItems.front()->offset;
    for (auto& item : _renderItems) {
      item->offset = running;
      updateElementPosition(false, *item, layoutItem(*item));
      running += item->height;
    }
  }

  qreal correction = 0;
  constructPrevElements(scrollOffset, extent, correction);
  constructNextElements(scrollOffset, extent);
  determineStickyElement(scrollOffset, extent);
  // Elements nobody took back in this pass go.
  _reusePool.clear();

  StickyListGeometry geometry;
  geometry.scrollExtent = _totalItemHeight;
  const qreal first = _renderItems.empty() ? 0 : _renderItems.front()->offset;
  const qreal last = _renderItems.empty() ? 0 : _renderItems.back()->bottom();
  const auto within = [](qreal from, qreal to, qreal lo, qreal hi) {
    return std::max<qreal>(0, std::min(to, hi) - std::max(from, lo));
  };
  geometry.paintExtent = within(first, last, scrollOffset, scrollOffset + extent);
  geometry.cacheExtent = within(first, last, std::max<qreal>(scrollOffset - extent, 0), scrollOffset + 2 * extent);
  geometry.hasVisualOverflow = last > scrollOffset + extent || scrollOffset > 0;
  if (std::abs(correction) > kEpsilon) geometry.scrollOffsetCorrection = correction;
  geometry.visible = geometry.paintExtent > 0;
  return geometry;
}

std::vector<StickyListElement::PaintEntry> StickyListElement::paintEntries() const {
  std::vector<PaintEntry> entries;
  if (_renderItems.empty()) return entries;
  const bool shortContent = _renderItems.back()->bottom() < _extent;
  std::optional<qreal> nextStickyAt;
  for (const auto& item : _renderItems) {
    if (item.get() == _sticky) continue;
    const qreal y = item->offset - _scrollOffset;
    const bool visible = y < _extent && y + item->height > 0;
    if (!visible && !shortContent) continue;
    entries.push_back({item.get(), y, false});
    if (item.get() == _nextSticky) nextStickyAt = y;
  }
  if (_sticky != nullptr) {
    qreal y = 0;
    // The next sticky row pushes the pinned one up until their edges touch.
    if (nextStickyAt && *nextStickyAt <= _sticky->height) y = *nextStickyAt - _sticky->height;
    entries.push_back({_sticky, y, true});
  }
  return entries;
}

const StickyListRenderData* StickyListElement::hitTest(QPointF pos) const {
  const auto hits = [&pos](const StickyListRenderData& item, qreal y) {
    if (pos.y() < y || pos.y() >= y + item.height) return false;
    return !item.element || item.element->hitTest(QPointF(pos.x(), pos.y() - y));
  };
  if (_sticky != nullptr && hits(*_sticky, 0)) return _sticky;
  for (auto it = _renderItems.rbegin(); it != _renderItems.rend(); ++it) {
    if (it->get() == _sticky) continue;
    if (hits(**it, (*it)->offset - _scrollOffset)) return it->get();
  }
  return nullptr;
}

}  // namespace qorvi::ui
