#include "app/widgets/table/table_load_more.h"

#include "app/widgets/table/grid_view.h"

namespace qorvi::table {

TableLoadMoreContainer::TableLoadMoreContainer(GridView* view, std::function<void()> onLoadMore, qreal threshold,
                                               clock::Clock& clock)
    : QObject(view), _view(view), _onLoadMore(std::move(onLoadMore)), _threshold(threshold), _throttle(kThrottle, clock) {
  _lastOffset = view->verticalOffset();
  connect(view, &GridView::verticalScrolled, this, [this](int offset, int) { scrolled(offset); });
}

void TableLoadMoreContainer::scrolled(int offset) {
  const bool movingDown = offset > _lastOffset;
  const qreal remaining = _view->maxVerticalOffset() - offset;
  _lastOffset = offset;
  if (remaining < _threshold && movingDown && _throttle.tryAcquire() && _onLoadMore) _onLoadMore();
}

}  // namespace qorvi::table
