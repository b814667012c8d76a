// Cost of the order form's price work: the 24-spread band (24 exact decimal
// steps, two spread-table look-ups each; target ≤ 50 µs once the order book
// has arrived) and one price keystroke in the price and quantity panel, from
// the owner's new text to the repainted panel (target ≤ 4 ms).
#include "app/module/utils/trade/widgets/order_entry_source.h"
#include "app/module/utils/trade/widgets/spread_limits.h"
#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/http/fetcher/kline_fetch_handler.h"
#include "error_guard/error_guard.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "support/hk_spreads.h"

#include <QLabel>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::module::trade;

void BM_Calc24Limit(benchmark::State& state) {
  bench::loadHongKongSpreads();
  // A book straddling a band edge, so the step changes on the way.
  const double bid = state.range(0) == 0 ? 1.00 : 9.88;
  const double ask = state.range(0) == 0 ? 1.01 : 9.90;
  for (auto _ : state) {
    PriceLimits limits =
        calc24SpreadLimits(bid, ask, core::MarketType::hk, std::nullopt, quote::SpreadFetcher::instance());
    benchmark::DoNotOptimize(limits);
  }
}
BENCHMARK(BM_Calc24Limit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

class BenchSource final : public OrderEntrySource {
public:
  [[nodiscard]] bool isUsMarket() const override { return false; }
  [[nodiscard]] std::optional<double> modifiedOrderQty() const override { return std::nullopt; }
  [[nodiscard]] std::optional<core::TradeBuySellDirection> side() const override {
    return core::TradeBuySellDirection::buy;
  }
  void clearQuickAmountHighlight() override {}
  QWidget* buildQuickAmountRow(core::TradeBuySellDirection, QuickAmountRequest, QWidget* parent) override {
    return new QLabel(QStringLiteral("现金可买 1,000  最大可买 2,000"), parent);
  }
  QWidget* buildUsTradingSessionSelector(QWidget* parent) override { return new QLabel(parent); }
  QWidget* buildAssetDescRow(const std::vector<std::pair<QString, QString>>& pairs, QWidget* parent) override {
    return new QLabel(pairs.front().first + pairs.front().second, parent);
  }
};

void BM_PriceKeystroke(benchmark::State& state) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  l10n::L10n::load(QStringLiteral("zh_CN"));
  hot_keys::test::FakeHotKeysPlatform platform;
  hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  BenchSource source;
  QWidget window;
  window.resize(420, 520);
  TradePageAssetPanel::Inputs in;
  in.assetId = QStringLiteral("AAPL.us");
  in.lotSize = 100;
  in.amountText = QStringLiteral("1,000");
  in.priceText = QStringLiteral("12.3");
  in.moneyAmount = 12300;
  auto* panel = new TradePageAssetPanel(in, &source, &window);
  panel->setGeometry(window.rect());
  window.show();
  QCoreApplication::processEvents();
  // Each keystroke appends or removes the last digit, as typing and deleting do.
  const QString texts[] = {QStringLiteral("12.34"), QStringLiteral("12.3")};
  int i = 0;
  for (auto _ : state) {
    in.priceText = texts[i++ % 2];
    in.moneyAmount = in.priceText.toDouble() * 1000;
    panel->setInputs(in);
    panel->repaint();
  }
  delete panel;
  hot_keys::HotKeysManager::setInstance(nullptr);
}
BENCHMARK(BM_PriceKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
