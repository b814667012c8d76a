// Frames per second of the push road without the sockets: read the code,
// decode the frame in full, merge it into the quote cache and hand the
// dispatcher to a sink, against a bare ParseFromArray of the same frames into
// their message types, measured in the same run. The corpus is 10,000 frames
// over 1,000 symbols: 50 % Hong Kong Snap of 3-6 fields, 15 % ExtendSnap,
// 15 % OrderStr with 10 levels a side, 15 % Trade, 5 % US Snap. The road should
// keep at least 40 % of the bare rate. The road ends in the socket manager's
// delivery to 500 observers of 20 symbols each (snapshots, extended snapshots,
// order books and ticks), every market real-time; the same road without that
// delivery is timed beside it. The batched roads deliver as the socket manager
// does, once per loop turn, with a turn every 1, 8 or 32 frames (frames per
// socket read): snapshot-like pushes of one security in a turn are one
// delivery.
#include "app/core/cacher/cacher_registry.h"
#include "app/quote/_proto/hk/hk_push.pb.h"
#include "app/quote/_proto/us/us_push.pb.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/message/message_handler.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_manager.h"
#include "app_core/log/qorv_log.h"
#include "simulator/quote_frames.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::quote;
namespace frames = qorvi::sim::frames;
namespace gpb = google::protobuf;

enum class Kind { hkSnap, hkExtend, hkOrder, hkTrade, usSnap };

struct Frame {
  Kind kind;
  MarketType socket;
  QByteArray bytes;
};

const char* kindName(Kind k) {
  switch (k) {
    case Kind::hkSnap: return "hk Snap";
    case Kind::hkExtend: return "hk ExtendSnap";
    case Kind::hkOrder: return "hk OrderStr";
    case Kind::hkTrade: return "hk Trade";
    case Kind::usSnap: return "us Snap";
  }
  return "?";
}

std::string symbolOf(int i, bool us) {
  char buf[16];
  if (us) std::snprintf(buf, sizeof buf, "U%03d.US", i);
  else std::snprintf(buf, sizeof buf, "%05d.HK", i);
  return buf;
}

std::string timeOf(int second) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "2024-03-11 %02d:%02d:%02d", 9 + second / 3600, (second / 60) % 60, second % 60);
  return buf;
}

std::vector<Frame> corpus() {
  std::mt19937 rng(19);
  std::uniform_real_distribution<double> price(10.0, 500.0);
  std::vector<Frame> out;
  out.reserve(10000);
  const char* snapFields[] = {"last", "volume", "high", "amount", "change", "changeRate"};
  for (int i = 0; i < 10000; ++i) {
    const int slot = i % 20;  // 10 Snap, 3 ExtendSnap, 3 OrderStr, 3 Trade, 1 US Snap of every 20
    const int sym = static_cast<int>(rng() % 950);
    if (slot < 10) {
      frames::Fields f = {{"symbol", symbolOf(sym, false)}, {"time", timeOf(i)}};
      const int extra = 1 + static_cast<int>(rng() % 4);  // 3-6 fields in all
      for (int k = 0; k < extra; ++k) {
        const std::string name = snapFields[k];
        if (name == "volume") f.push_back({name, static_cast<unsigned long long>(rng() % 100000000)});
        else f.push_back({name, price(rng)});
      }
      out.push_back({Kind::hkSnap, MarketType::hk, frames::hk::snap(f)});
    } else if (slot < 13) {
      frames::Fields f = {{"symbol", symbolOf(sym, false)}, {"time", timeOf(i)}, {"totalShares", 9400000000ULL}};
      for (const char* n : {"totalMarketValue", "perTtm", "turnoverRate", "volumeRate", "bidAskRate", "week52High",
                            "week52Low", "epsTtm"}) {
        f.push_back({n, price(rng)});
      }
      out.push_back({Kind::hkExtend, MarketType::hk, frames::hk::extendSnap(f)});
    } else if (slot < 16) {
      std::vector<frames::Fields> bids, asks;
      const double mid = price(rng);
      for (int l = 0; l < 10; ++l) {
        bids.push_back({{"price", mid - 0.02 * (l + 1)}, {"volume", 1000ULL * (l + 1)}, {"number", 3u + l}});
        asks.push_back({{"price", mid + 0.02 * (l + 1)}, {"volume", 1200ULL * (l + 1)}, {"number", 2u + l}});
      }
      out.push_back({Kind::hkOrder, MarketType::hk,
                     frames::hk::orderStr({{"symbol", symbolOf(sym, false)},
                                           {"time", timeOf(i)},
                                           {"bidList", frames::Value::list(bids)},
                                           {"askList", frames::Value::list(asks)}})});
    } else if (slot < 19) {
      out.push_back({Kind::hkTrade, MarketType::hk,
                     frames::hk::trade({{"symbol", symbolOf(sym, false)},
                                        {"time", timeOf(i)},
                                        {"tickerId", static_cast<unsigned>(i)},
                                        {"price", price(rng)},
                                        {"volume", 100u},
                                        {"type", "0"},
                                        {"cancelFlag", "N"},
                                        {"direction", "B"}})});
    } else {
      out.push_back({Kind::usSnap, MarketType::us,
                     frames::us::snap({{"symbol", symbolOf(static_cast<int>(rng() % 50), true)},
                                       {"time", timeOf(i)},
                                       {"sessionId", 1},
                                       {"last", price(rng)},
                                       {"volume", 1000ULL}})});
    }
  }
  return out;
}

