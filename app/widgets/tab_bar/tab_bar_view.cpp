#include "app/widgets/tab_bar/tab_bar_view.h"

#include "app/widgets/stack/tab_controller.h"

#include <QWheelEvent>

namespace qorvi::ui {

namespace {

// One notch of a sideways wheel; a swipe moves one page per this much.
constexpr int kSwipeStep = 120;

}  // namespace

TabBarView::TabBarView(TabController* controller, PageBuilder builder, QWidget* parent)
    : QWidget(parent), _controller(controller), _builder(std::move(builder)) {
  _pages.resize(std::size_t(controller ? controller->length() : 0));
  if (_controller) {
    connect(_controller, &TabController::changed, this, [this] { showIndex(_controller->index()); });
    showIndex(_controller->index());
  }
}

QWidget* TabBarView::page(int index) const {
  if (index < 0 || index >= int(_pages.size())) return nullptr;
  return _pages[std::size_t(index)];
}

int TabBarView::builtCount() const {
  int n = 0;
  for (const auto& p : _pages) n += p ? 1 : 0;
  return n;
}

void TabBarView::showIndex(int index) {
  if (index < 0 || index >= int(_pages.size()) || index == _shown) return;
  auto& slot = _pages[std::size_t(index)];
  if (!slot && _builder) {
    slot = _builder(index, this);
    if (slot) slot->setParent(this);
  }
  if (QWidget* old = page(_shown)) old->hide();
  _shown = index;
  if (slot) {
    slot->setGeometry(rect());
    slot->show();
  }
}

QSize TabBarView::sizeHint() const {
  if (QWidget* p = currentPage()) return p->sizeHint();
  return QWidget::sizeHint();
}

void TabBarView::resizeEvent(QResizeEvent*) {
  if (QWidget* p = currentPage()) p->setGeometry(rect());
}

void TabBarView::wheelEvent(QWheelEvent* event) {
  const int dx = event->angleDelta().x();
  if (!_swipe || !_controller || dx == 0) {
    event->ignore();
    return;
  }
  _swipeAccumulated += dx;
  if (std::abs(_swipeAccumulated) >= kSwipeStep) {
    const int step = _swipeAccumulated > 0 ? -1 : 1;
    _swipeAccumulated = 0;
    const int next = _controller->index() + step;
    if (next >= 0 && next < _controller->length()) _controller->animateTo(next);
  }
  event->accept();
}

}  // namespace qorvi::ui
