// The trade tab (the entry with its content, 420 × 900, shown offscreen).
//
// BM_TradeTabNotification: a trading state of 500 positions and 1,000 of
// today's orders; one trading-state notification until the tab is rebuilt and
// repainted (target ≤ 5 ms), with the quote requests it started (target 0).
// Arg 0 shows the positions, 1 the orders, both with nothing changed; 2 the
// orders and 3 the positions with one record changed before each
// notification (what a fill does), so the rows are laid out again.
//
// BM_TradeTabUnderPushes: twenty Hong Kong positions while the simulator's
// feed, on a thread of its own, sends 2,000 snapshots a second over them
// through the real socket road. Reported: repaints of the rows a second
// (target at most 60), paint p50/p99 (target p99 < 2 ms); then the same tab
// with the feed stopped, as the baseline of the run. QORVI_TRADE_TAB_SECONDS
// (default 20) and QORVI_TRADE_TAB_RATE (default 2000) change the run.
#include "app/module/_main/pages/trade/trade_entry.h"
#include "app/module/_main/pages/trade/trade_entry_content.h"
#include "app/module/utils/trade/table/trade_list.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app/quote/service/quote_service.h"
#include "app_core/request/network_engine.h"
#include "simulator/feed_generator.h"
#include "support/bench_loop.h"
#include "support/live_counters.h"
#include "support/live_quotes.h"
#include "support/paint_timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <tuple>
#include <memory>
#include <vector>

