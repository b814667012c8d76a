#include "app/module/quotes/pages/asset_detail/loadable_host.h"

#include <QEvent>

namespace qorvi::module::quotes {

LoadableHost::LoadableHost(QWidget* child, Load load, QWidget* parent)
    : QWidget(parent), _child(child), _load(std::move(load)) {
  if (_child) {
    _child->setParent(this);
    _child->show();
  }
}

QCoro::Task<bool> LoadableHost::loadData() {
  // A copy: the host may go while the load runs.
  const Load load = _load;
  if (!load) co_return true;
  co_return co_await load();
}

QSize LoadableHost::sizeHint() const { return _child ? _child->sizeHint() : QSize(0, 0); }

bool LoadableHost::hasHeightForWidth() const { return _child && _child->hasHeightForWidth(); }

int LoadableHost::heightForWidth(int width) const { return _child ? _child->heightForWidth(width) : 0; }

void LoadableHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_child) _child->setGeometry(rect());
}

bool LoadableHost::event(QEvent* event) {
  // The child's size changed: the box around follows.
  if (event->type() == QEvent::LayoutRequest) updateGeometry();
  return QWidget::event(event);
}

}  // namespace qorvi::module::quotes
