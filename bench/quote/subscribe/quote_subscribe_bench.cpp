// Subscription storms and the stock rule. When a socket connects, every
// subscription of every observer goes out again: 500 observers of 20 symbols
// each must be registered and re-sent in at most 20 ms of main-thread time.
// A push to a subscriber of 2,000 symbols must be matched in at most 200 ns.
#include "app/config/deployment_settings.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/dispatch_matcher.h"
#include "app/quote/socket/observer_hub.h"
#include "app/quote/socket/subscribe_requests.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace qorvi::quote;

constexpr auto kConnected = static_cast<ChannelConnectionState>(2);

// Serialises like the socket manager does before a frame leaves.
class SerialisingSink final : public SubscriptionSink {
public:
  void sendRequest(const BaseReqMsg& request, MarketType) override {
    bytes += request.toJsonString().size();
    ++requests;
  }
  std::size_t bytes = 0;
  std::size_t requests = 0;
};

class PlainObserver final : public SocketObserver {
public:
  explicit PlainObserver(std::vector<Subscriber> subs) : _subs(std::move(subs)) {}
  std::vector<Subscriber> subscriptions() const override { return _subs; }
  void onQuoteChanged(const Dispatcher&) override { ++calls; }
  int calls = 0;

private:
  std::vector<Subscriber> _subs;
};

void initService() {
  qorvi::Json doc = {{"secrets", {{"quotePassword", "135790"}}}};
  qorvi::config::DeploymentSettings::setShared(
      qorvi::config::DeploymentSettings::fromJsonText(qorvi::json::toBytes(doc), QString(), QStringLiteral("bench"))
          .settings);
  QuoteService::shared().resetForTesting();
  QuoteService::shared().initialize(Env::prod);
  QuoteService::shared().syncQuoteRightConf(QuoteRightConfig(
      {}, {{MarketType::hk, QuoteLevel::realtime}, {MarketType::us, QuoteLevel::realtime},
           {MarketType::sh, QuoteLevel::realtime}}));
}

QString hkSymbol(int i) { return QStringLiteral("%1.hk").arg(i, 5, 10, QLatin1Char('0')); }

std::vector<std::unique_ptr<PlainObserver>> makeObservers() {
  std::vector<std::unique_ptr<PlainObserver>> out;
  for (int o = 0; o < 500; ++o) {
    Subscriber s;
    s.cmd = MessageReqCmd::subscribeSnapshot;
    s.market = MarketType::hk;
    for (int k = 0; k < 20; ++k) s.symbols.append(hkSymbol((o * 7 + k) % 1000));
    out.push_back(std::make_unique<PlainObserver>(std::vector<Subscriber>{s}));
  }
  return out;
}

void BM_RegisterFiveHundredObservers(benchmark::State& state) {
  initService();
  SerialisingSink sink;
  ObserverHub& hub = QuoteService::shared().observerHub();
  hub.setSink(&sink);
  for (auto _ : state) {
    state.PauseTiming();
    auto observers = makeObservers();
    state.ResumeTiming();
    for (auto& o : observers) (void)hub.addObserver(*o);
    state.PauseTiming();
    observers.clear();  // purged as they go
    state.ResumeTiming();
  }
  hub.setSink(nullptr);
}
BENCHMARK(BM_RegisterFiveHundredObservers)->Unit(benchmark::kMillisecond);

// The storm as the issue states it: registration, then a socket connects.
void BM_RegisterThenResubscribe(benchmark::State& state) {
  initService();
  SerialisingSink sink;
  ObserverHub& hub = QuoteService::shared().observerHub();
  hub.setSink(&sink);
  for (auto _ : state) {
    state.PauseTiming();
    auto observers = makeObservers();
    state.ResumeTiming();
    for (auto& o : observers) (void)hub.addObserver(*o);
    hub.handleStateChanged(MarketType::hk, kConnected);
    state.PauseTiming();
    observers.clear();
    state.ResumeTiming();
  }
  hub.setSink(nullptr);
}
BENCHMARK(BM_RegisterThenResubscribe)->Unit(benchmark::kMillisecond);

void BM_ResubscribeOnConnected(benchmark::State& state) {
  initService();
  SerialisingSink sink;
  ObserverHub& hub = QuoteService::shared().observerHub();
  hub.setSink(&sink);
  auto observers = makeObservers();
  for (auto& o : observers) (void)hub.addObserver(*o);
  sink.requests = 0;
  for (auto _ : state) hub.handleStateChanged(MarketType::hk, kConnected);
  state.counters["requests"] = static_cast<double>(sink.requests) / static_cast<double>(state.iterations());
  observers.clear();
  hub.setSink(nullptr);
}
BENCHMARK(BM_ResubscribeOnConnected)->Unit(benchmark::kMillisecond);

Subscriber bigSubscriber() {
  Subscriber s;
  s.cmd = MessageReqCmd::subscribeSnapshot;
  s.market = MarketType::hk;
  for (int i = 0; i < 2000; ++i) s.symbols.append(hkSymbol(i));
  return s;
}

void BM_StockRuleMatchOf2000Symbols(benchmark::State& state) {
  initService();
  const PreparedSubscriber prepared(bigSubscriber());
  Dispatcher d;
  d.cmd = MessageRespCmd::snapshot;
  d.market = MarketType::hk;
  d.symbol = QStringLiteral("01999.HK");
  for (auto _ : state) {
    const bool hit = DispatchMatcher::matches(prepared, d, d.symbol.toUpper());
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_StockRuleMatchOf2000Symbols);

// The whole delivery of one push to that subscriber: index look-up, rights,
// match and the call.
void BM_DispatchToA2000SymbolObserver(benchmark::State& state) {
  initService();
  ObserverHub& hub = QuoteService::shared().observerHub();
  PlainObserver observer({bigSubscriber()});
  (void)hub.addObserver(observer);
  Dispatcher d;
  d.cmd = MessageRespCmd::snapshot;
  d.market = MarketType::hk;
  d.symbol = QStringLiteral("01999.HK");
  for (auto _ : state) hub.dispatch(d);
  benchmark::DoNotOptimize(observer.calls);
}
BENCHMARK(BM_DispatchToA2000SymbolObserver);

}  // namespace
