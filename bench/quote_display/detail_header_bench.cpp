// The security detail page's header and tab bar under the page's feed: one
// push of the header's own security (re-read, re-placed and painted), the
// cache's announcements of 2,000 other securities (which must cost the header
// no rebuild), and a repaint of the header and of the tab bar alone (the
// baselines in the same run). The page's budget is 30 % of one core for 20
// snapshots a second of its security plus 2,000 pushes of others.
#include "app/module/quotes/pages/asset_detail/header/asset_detail_tab_bar.h"
#include "app/module/quotes/pages/asset_detail/header/top_stock_info.h"
#include "app/module/utils/quotes/widgets/asset_types.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/quote/batch_asset_subscribe.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::quotes::AssetDetailTabBar;
using module::quotes::TopStockInfo;

quote::QuoteModelPtr cached(const QString& symbol) {
  quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(symbol);
  m->name = QStringLiteral("腾讯控股");
  m->snapshot = std::make_shared<quote::SnapshotModel>(symbol);
  m->snapshot->preClose = 318.2;
  m->snapshot->last = 320.4;
  m->snapshot->change = 2.2;
  m->snapshot->changeRate = 0.69;
  m->snapshot->time = QStringLiteral("2026-03-05 10:31:20");
  return m;
}

// A header of `symbol` at the page's width with a target to paint into.
struct Header {
  explicit Header(const QString& symbol)
      : model(cached(symbol)), widget(model->symbol, core::AssetTargetType::stock, {}) {
    widget.resize(480, TopStockInfo::kHeight);
    push.cmd = quote::MessageRespCmd::snapshot;
    push.symbol = model->symbol;
  }
  // A new price of the security, as its push hands it to the header.
  void pushPrice(double price) {
    model->snapshot->last = price;
    model->snapshot->change = price - 318.2;
    widget.subscription()->params().onChanged(push);
  }
  quote::QuoteModelPtr model;
  TopStockInfo widget;
  quote::Dispatcher push;
};

void BM_HeaderOwnPush(benchmark::State& state) {
  Header h(QStringLiteral("00700.hk"));
  QImage target(h.widget.size(), QImage::Format_ARGB32_Premultiplied);
  double price = 320.4;
  for (auto _ : state) {
    h.pushPrice(price += 0.2);
    h.widget.render(&target);
  }
  state.counters["rebuilds"] = h.widget.rebuilds();
}
BENCHMARK(BM_HeaderOwnPush)->Unit(benchmark::kMicrosecond);

// What a push costs in a window: the rebuild and the repaint of the region it
// invalidates (the price row), children included as the backing store would.
void BM_HeaderPushRepaint(benchmark::State& state) {
  Header h(QStringLiteral("00706.hk"));
  QImage target(h.widget.size(), QImage::Format_ARGB32_Premultiplied);
  const QRect row = h.widget.priceRowRect();
  double price = 320.4;
  for (auto _ : state) {
    h.pushPrice(price += 0.2);
    h.widget.render(&target, row.topLeft(), QRegion(row));
  }
}
BENCHMARK(BM_HeaderPushRepaint)->Unit(benchmark::kMicrosecond);

void BM_HeaderRepaint(benchmark::State& state) {
  Header h(QStringLiteral("00701.hk"));
  QImage target(h.widget.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) h.widget.render(&target);
}
BENCHMARK(BM_HeaderRepaint)->Unit(benchmark::kMicrosecond);

// The repaint by part: the header's own painting (texts and arrow) without
// its children, then the kind badges and the refresh button alone.
void BM_HeaderOwnPainting(benchmark::State& state) {
  Header h(QStringLiteral("00703.hk"));
  QImage target(h.widget.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) h.widget.render(&target, {}, {}, QWidget::DrawWindowBackground);
}
BENCHMARK(BM_HeaderOwnPainting)->Unit(benchmark::kMicrosecond);

void BM_HeaderBadges(benchmark::State& state) {
  Header h(QStringLiteral("00704.hk"));
  QWidget* badges = h.widget.assetTypes();
  QImage target(badges->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) badges->render(&target);
}
BENCHMARK(BM_HeaderBadges)->Unit(benchmark::kMicrosecond);

void BM_HeaderRefreshButton(benchmark::State& state) {
  Header h(QStringLiteral("00705.hk"));
  QWidget* button = h.widget.refreshButton();
  QImage target(button->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) button->render(&target);
}
BENCHMARK(BM_HeaderRefreshButton)->Unit(benchmark::kMicrosecond);

void BM_OtherSecuritiesAnnounced(benchmark::State& state) {
  Header h(QStringLiteral("00702.hk"));
  QStringList others;
  for (int i = 0; i < 2000; ++i) others << QStringLiteral("%1.hk").arg(10000 + i, 5, 10, QLatin1Char('0'));
  const int before = h.widget.rebuilds();
  for (auto _ : state) {
    for (const QString& other : others) quote::CacheManager::shared().announceChangedSymbol(other);
  }
  state.counters["rebuilds"] = h.widget.rebuilds() - before;
  state.counters["per_announcement_ns"] = benchmark::Counter(static_cast<double>(state.iterations()) * others.size(),
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OtherSecuritiesAnnounced)->Unit(benchmark::kMicrosecond);

void BM_TabBarRepaint(benchmark::State& state) {
  QWidget host;
  ui::TabController controller(4, 1, &host);
  AssetDetailTabBar bar(&controller, false,
                        {core::AssetDetailTab::handicap, core::AssetDetailTab::finance, core::AssetDetailTab::profiles,
                         core::AssetDetailTab::analysis},
                        {}, &host);
  bar.resize(480, AssetDetailTabBar::kHeight);
  QImage target(bar.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) bar.render(&target);
}
BENCHMARK(BM_TabBarRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
