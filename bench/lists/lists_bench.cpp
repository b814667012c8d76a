// Costs of the long lists: a jump to the last of 100,000 items of a positioned
// list (only the items in view and the cache are built), and one pointer move
// while a row of a 1,000-row reorderable list is dragged (only the rows in view
// are visited).
#include "app/widgets/positioned_list/scrollable_positioned_list.h"
#include "app/widgets/reorderable_list/qorv_sliver_reorderable_list.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

void BM_PositionedListJumpToLastOf100k(benchmark::State& state) {
  QWidget window;
  ui::ItemScrollController controller;
  auto positions = ui::ItemPositionsListener::create();
  auto* list = new ui::ScrollablePositionedList(
      100000,
      [](int) {
        auto* item = new QWidget;
        item->setFixedHeight(40);
        return item;
      },
      &controller, positions.get(), &window);
  list->setGeometry(0, 0, 300, 600);
  window.resize(300, 600);
  window.show();
  QApplication::processEvents();
  int target = 0;
  std::size_t built = 0;
  for (auto _ : state) {
    // Alternate between the ends so every jump lays out from scratch.
    target = target == 99999 ? 0 : 99999;
    controller.jumpTo(target);
    built = list->builtCount();
    state.PauseTiming();
    // The items left behind go on the loop's next turn; outside a running
    // loop that turn is this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["items_built"] = double(built);
}
BENCHMARK(BM_PositionedListJumpToLastOf100k)->Unit(benchmark::kMicrosecond);

void BM_ReorderablePointerMoveOver1000Rows(benchmark::State& state) {
  ui::QorvSliverReorderableList::Config config;
  config.itemCount = 1000;
  config.itemExtent = [](int i) { return 40.0 + (i % 3) * 8; };
  config.paintItem = [](QPainter& p, const QRectF& r, int) { p.fillRect(r.adjusted(0, 0, 0, -1), Qt::gray); };
  config.dragStartAt = [](int, QPointF, QSizeF) { return ui::DragStart::immediate; };
  config.onReorder = [](int, int) {};
  ui::QorvSliverReorderableList list(config);
  list.resize(300, 600);
  list.show();
  QApplication::processEvents();
  list.setOffset(20000);
  QWidget* vp = list.viewport();
  auto send = [vp](QEvent::Type type, QPointF local, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, local, vp->mapTo(vp->window(), local), vp->mapToGlobal(local), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(vp, &e);
  };
  send(QEvent::MouseButtonPress, {150, 200}, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, {150, 205}, Qt::NoButton, Qt::LeftButton);
  qreal y = 205;
  qreal step = 7;
  for (auto _ : state) {
    // Back and forth inside the view: the landing place keeps changing, no
    // auto-scroll.
    y += step;
    if (y > 400 || y < 150) step = -step;
    send(QEvent::MouseMove, {150, y}, Qt::NoButton, Qt::LeftButton);
  }
  state.counters["rows_visited"] = list.lastVisitCount();
  send(QEvent::MouseButtonRelease, {150, y}, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_ReorderablePointerMoveOver1000Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