namespace {

using namespace qorvi;
using bench::envInt;
using bench::percentile;
using bench::waitFor;

std::vector<providers::TradePosition> positions(int n) {
  static const char* const groups[] = {"HKD", "HKD", "USD", "CNY", "OTHER"};
  std::vector<providers::TradePosition> list;
  for (int i = 0; i < n; ++i) {
    providers::TradePosition p;
    p.stockCode = QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0'));
    p.stockName = QStringLiteral("证券%1").arg(i + 1);
    p.assetCode = QString::fromLatin1(groups[i % 5]);
    p.totalQty = 100.0 * (i % 40 + 1);
    p.tradeQty = p.totalQty;
    p.avgPrice = 10 + (i % 97) * 0.37;
    p.close = 10 + (i % 89) * 0.41;
    p.mktValue = p.totalQty * p.close;
    p.profit = (p.close - p.avgPrice) * p.totalQty;
    p.profitRatio = 1.5;
    p.currency = QStringLiteral("HKD");
    list.push_back(p);
  }
  return list;
}

std::vector<providers::TradeOrder> orders(int n) {
  static const char* const statuses[] = {"UNDER_LISTING", "FILLED", "PARTIALLY_FILLED", "CANCEL", "REJECT"};
  std::vector<providers::TradeOrder> list;
  for (int i = 0; i < n; ++i) {
    providers::TradeOrder o;
    o.orderId = QString::number(70000 + i);
    o.stockCode = QStringLiteral("%1.HK").arg(i % 300 + 1, 5, 10, QLatin1Char('0'));
    o.assetCode = QStringLiteral("HKD");
    o.orderType = QStringLiteral("L");
    o.orderPrice = 10 + (i % 50) * 0.5;
    o.orderSide = i % 2 ? QStringLiteral("Sell") : QStringLiteral("Buy");
    o.orderQty = 100.0 * (i % 20 + 1);
    o.clientOrderStatus = QString::fromLatin1(statuses[i % 5]);
    o.amendOrCancelOrder = QStringLiteral("1");
    list.push_back(o);
  }
  return list;
}

void signIn(std::vector<providers::TradePosition> held, std::vector<providers::TradeOrder> today) {
  auto a = std::make_shared<providers::Account>();
  a->accountNo = QStringLiteral("B1");
  a->accountAlias = QStringLiteral("bench");
  a->updateSession(QDateTime::currentDateTime(), QStringLiteral("s"));
  providers::AccountManager::shared().updateAccountList({a});
  providers::AccountManager::shared().updateCurrentAccount(a);
  providers::TradeInfo info = providers::TradeInfo::newEmpty();
  info.positionList = std::move(held);
  info.orderList = std::move(today);
  providers::TradeManager::shared()._setTradeInfoByAccountNo(QStringLiteral("B1"), core::CurrencyType::HKD,
                                                             std::move(info));
}

void BM_TradeTabNotification(benchmark::State& state) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  signIn(positions(500), orders(1000));
  module::main2::TradeEntry entry;
  entry.resize(420, 900);
  entry.show();
  waitFor([] { return false; }, 500);
  module::main2::TradeEntryContent* content = entry.content();
  if (!content) {
    state.SkipWithError("no content");
    return;
  }
  const bool ordersShown = state.range(0) == 1 || state.range(0) == 2;
  const bool changing = state.range(0) >= 2;
  if (ordersShown) content->selectList(core::TabListType::orders);
  waitFor([] { return false; }, 300);
  const int asked = content->quoteRequestCount();
  std::vector<double> ms;
  providers::TradeInfo& stored =
      providers::TradeManager::shared().getTradeInfoByAccountNo(QStringLiteral("B1"), core::CurrencyType::HKD);
  int turn = 0;
  for (auto _ : state) {
    if (changing) {
      ++turn;
      if (ordersShown) {
        auto& o = stored.orderList[std::size_t(turn % 1000)];
        o.clientOrderStatus = o.clientOrderStatus == u"FILLED" ? QStringLiteral("PARTIALLY_FILLED") : QStringLiteral("FILLED");
      } else {
        stored.positionList[std::size_t(turn % 500)].close += 0.01;
      }
    }
    QElapsedTimer t;
    t.start();
    providers::TradeManager::shared().notifyListeners();
    const int builds = entry.buildCount();
    while (entry.buildCount() == builds) QCoreApplication::processEvents();
    entry.repaint();
    ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  state.counters["p50_ms"] = percentile(ms, 0.5);
  state.counters["p99_ms"] = percentile(ms, 0.99);
  state.counters["quote_requests"] = static_cast<double>(content->quoteRequestCount() - asked);
  state.counters["rows"] = static_cast<double>(ordersShown ? content->orders().size() : content->positions().size());
  state.SetLabel("targets: <= 5 ms, 0 quote requests");
}
BENCHMARK(BM_TradeTabNotification)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_TradeTabUnderPushes(benchmark::State& state) {
  const int seconds = envInt("QORVI_TRADE_TAB_SECONDS", 20);
  const int rate = envInt("QORVI_TRADE_TAB_RATE", 2000);
  constexpr int kShown = 20;
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (const QString error = bench::startLiveHongKongQuotes(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  std::vector<providers::TradePosition> held = positions(kShown);
  for (auto& p : held) p.assetCode = QStringLiteral("HKD");
  signIn(std::move(held), {});
  // Live figures: the rows follow the pushed last prices.
  providers::TradeManager::shared().setQuoteMode(true);
  auto entry = std::make_unique<module::main2::TradeEntry>();
  entry->resize(420, 1200);
  entry->show();
  if (!waitFor([&] {
        qsizetype subscribed = 0;
        simulator.run([&] { subscribed = simulator.feed().subscriptions(sim::Market::hk).size(); });
        return subscribed >= kShown;
      }, 30000)) {
    state.SkipWithError("the shown codes were not subscribed");
    return;
  }
  waitFor([] { return false; }, 1000);  // the quote answers and their paints
  QWidget* rows = entry->content()->list()->table();

  bench::LiveRun live;
  bench::LiveRun baseline;
  for (auto _ : state) std::tie(live, baseline) = bench::measureFeedAndBaseline(simulator, rows, rate, seconds);
  bench::setLiveCounters(state, rows, live, baseline, simulator.sent());
  state.counters["row_layouts"] = static_cast<double>(entry->content()->liveRebuildCount());
  state.counters["subscribed"] = static_cast<double>(entry->content()->liveSymbols().size());
  state.SetLabel("targets: <= 60 repaints/s, paint p99 < 2 ms");
  entry.reset();
  quote::QuoteService::shared().resetForTesting();
  app_core::request::NetworkEngine::setTrustedCaCertificates({});
}
BENCHMARK(BM_TradeTabUnderPushes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
