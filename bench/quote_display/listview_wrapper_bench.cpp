// The paged list frame over 1,000 rows: making it and its first layout build
// the ten rows of the first box plus the rows that reach the view, and the
// few in the scroll host's 250-px cache band, never the whole list.
// "rows_built" counts the owner's row builds (at most rows_in_view +
// rows_in_cache_band when the box is shorter than the view).
#include "app/module/utils/news_info/listview_wrapper.h"

#include <QApplication>
#include <QLabel>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::module::quotes;
using namespace qorvi::module::news_info;

constexpr int kRows = 1000;
constexpr int kRowHeight = 60;
constexpr int kViewHeight = 800;

void BM_ListViewWrapperFirstLayoutOf1000Rows(benchmark::State& state) {
  std::vector<int> items(kRows);
  for (int i = 0; i < kRows; ++i) items[std::size_t(i)] = i;
  int built = 0;
  ui::SliverScrollView view;
  view.resize(400, kViewHeight);
  view.show();
  QApplication::processEvents();
  for (auto _ : state) {
    ListViewWrapperBase::Options o;
    o.status = PagingStatus::moreAvailable;
    o.fetch = [](bool, ListViewWrapperBase::ResultCallback) -> QCoro::Task<PagingStatus> {
      co_return PagingStatus::moreAvailable;
    };
    auto* wrapper = new ListViewWrapper<int>(
        items, std::move(o), [](const int& row, int) { return new QLabel(QString::number(row)); },
        [](const int&, int) { return qreal(kRowHeight); });
    view.addSection(wrapper);
    view.relayout();
    built = wrapper->rowBuildCount();
    state.PauseTiming();
    view.takeSection(wrapper);
    delete wrapper;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["rows_built"] = built;
  state.counters["rows_in_view"] = (view.viewport()->height() + kRowHeight - 1) / kRowHeight;
  state.counters["rows_in_cache_band"] = (ui::SliverScrollView::kCacheExtent + kRowHeight - 1) / kRowHeight;
}
BENCHMARK(BM_ListViewWrapperFirstLayoutOf1000Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
