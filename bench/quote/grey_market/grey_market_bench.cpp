// Costs of grey-market quotes. A stream chunk of 64 KB (200 events of 20
// securities) must be decoded and applied in at most 2 ms as one change and
// one share; a sustained 1,000 events a second over 50 securities must take
// at most 10 % of the main thread ("core_share"). A record's fromJson must
// take at most 3 µs, tryParse 100 ns and getQuoteModel 5 µs.
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_quote.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app_core/request/sse_reader.h"
#include "error_guard/error_guard.h"
#include "streams/event_bus.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using quote::GreyMarketQuote;
using quote::GreyMarketQuoteProvider;

// Every one of the 37 fields as the service writes them.
Json fullQuote(int code, int tick) {
  Json q = GreyMarketQuote().toJson();
  for (auto& [key, value] : q.items()) value = std::to_string(100 + tick % 7) + ".25";
  q["shortStockCode"] = std::to_string(code);
  q["englishName"] = "VISEN PHARMACEUTICALS";
  q["tcChineseName"] = "維昇藥業";
  q["simChineseName"] = "维昇药业";
  q["percentagePriceChange"] = "1.25%";
  q["noOfSharesTraded"] = "12.5k";
  q["turnover"] = "3.2m";
  return q;
}

// A stream event's quote: the prices, names and best levels (about 320 bytes).
Json streamQuote(int code, int tick) {
  const std::string price = std::to_string(100 + tick % 7) + ".25";
  return Json{{"shortStockCode", std::to_string(code)}, {"englishName", "VISEN PHARMA"},
              {"tcChineseName", "維昇藥業"},             {"simChineseName", "维昇药业"},
              {"nominalPrice", price},                   {"offerPrice", "100.00"},
              {"percentagePriceChange", "1.25%"},        {"dollarPriceChange", "1.25"},
              {"openPrice", price},                      {"highPrice", price},
              {"lowPrice", price},                       {"noOfSharesTraded", "12.5k"},
              {"turnover", "3.2m"},                      {"bidPrice1", price},
              {"askPrice1", price}};
}

QByteArray events(int count, int keys, int firstTick) {
  QByteArray out;
  for (int i = 0; i < count; ++i) {
    out += "data:" + json::toBytes(streamQuote(2300 + i % keys, firstTick + i)) + "\n\n";
  }
  return out;
}

void BM_GreyMarketQuoteFromJson(benchmark::State& state) {
  const Json source = fullQuote(2359, 1);
  for (auto _ : state) {
    GreyMarketQuote q = GreyMarketQuote::fromJson(source);
    benchmark::DoNotOptimize(q);
  }
}
BENCHMARK(BM_GreyMarketQuoteFromJson);

void BM_GreyMarketTryParse(benchmark::State& state) {
  const quote::GreyText text = QStringLiteral("12.5k");
  for (auto _ : state) {
    auto value = GreyMarketQuote::tryParse(text);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_GreyMarketTryParse);

void BM_GreyMarketGetQuoteModel(benchmark::State& state) {
  const GreyMarketQuote q = GreyMarketQuote::fromJson(fullQuote(2359, 1));
  (void)quote::CacheManager::shared().getQuoteModel(QStringLiteral("02359.hk"));
  for (auto _ : state) {
    quote::QuoteModel model = q.getQuoteModel(QStringLiteral("02359.hk"));
    benchmark::DoNotOptimize(model);
  }
}
BENCHMARK(BM_GreyMarketGetQuoteModel);

// The main window's provider, counting its changes.
struct StreamFixture {
  StreamFixture() {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    provider = std::make_unique<GreyMarketQuoteProvider>(bus);
    provider->listen(&context, [this] { ++changes; });
  }
  streams::EventBus bus;
  QObject context;
  std::unique_ptr<GreyMarketQuoteProvider> provider;
  qint64 changes = 0;
};

// One 64 KB chunk: decode, apply, and the share's serialisation of the state.
void BM_GreyMarketStreamChunk(benchmark::State& state) {
  StreamFixture f;
  QByteArray chunk = events(200, 20, 0);
  // Padded to 64 KB with the start of a next event, which waits for its end.
  chunk += "data:" + QByteArray(64 * 1024 - chunk.size() - 5, ' ');
  const int complete = int(chunk.count("\n\n"));
  qint64 bytes = 0;
  for (auto _ : state) {
    app_core::request::SseReader reader;
    f.provider->applyStreamChunk(reader, chunk);
    Json shared = f.provider->sharedData();
    benchmark::DoNotOptimize(shared);
    bytes += chunk.size();
  }
  state.SetBytesProcessed(bytes);
  state.counters["events"] = complete;
  state.counters["changes_per_chunk"] = double(f.changes) / double(state.iterations());
}
BENCHMARK(BM_GreyMarketStreamChunk)->Unit(benchmark::kMillisecond);

// One second of a 1,000-event stream over 50 securities, as 50 chunks of 20
// events (a chunk every 20 ms); core_share is that second's main-thread time.
void BM_GreyMarketSustainedSecond(benchmark::State& state) {
  StreamFixture f;
  QList<QByteArray> chunks;
  for (int c = 0; c < 50; ++c) chunks.append(events(20, 50, c * 20));
  for (auto _ : state) {
    app_core::request::SseReader reader;
    for (const QByteArray& chunk : chunks) {
      f.provider->applyStreamChunk(reader, chunk);
      Json shared = f.provider->sharedData();
      benchmark::DoNotOptimize(shared);
    }
  }
  state.counters["core_share"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GreyMarketSustainedSecond)->Unit(benchmark::kMillisecond);

}  // namespace
