// The column factory's cells (quote getters and formatting, target ≤ 1 µs a
// cell) and the xlsx export of 10,000 rows × 15 columns (target < 1 s from the
// chosen path to the renamed file, the UI thread never held above 16 ms).
#include "app/module/utils/tables/table/table_base_view_model_extension.h"
#include "app/module/utils/tables/table/table_export.h"
#include "app/quote/models/snapshot_model.h"
#include "async/blocking_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::module::tables;
namespace X = TableBaseViewModelExtension;

quote::QuoteModel quoteOf(int i) {
  quote::QuoteModel q(QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("腾讯控股"));
  auto s = std::make_shared<quote::SnapshotModel>();
  s->last = 300 + i * 0.01;
  s->change = 1.5;
  s->changeRate = 0.5;
  s->volume = 12345678;
  s->amount = 987654321.0;
  s->turnoverRate = 0.42;
  s->yearChangeRate = 12.3;
  q.snapshot = s;
  return q;
}

// One cell of each common quote builder in turn.
void BM_ColumnFactoryCell(benchmark::State& state) {
  std::vector<quote::QuoteModel> quotes;
  for (int i = 0; i < 64; ++i) quotes.push_back(quoteOf(i));
  int i = 0;
  for (auto _ : state) {
    const quote::QuoteModel& q = quotes[static_cast<std::size_t>(i & 63)];
    TableItemData d;
    switch (i % 6) {
      case 0:
        d = X::columnPrice(nullptr, q);
        break;
      case 1:
        d = X::columnChangeRate(nullptr, q);
        break;
      case 2:
        d = X::columnChange(nullptr, q);
        break;
      case 3:
        d = X::columnVolume(nullptr, q);
        break;
      case 4:
        d = X::columnAmount(nullptr, q);
        break;
      default:
        d = X::columnTurnoverRate(q);
        break;
    }
    benchmark::DoNotOptimize(d);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ColumnFactoryCell);

ExportSheet bigSheet() {
  ExportSheet sheet;
  sheet.sheetName = QStringLiteral("Positions_20240105");
  for (int c = 0; c < 15; ++c) sheet.columns.push_back({QStringLiteral("列%1").arg(c), DTItemAlign::right, 14});
  sheet.rows.resize(10000);
  for (int r = 0; r < 10000; ++r) {
    auto& row = sheet.rows[static_cast<std::size_t>(r)];
    row.push_back({QStringLiteral("%1.HK").arg(r, 5, 10, QLatin1Char('0')), std::nullopt});
    row.push_back({QStringLiteral("名称%1").arg(r), std::nullopt});
    for (int c = 2; c < 15; ++c) {
      row.push_back({QString::number(r * 1.25 + c, 'f', 2), c % 3 == 0 ? std::optional(QColor(0xF5, 0x43, 0x45)) : std::nullopt});
    }
  }
  return sheet;
}

// From the chosen path to the renamed file, the UI thread turning meanwhile;
// "max_ui_gap_ms" is the longest the loop was held.
void BM_Export10000x15(benchmark::State& state) {
  QTemporaryDir dir;
  const ExportSheet sheet = bigSheet();
  double maxGap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ExportSheet copy = sheet;
    state.ResumeTiming();
    QElapsedTimer beat;
    beat.start();
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      maxGap = std::max(maxGap, static_cast<double>(beat.nsecsElapsed()) / 1e6);
      beat.restart();
    });
    tick.start();
    const std::optional<QString> error =
        async::blockingWait(writeSheetInBackground(std::move(copy), dir.filePath(QStringLiteral("out.xlsx"))));
    if (error) state.SkipWithError(error->toStdString().c_str());
  }
  state.counters["max_ui_gap_ms"] = maxGap;
}
BENCHMARK(BM_Export10000x15)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same loop with nothing to write, for 300 ms: the machine's own jitter,
// the baseline of max_ui_gap_ms above.
void BM_IdleLoopGap(benchmark::State& state) {
  double maxGap = 0;
  for (auto _ : state) {
    QElapsedTimer beat;
    beat.start();
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      maxGap = std::max(maxGap, static_cast<double>(beat.nsecsElapsed()) / 1e6);
      beat.restart();
    });
    tick.start();
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
  }
  state.counters["max_ui_gap_ms"] = maxGap;
}
BENCHMARK(BM_IdleLoopGap)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
