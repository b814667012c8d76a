// The all-Hong-Kong-stocks list grown to 2,000 rows by the next-page rule:
// merging one further page (2,000 + 37 rows, 10 of them repeats) into the
// rows shown, painting one frame of the 2,000-row table scrolled by a row,
// and the heap the table takes beyond the row maps it shows.
#include "app/module/quotes/pages/all_hk_stock/all_hk_stock.h"
#include "app/module/quotes/pages/widgets/list_answer.h"
#include "app/module/utils/filter/list_pagination_utils.h"
#include "app/widgets/big_table/big_table2.h"
#include "app/widgets/table/grid_view.h"
#include "support/table_bench_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QImage>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

using namespace qorvi;

Json stockRow(int i) {
  return Json{{"symbol", QStringLiteral("%1.hk").arg(i, 5, 10, QChar(u'0')).toStdString()},
              {"name", "华景科技控股"},
              {"last", 12.34 + i * 0.01},
              {"changeRate", 5.0 - i * 0.004},
              {"change", 0.12},
              {"volume", 1234567 + i},
              {"amount", 98765432.1},
              {"turnoverRate", 1.23},
              {"min5ChangeRate", 0.12},
              {"yearChangeRate", -12.3},
              {"perTtm", 15.6},
              {"amplitude", 3.4},
              {"totalMarketValue", 123456789012.0},
              {"volumeRate", 1.1},
              {"bidAskRate", -20.5}};
}

Json stockRows(int from, int count) {
  Json rows = Json::array();
  for (int i = from; i < from + count; ++i) rows.push_back(stockRow(i));
  return rows;
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

void BM_MergeOneMorePageInto2000(benchmark::State& state) {
  const Json shown = stockRows(0, 2000);
  const module::Pagination next = module::getNextPagination(1, 20, 2000);
  const int start = (next.pageNum - 1) * next.pageSize;
  const Json page = stockRows(start, next.pageSize);
  std::size_t merged = 0;
  for (auto _ : state) {
    Json out = module::quotes::mergeRows(shown, page, true, QStringLiteral("changeRate"));
    merged = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["page_size"] = next.pageSize;
  state.counters["rows_after"] = static_cast<double>(merged);
}
BENCHMARK(BM_MergeOneMorePageInto2000)->Unit(benchmark::kMillisecond);

// Counts the paints a widget receives.
class PaintCounter final : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// One row scrolled in a shown window, as the user's wheel does it: the step
// from the new offset to the frame painted (the view moves the pixels it
// keeps and paints the rows that came in).
void BM_AllHkTableScrollFrame(benchmark::State& state) {
  const Json rows = stockRows(0, 2000);
  big_table::BigTable2::Options o;
  o.data = module::quotes::rowsToVariantMaps(rows);
  // What the table adds beyond the row maps it is handed.
  const std::size_t before = heapInUse();
  o.columns = module::quotes::AllHkStockPageContent::columns();
  o.rowHeight = 50;
  big_table::BigTable2 table(std::move(o));
  table.resize(1200, 800);
  table.show();
  QEventLoop settle;
  QTimer::singleShot(200, &settle, &QEventLoop::quit);
  settle.exec();
  const std::size_t after = heapInUse();
  table::GridView* view = table.view();
  PaintCounter counter;
  view->viewport()->installEventFilter(&counter);
  std::vector<double> frames;
  int offset = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    offset = (offset + 50) % (1900 * 50);
    const int painted = counter.paints;
    timer.start();
    view->setVerticalOffset(offset);
    for (int i = 0; i < 50 && counter.paints == painted; ++i) {
      QCoreApplication::sendPostedEvents();
      if (counter.paints == painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    frames.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  view->viewport()->removeEventFilter(&counter);
  state.counters["p50_ms"] = bench::percentile(frames, 0.5);
  state.counters["p99_ms"] = bench::percentile(frames, 0.99);
  state.counters["bytes_per_row"] = static_cast<double>(after - before) / 2000.0;
}
BENCHMARK(BM_AllHkTableScrollFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
