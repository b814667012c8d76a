// The K-line card's price header and quote block.
//
// kline_card/header_block_repaints: a header and a 600-px quote block of one
// security shown (offscreen) while the simulator's feed, on a thread of its
// own, sends 2,000 snapshots a second of that security over the market
// socket. Reported: pushes per second, and repaints and cell formattings per
// second of each (target: at most 60, one per frame however many pushes came).
// kline_card/quote_block_update_data: one updateData of a Hong Kong stock's
// block (its 23 cells formatted again), target at most 0.2 ms.
//
// QORVI_KLINE_CARD_SECONDS (default 5) and QORVI_KLINE_CARD_RATE (default
// 2000) shorten or change the run.
#include "app/module/custom/card/kline/asset_quote_info.h"
#include "app/module/custom/card/kline/kline_card_data.h"
#include "app/module/custom/card/kline/kline_cc_view_model.h"
#include "app/module/custom/card/kline/stock_cc_view_header_widget.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "simulator/feed_generator.h"
#include "support/bench_loop.h"
#include "support/live_quotes.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qorvi;
using namespace qorvi::quote;
using bench::envInt;
using bench::waitFor;

class PaintCount final : public QObject {
public:
  explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (recording && event->type() == QEvent::Paint) ++paints;
    return false;
  }
  bool recording = false;
  int paints = 0;
};

ccview::CCCardConfig cardOf(const QString& symbol) {
  ccview::CCCardConfig config;
  config.id = QStringLiteral("kline_1");
  config.type = QStringLiteral("kline");
  config.width = 600;
  config.height = 420;
  config.data = std::make_unique<module::custom::KlineCardData>(symbol, QStringLiteral("--"));
  return config;
}

void headerAndBlockUnderPushes(benchmark::State& state) {
  const int seconds = envInt("QORVI_KLINE_CARD_SECONDS", 5);
  const int rate = envInt("QORVI_KLINE_CARD_RATE", 2000);
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (const QString error = bench::startLiveQuotes(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  QuoteService::syncQuoteRightConf(QuoteRightConfig(QStringList(), {{MarketType::hk, QuoteLevel::realtime}}));
  const QString symbol = QStringLiteral("00700.hk");
  auto viewModel = std::make_unique<module::custom::KLineCCViewModel>(cardOf(symbol));
  auto page = std::make_unique<QWidget>();
  auto* header = new module::custom::StockCCViewHeaderWidget(symbol, AssetTargetType::stock, *viewModel);
  auto* block = new module::custom::AssetQuoteInfo(symbol, MarketType::hk, AssetTargetType::stock);
  auto* column = new QVBoxLayout(page.get());
  column->addWidget(header);
  column->addWidget(block);
  column->addStretch(1);
  page->resize(600, 200);
  page->show();
  PaintCount headerPaints(header);
  PaintCount blockPaints(block);
  bench::SnapshotPushCounter counter(QStringList{symbol});
  ObserverToken token = QuoteService::addObserver(counter);
  if (!waitFor([&] { return header->subscription()->isRegistered() && block->subscription()->isRegistered(); }, 30000)) {
    state.SkipWithError("the header or the block did not subscribe");
    return;
  }
  waitFor([] { return false; }, 1500);  // the subscribe answers' pushes and the quote fetches

  sim::FeedGenerator::Options options;
  options.rate = rate;
  options.symbols = QStringList{symbol};
  options.mix = {{sim::FeedKind::snapshot, 1, sim::Market::hk}};
  options.limit = static_cast<qint64>(rate) * seconds;
  for (auto _ : state) {
    headerPaints.paints = blockPaints.paints = 0;
    headerPaints.recording = blockPaints.recording = true;
    const int formatted = block->itemRebuilds();
    counter.pushes = 0;
    counter.recording = true;
    QElapsedTimer wall;
    wall.start();
    simulator.startGenerator(options);
    waitFor([&] { return simulator.generated() >= options.limit; }, (seconds + 30) * 1000);
    waitFor([] { return false; }, 300);
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    simulator.stopGenerator();
    counter.recording = false;
    headerPaints.recording = blockPaints.recording = false;
    const auto perSecond = [elapsed](double n) { return elapsed > 0 ? n / elapsed : 0; };
    state.counters["pushes_per_s"] = perSecond(counter.pushes);
    state.counters["header_repaints_per_s"] = perSecond(headerPaints.paints);
    state.counters["block_repaints_per_s"] = perSecond(blockPaints.paints);
    state.counters["block_formats_per_s"] = perSecond(block->itemRebuilds() - formatted);
    if (perSecond(headerPaints.paints) > 60 || perSecond(blockPaints.paints) > 60) state.SetLabel("over the target");
  }
  token.dispose();
  page.reset();
  viewModel->dispose();
  viewModel.reset();
  QuoteService::shared().resetForTesting();
}
BENCHMARK(headerAndBlockUnderPushes)
    ->Name("kline_card/header_block_repaints")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void quoteBlockUpdateData(benchmark::State& state) {
  const QString symbol = QStringLiteral("00700.hk");
  QuoteModelPtr m = CacheManager::shared().getQuoteModel(symbol);
  m->name = QStringLiteral("腾讯控股");
  m->snapshot->last = 320.4;
  m->snapshot->open = 318.0;
  m->snapshot->high = 322.8;
  m->snapshot->low = 317.6;
  m->snapshot->preClose = 318.2;
  m->snapshot->change = 2.2;
  m->snapshot->changeRate = 0.69;
  m->snapshot->volume = 18'200'000;
  m->snapshot->amount = 5.8e9;
  m->snapshot->turnoverRate = 0.19;
  m->snapshot->totalMarketValue = 3.0e12;
  module::custom::AssetQuoteInfo::Loaders loaders;
  loaders.marginRatio = [](QString) -> QCoro::Task<bool> { co_return true; };
  loaders.quoteModel = [](QString s) -> QCoro::Task<QuoteModelPtr> { co_return CacheManager::shared().getQuoteModel(s); };
  QWidget page;
  auto* block = new module::custom::AssetQuoteInfo(symbol, MarketType::hk, AssetTargetType::stock, loaders, &page);
  block->setGeometry(0, 0, 600, 48);
  page.resize(600, 48);
  page.show();
  waitFor([] { return false; }, 50);
  for (auto _ : state) {
    m->snapshot->last = *m->snapshot->last + 0.2;
    block->updateData();
  }
  state.counters["fields"] = static_cast<double>(block->fields().size());
}
BENCHMARK(quoteBlockUpdateData)->Name("kline_card/quote_block_update_data")->Unit(benchmark::kMicrosecond);

}  // namespace
