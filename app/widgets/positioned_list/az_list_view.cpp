#include "app/widgets/positioned_list/az_list_view.h"

#include "frame/first_frame.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace qorvi::ui {

namespace {

QVBoxLayout* column(QWidget* host) {
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

}  // namespace

SuspensionView::SuspensionView(std::vector<std::shared_ptr<const ISuspensionBean>> data, int itemCount,
                               SuspensionItemBuilder itemBuilder, SuspensionItemBuilder susItemBuilder,
                               ItemScrollController* itemScrollController,
                               ItemPositionsNotifier* itemPositionsListener, QWidget* parent)
    : QWidget(parent),
      _data(std::move(data)),
      _itemBuilder(std::move(itemBuilder)),
      _susItemBuilder(std::move(susItemBuilder)) {
  // The list, and an empty layer above it.
  auto* stack = new QStackedLayout(this);
  stack->setStackingMode(QStackedLayout::StackAll);
  if (itemCount > 0) {
    _list = new ScrollablePositionedList(
        itemCount, [this](int index) { return buildItem(index); }, itemScrollController, itemPositionsListener);
    stack->addWidget(_list);
  } else {
    stack->addWidget(new QWidget);
  }
  auto* layer = new QWidget;
  layer->setAttribute(Qt::WA_TransparentForMouseEvents);
  stack->addWidget(layer);
}

QWidget* SuspensionView::buildItem(int index) const {
  const bool header = index >= 0 && std::size_t(index) < _data.size() && _data[std::size_t(index)] &&
                      _data[std::size_t(index)]->showSuspension();
  QWidget* row = _itemBuilder ? _itemBuilder(index) : new QWidget;
  if (!header) return row;
  auto* item = new QWidget;
  QVBoxLayout* layout = column(item);
  if (QWidget* sus = _susItemBuilder ? _susItemBuilder(index) : nullptr) layout->addWidget(sus);
  if (row) layout->addWidget(row);
  return item;
}

AzListView::AzListView(std::vector<std::shared_ptr<const ISuspensionBean>> data, int itemCount,
                       SuspensionItemBuilder itemBuilder, SuspensionItemBuilder susItemBuilder,
                       ItemScrollController* itemScrollController, int targetIndex, QWidget* parent)
    : QWidget(parent), _controller(itemScrollController), _positions(ItemPositionsListener::create()) {
  _view = new SuspensionView(std::move(data), itemCount, std::move(itemBuilder), std::move(susItemBuilder),
                             itemScrollController, _positions.get());
  column(this)->addWidget(_view);
  if (targetIndex != 0) {
    // After the first frame; a controller that is not attached by then just
    // logs and nothing moves.
    // The list's viewport is what paints (the widgets around it are covered).
    QWidget* painted = _view->list() ? _view->list()->viewport() : static_cast<QWidget*>(this);
    frame::afterFirstFrame(painted, [this, targetIndex] {
      if (_controller) _controller->jumpTo(targetIndex);
    });
  }
}

}  // namespace qorvi::ui
