#include "app/widgets/sticky_list/sticky_list_controller.h"

#include "app/widgets/sticky_list/sticky_list_view.h"

namespace qorvi::ui {

void StickySliverListController::setStickyIndex(std::optional<int> index) {
  if (_stickyIndex == index) return;
  _stickyIndex = index;
  Q_EMIT stickyIndexChanged(index);
}

// The sliver controller is a child: it goes with this one, before it.
StickyListController::StickyListController(QObject* parent)
    : QObject(parent), _sliver(new StickySliverListController(this)) {}

StickyListController::~StickyListController() {
  delete _sliver;
  _sliver = nullptr;
}

qreal StickyListController::offset() const { return _view ? _view->scrollOffset() : 0; }

qreal StickyListController::maxScrollExtent() const { return _view ? _view->maxScrollOffset() : 0; }

void StickyListController::jumpTo(qreal offset) {
  if (_view) _view->jumpTo(offset);
}

}  // namespace qorvi::ui
