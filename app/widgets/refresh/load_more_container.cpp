#include "app/widgets/refresh/load_more_container.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::ui {

LoadMoreContainer::LoadMoreContainer(QWidget* child, Qt::Orientation scrollDirection,
                                     std::function<void()> onLoadMore, clock::Clock& clock, QWidget* parent)
    : QWidget(parent),
      _child(child),
      _direction(scrollDirection),
      _onLoadMore(std::move(onLoadMore)),
      _throttle(kThrottle, clock) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
  rescan();
}

LoadMoreContainer::~LoadMoreContainer() { _closed = true; }

void LoadMoreContainer::rescan() {
  if (!_child) return;
  std::vector<QAbstractScrollArea*> areas;
  if (auto* own = qobject_cast<QAbstractScrollArea*>(_child.data())) areas.push_back(own);
  for (QAbstractScrollArea* area : _child->findChildren<QAbstractScrollArea*>()) areas.push_back(area);
  for (QAbstractScrollArea* area : areas) {
    QScrollBar* bar = _direction == Qt::Vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
    const bool known = std::any_of(_watched.begin(), _watched.end(), [bar](const auto& w) { return w == bar; });
    if (!bar || known) continue;
    _watched.emplace_back(bar);
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { onScrolled(bar, value); });
  }
}

void LoadMoreContainer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  rescan();
}

void LoadMoreContainer::onScrolled(QScrollBar* bar, int value) {
  if (_closed) return;
  const bool forward = value > _lastOffset;
  if (forward && bar->maximum() - value < kThreshold && _throttle.tryAcquire() && _onLoadMore) _onLoadMore();
  _lastOffset = value;
}

}  // namespace qorvi::ui
