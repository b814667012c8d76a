// The snapshot dashboard under pushes: a push re-formatting the 27 cells of a
// Shenzhen stock (formatting only, no text layout), and the dashboard's
// repaint with every cell shown. Targets: 30 µs per push, 1 ms per repaint.
// The baseline in the same run formats the six figures of a chart header.
#include "app/module/quotes/pages/kline_detail/kline_header.h"
#include "app/module/utils/quotes/dashboard/asset_dashboard.h"
#include "app/quote/cache/cache_manager.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::quotes::AssetDashboard;
using module::quotes::QuoteSnapshotFiedItem;

quote::QuoteModel& quoteOf(const QString& symbol) {
  quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(symbol);
  m->snapshot = std::make_shared<quote::SnapshotModel>(symbol);
  m->staticInfo = std::make_shared<quote::SecurityStaticInfo>(symbol);
  m->staticInfo->stockType = 1;
  m->staticInfo->lotSize = 100;
  auto& s = *m->snapshot;
  s.preClose = 10.5;
  s.open = 10.6;
  s.high = 10.9;
  s.low = 10.3;
  s.last = 10.7;
  s.volume = 123456789;
  s.amount = 1.32e9;
  s.turnoverRate = 1.23;
  s.totalMarketValue = 2.1e11;
  s.circulationMarketValue = 1.9e11;
  s.limitUp = 11.55;
  s.limitDown = 9.45;
  s.week52High = 14.2;
  s.week52Low = 8.1;
  s.totalShares = 19405918198;
  s.circulationShares = 19405600653;
  s.perTtm = 4.51;
  s.perLyr = 4.72;
  s.pbr = 0.52;
  s.dpsTtm = 0.719;
  s.dividendRateTtm = 6.71;
  s.amplitude = 5.71;
  s.volumeRate = 1.03;
  s.ask = 61234500;
  s.bid = 62222289;
  s.avgPrice = 10.69;
  s.bidAskRate = -12.5;
  return *m;
}

void BM_DashboardPush(benchmark::State& state) {
  quote::QuoteModel& m = quoteOf(QStringLiteral("000001.SZ"));
  AssetDashboard dashboard(m.symbol, quote::MarketType::sz, quote::AssetTargetType::stock);
  quote::Dispatcher push;
  push.cmd = quote::MessageRespCmd::snapshot;
  push.symbol = m.symbol;
  double price = 10.7;
  for (auto _ : state) {
    price += 0.01;
    m.snapshot->last = price;
    m.snapshot->high = price + 0.2;
    dashboard.state()->onPush(push);
    benchmark::DoNotOptimize(dashboard.state()->itemModels().data());
  }
  state.counters["cells"] = static_cast<double>(dashboard.state()->itemModels().size());
}
BENCHMARK(BM_DashboardPush)->Unit(benchmark::kMicrosecond);

void BM_HeaderFigures(benchmark::State& state) {
  quote::QuoteModel& m = quoteOf(QStringLiteral("000002.SZ"));
  std::vector<QuoteSnapshotFiedItem> items(6);
  const module::quotes::QuoteSnapshotField fields[] = {
      module::quotes::QuoteSnapshotField::high, module::quotes::QuoteSnapshotField::low,
      module::quotes::QuoteSnapshotField::open, module::quotes::QuoteSnapshotField::preClose,
      module::quotes::QuoteSnapshotField::volume, module::quotes::QuoteSnapshotField::amount};
  for (int i = 0; i < 6; ++i) items[static_cast<std::size_t>(i)].field = fields[i];
  for (auto _ : state) {
    for (auto& item : items) item.update(m);
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_HeaderFigures)->Unit(benchmark::kMicrosecond);

void BM_DashboardRepaint(benchmark::State& state) {
  quote::QuoteModel& m = quoteOf(QStringLiteral("000003.SZ"));
  AssetDashboard dashboard(m.symbol, quote::MarketType::sz, quote::AssetTargetType::stock);
  dashboard.resize(720, dashboard.sizeHint().height());
  QImage target(dashboard.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    target.fill(Qt::transparent);
    dashboard.render(&target);
  }
  state.counters["height"] = dashboard.height();
}
BENCHMARK(BM_DashboardRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