// Each kind's frames parsed into one reused message of its type.
struct BareParser {
  pb::hk::Snap snap;
  pb::hk::ExtendSnap extend;
  pb::hk::OrderStr order;
  pb::hk::Trade trade;
  pb::us::Snap us;

  bool parse(const Frame& f) {
    gpb::Message* m = nullptr;
    switch (f.kind) {
      case Kind::hkSnap: m = &snap; break;
      case Kind::hkExtend: m = &extend; break;
      case Kind::hkOrder: m = &order; break;
      case Kind::hkTrade: m = &trade; break;
      case Kind::usSnap: m = &us; break;
    }
    return m->ParseFromArray(f.bytes.constData(), static_cast<int>(f.bytes.size()));
  }
};

void bare(benchmark::State& state, const std::vector<Frame>* frames) {
  BareParser parser;
  for (auto _ : state) {
    for (const Frame& f : *frames) benchmark::DoNotOptimize(parser.parse(f));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames->size()));
}

// Subscribes by hand (no requests are built: there are no sockets here) and
// counts its calls.
class CountingObserver final : public SocketObserver {
public:
  explicit CountingObserver(std::vector<Subscriber> subs) : _subs(std::move(subs)) {}
  [[nodiscard]] std::vector<Subscriber> subscriptions() const override { return _subs; }
  [[nodiscard]] bool autoSubscribe() const override { return false; }
  [[nodiscard]] bool reconnectSubscribe() const override { return false; }
  void onQuoteChanged(const Dispatcher&) override { ++calls; }
  std::size_t calls = 0;

private:
  std::vector<Subscriber> _subs;
};

// 500 observers of 20 symbols each over the corpus's 1,000 symbols.
std::vector<std::shared_ptr<CountingObserver>>& observers() {
  static std::vector<std::shared_ptr<CountingObserver>> all = [] {
    QuoteService::syncQuoteRightConf(QuoteRightConfig(QStringList(), {{MarketType::hk, QuoteLevel::realtime},
                                                                      {MarketType::us, QuoteLevel::realtime},
                                                                      {MarketType::sh, QuoteLevel::realtime}}));
    std::vector<std::shared_ptr<CountingObserver>> out;
    for (int o = 0; o < 500; ++o) {
      QStringList symbols;
      for (int k = 0; k < 20; ++k) {
        const int i = (o * 20 + k) % 1000;
        symbols << QString::fromStdString(i < 950 ? symbolOf(i, false) : symbolOf(i - 950, true));
      }
      std::vector<Subscriber> subs;
      for (MessageReqCmd cmd : {MessageReqCmd::subscribeSnapshot, MessageReqCmd::subscribeExtendSnapshot,
                                MessageReqCmd::subscribeOrder, MessageReqCmd::subscribeTrade}) {
        Subscriber s;
        s.cmd = cmd;
        s.type = Sb2Type::stock;
        s.market = MarketType::hk;
        s.symbols = symbols;
        subs.push_back(std::move(s));
      }
      out.push_back(std::make_shared<CountingObserver>(std::move(subs)));
      // Registered as the screens register theirs: the token owns the observer.
      static std::vector<ObserverToken> tokens;
      tokens.push_back(QuoteService::addObserver(out.back()));
    }
    return out;
  }();
  return all;
}

std::size_t observerCalls() {
  std::size_t calls = 0;
  for (const auto& o : observers()) calls += o->calls;
  return calls;
}

