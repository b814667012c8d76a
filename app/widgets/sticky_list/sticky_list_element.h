// The layout state of a StickyListView, apart from the widget so the
// algorithm can be driven and checked directly.
//
// Items are measured lazily: an item never measured counts as the estimate
// (50), heights once measured are kept by item key for the element's life,
// and the total extent follows by differences. Only the window from one
// viewport above the visible area to one below it (S − E … S + 2E) has
// elements; elements leaving the window serve items entering it in the same
// pass, the one that last showed the same index first. When rows above the
// window measure other than estimated, the pass answers the scroll-offset
// correction that keeps the visible rows in place.
//
// Sticky items: the last sticky item above the first row that starts below
// the top edge is pinned at the top; the next sticky item pushes it up.
#pragma once

#include "app/widgets/sticky_list/sticky_list_item.h"

#include <QPointF>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qorvi::ui {

struct StickyListDelegate {
  // Makes the element of `index`. `recycled` is an element that left the
  // window in this pass (it last showed the same index when one such did):
  // the builder may refresh and return it, or return a new one.
  using ItemBuilder = std::function<StickyListItemPtr(int index, StickyListItemPtr recycled)>;

  ItemBuilder itemBuilder;
  int itemCount = 0;
  std::function<bool(int index)> isStickyItem;
  // Optional: warm whatever the item of `index` will need at `width` (a text
  // layout), called while the list is idle for the rows just outside its
  // window; answers whether there was anything to do.
  std::function<bool(int index, int width)> prefetch;
};

struct StickyListRenderData {
  int index = 0;
  StickyListItemPtr element;
  // The item's top edge from the start of the list.
  qreal offset = 0;
  // The estimate when made, the measured height after layout.
  qreal height = 0;

  [[nodiscard]] QString itemKey() const { return QString::number(index); }
  [[nodiscard]] qreal bottom() const { return offset + height; }
};

struct StickyListGeometry {
  qreal scrollExtent = 0;
  qreal paintExtent = 0;
  qreal cacheExtent = 0;
  bool hasVisualOverflow = false;
  // Add to the scroll offset and lay out again.
  std::optional<qreal> scrollOffsetCorrection;
  bool visible = false;
};

class StickyListElement {
public:
  static constexpr qreal kDefaultItemHeight = 50;

  // `onBuildError(index, message)`: an item builder threw (once per index until
  // the delegate is replaced).
  explicit StickyListElement(std::function<void(int index, const QString& message)> onBuildError = {});
  ~StickyListElement();
  StickyListElement(const StickyListElement&) = delete;
  StickyListElement& operator=(const StickyListElement&) = delete;

  // The list was built again: the next pass rebuilds the item set, reusing
  // elements by item key; measured heights stay.
  void setDelegate(StickyListDelegate delegate);
  [[nodiscard]] const StickyListDelegate& delegate() const { return _delegate; }
  void markNeedsFullLayout() { _needsFullLayout = true; }
  [[nodiscard]] bool needsFullLayout() const { return _needsFullLayout; }

  // One layout pass at scroll offset `scrollOffset` for a viewport `extent`
  // high and `width` wide.
  StickyListGeometry performLayout(qreal scrollOffset, qreal extent, int width);

  [[nodiscard]] const std::deque<std::unique_ptr<StickyListRenderData>>& renderItems() const { return _renderItems; }
  [[nodiscard]] const StickyListRenderData* stickyItem() const { return _sticky; }
  [[nodiscard]] const StickyListRenderData* nextStickyItem() const { return _nextSticky; }
  [[nodiscard]] qreal totalItemHeight() const { return _totalItemHeight; }
  [[nodiscard]] int estimatedChildCount() const { return _delegate.itemCount; }
  [[nodiscard]] bool queryIsStickyItemByIndex(int index) const;

  [[nodiscard]] static QString getKeyByItemIndex(int index) { return QString::number(index); }
  // The measured height of `index`, else the estimate.
  [[nodiscard]] qreal getItemHeight(int index) const;
  void setItemHeight(int index, qreal height) { _itemHeights[index] = height; }
  void calcTotalItemHeight();

  // The element of a laid-out item (the pinned one included); null otherwise.
  [[nodiscard]] StickyListItem* elementAt(int index) const;
  // Live elements (the window and a pinned item outside it).
  [[nodiscard]] int liveElementCount() const;
  // Elements made by the builder so far (reuse keeps this low).
  [[nodiscard]] int builtCount() const { return _built; }

  struct PaintEntry {
    const StickyListRenderData* item;
    // Top edge in the viewport.
    qreal y;
    bool pinned;
  };
  // What to paint for the last pass, in order (the pinned item last).
  [[nodiscard]] std::vector<PaintEntry> paintEntries() const;
  // The item under a point of the viewport: the pinned item first (at the
  // top edge), then the rows from last to first.
  [[nodiscard]] const StickyListRenderData* hitTest(QPointF pos) const;

private:
  std::unique_ptr<StickyListRenderData> createOrReuseElement(int index);
  StickyListItemPtr build(int index, StickyListItemPtr recycled);
  qreal layoutItem(StickyListRenderData& item) const;
  qreal updateElementPosition(bool shift, StickyListRenderData& item, qreal measured);
  void removeAllChildrenToCachedElements();
  void removeOutOfScopeElements(qreal scrollOffset, qreal extent);
  void constructPrevElements(qreal scrollOffset, qreal extent, qreal& correction);
  void constructNextElements(qreal scrollOffset, qreal extent);
  void determineStickyElement(qreal scrollOffset, qreal extent);
  void releaseSticky(std::unique_ptr<StickyListRenderData>& outside);

  StickyListDelegate _delegate;
  std::function<void(int, const QString&)> _onBuildError;
  std::unordered_set<int> _reportedErrors;

  std::deque<std::unique_ptr<StickyListRenderData>> _renderItems;
  std::vector<std::unique_ptr<StickyListRenderData>> _reusePool;
  std::unordered_map<int, qreal> _itemHeights;
  // Points into _renderItems, or at _stickyOutside.
  const StickyListRenderData* _sticky = nullptr;
  std::unique_ptr<StickyListRenderData> _stickyOutside;
  const StickyListRenderData* _nextSticky = nullptr;
  qreal _totalItemHeight = 0;
  bool _needsFullLayout = true;

  int _width = 0;
  qreal _scrollOffset = 0;
  qreal _extent = 0;
  int _built = 0;
};

}  // namespace qorvi::ui