// Frames per second, dispatchers and observer calls per frame.
void report(benchmark::State& state, std::size_t frames, std::size_t dispatched, std::size_t callsBefore) {
  const double count = static_cast<double>(state.iterations() * frames);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames));
  state.counters["dispatched/frame"] = static_cast<double>(dispatched) / count;
  state.counters["calls/frame"] = static_cast<double>(observerCalls() - callsBefore) / count;
}

void road(benchmark::State& state, const std::vector<Frame>* frames, bool deliver) {
  observers();
  std::size_t dispatched = 0;
  SocketManager& manager = SocketManager::shared();
  const MessageHandler::Dispatch sink = [&](const Dispatcher& d) {
    ++dispatched;
    if (deliver) manager._dispatch(d);
  };
  const std::size_t before = observerCalls();
  for (auto _ : state) {
    for (const Frame& f : *frames) MessageHandler::handleFrame(f.bytes, sink, f.socket);
  }
  report(state, frames->size(), dispatched, before);
}

// The road as the socket manager runs it: each push merged at once and queued,
// the queue delivered every `perTurn` frames (one loop turn).
void batched(benchmark::State& state, const std::vector<Frame>* frames, std::size_t perTurn) {
  observers();
  SocketManager& manager = SocketManager::shared();
  std::size_t dispatched = 0;
  const MessageHandler::Take take = [&](Dispatcher&& d) {
    ++dispatched;
    manager._queue(std::move(d));
  };
  const std::size_t before = observerCalls();
  for (auto _ : state) {
    std::size_t inTurn = 0;
    for (const Frame& f : *frames) {
      MessageHandler::decodeFrame(f.bytes, take, f.socket);
      if (++inTurn == perTurn) {
        manager.flushDeliveries();
        inTurn = 0;
      }
    }
    manager.flushDeliveries();
  }
  report(state, frames->size(), dispatched, before);
}

// The whole road, ending in delivery to the observers.
void pipeline(benchmark::State& state, const std::vector<Frame>* frames) { road(state, frames, true); }

// The road up to the dispatcher: code, decode and merge, no delivery.
void decodeOnly(benchmark::State& state, const std::vector<Frame>* frames) { road(state, frames, false); }

class RatioReporter final : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) _times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios(const std::vector<std::pair<std::string, std::size_t>>& sets) const {
    for (const char* road : {"road", "batch1", "batch8", "batch32", "nodelivery"}) {
      std::printf("\nframes per second, %s against bare ParseFromArray (target for the road: at least 40 %%):\n",
                  road);
      for (const auto& [name, count] : sets) {
        const auto b = _times.find("bare/" + name);
        const auto p = _times.find(std::string(road) + "/" + name);
        if (b == _times.end() || p == _times.end()) continue;
        // Times are per iteration (one pass over the set), in nanoseconds.
        const double bareRate = static_cast<double>(count) / (b->second * 1e-9);
        const double roadRate = static_cast<double>(count) / (p->second * 1e-9);
        std::printf("  %-14s bare %12.0f /s   %s %12.0f /s   %5.1f %% %s\n", name.c_str(), bareRate, road, roadRate,
                    100.0 * roadRate / bareRate, roadRate >= 0.4 * bareRate ? "ok" : "BELOW");
      }
    }
  }

private:
  std::map<std::string, double> _times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // A release build logs nothing; make sure the road is timed so.
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return false; });
  cacher::CacherRegistry::instance().clear();
  CacheManager::shared().resetForTesting();

  static const std::vector<Frame> all = corpus();
  static std::map<std::string, std::vector<Frame>> byKind;
  for (const Frame& f : all) byKind[kindName(f.kind)].push_back(f);
  std::vector<std::pair<std::string, std::size_t>> sets = {{"mix", all.size()}};
  for (const auto& [name, frames] : byKind) sets.emplace_back(name, frames.size());

  benchmark::RegisterBenchmark("bare/mix", bare, &all);
  benchmark::RegisterBenchmark("road/mix", pipeline, &all);
  benchmark::RegisterBenchmark("nodelivery/mix", decodeOnly, &all);
  for (const std::size_t perTurn : {1, 8, 32}) {
    benchmark::RegisterBenchmark(("batch" + std::to_string(perTurn) + "/mix").c_str(), batched, &all, perTurn);
  }
  for (const auto& [name, frames] : byKind) {
    benchmark::RegisterBenchmark(("bare/" + name).c_str(), bare, &frames);
    benchmark::RegisterBenchmark(("road/" + name).c_str(), pipeline, &frames);
    benchmark::RegisterBenchmark(("nodelivery/" + name).c_str(), decodeOnly, &frames);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios(sets);
  benchmark::Shutdown();
  return 0;
}
