// Cost of merging one push into a cached snapshot, against decoding the same
// frame alone. Every push is decoded anyway, so the merge should at most
// double it: decode + merge keeps at least half the throughput of a bare
// decode (60 % for a frame of three fields). "lookups/call" counts field lists
// resolved by name inside the timed loop; it stays 0.
#include "app/quote/_proto/hk/hk_push.pb.h"
#include "app/quote/_proto/us/us_push.pb.h"
#include "app/quote/models/snapshot_extend.h"
#include "app/quote/models/snapshot_model.h"
#include "simulator/quote_frames.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qorvi::quote;
namespace frames = qorvi::sim::frames;
namespace gpb = google::protobuf;

struct Case {
  std::string name;
  SnapshotUpdateType type;
  std::function<std::unique_ptr<gpb::Message>()> make;
  QByteArray frame;
  double floor;  // decode + merge throughput over bare decode, at least
};

std::vector<Case> cases() {
  const frames::Fields hkSnap = {
      {"symbol", "00700.HK"}, {"time", "2024-03-11T10:15:30.000+08:00"}, {"preClose", 318.2}, {"open", 319.0},
      {"high", 322.4}, {"low", 317.8}, {"close", 320.4}, {"last", 320.4}, {"volume", 18234500ULL},
      {"amount", 5834212345.5}, {"shortShares", 1234500.0}, {"shortTurnover", 395040000.0}, {"change", 2.2},
      {"changeRate", 0.0069}, {"amplitude", 0.0145}, {"avgPrice", 320.1}};
  frames::Fields extend = {{"symbol", "00700.HK"}, {"name", "TENCENT"}, {"time", "2024-03-11T10:15:30"},
                           {"totalShares", 9400000000ULL}, {"circulationShares", 9400000000ULL},
                           {"underlying", "00700"}, {"tradingCurrency", "HKD"}};
  for (const char* f : {"totalMarketValue", "circulationMarketValue", "epsLyr", "epsTtm", "nav", "totalAsset",
                        "totalLiabilities", "dpsLyr", "dpsTtm", "dividendRateLyr", "dividendRateTtm", "perLyr",
                        "perTtm", "perForecast", "turnoverRate", "bidAskRate", "bidAskDiff", "volumeRate",
                        "week52High", "week52Low", "historyHigh", "historyLow", "netProfit", "pbr", "peg", "roe",
                        "grossProfitRate", "profitMargin", "premium", "ffEpsReported"}) {
    extend.push_back({f, 12.34});
  }
  frames::Fields index = {{"symbol", "HSI.HK"}, {"name", "HANG SENG INDEX"}, {"time", "2024-03-11T10:15:30"},
                          {"volume", 5123456789ULL}, {"rise", 40}, {"flat", 5}, {"fall", 37}};
  for (const char* f : {"open", "high", "low", "close", "preClose", "amount", "change", "changeRate", "amplitude",
                        "week52High", "week52Low", "totalMarketValue", "perTtm", "avgPrice",
                        "circulationMarketValue", "perLyr", "turnoverRate", "last"}) {
    index.push_back({f, 16543.21});
  }
  frames::Fields warrant = {{"symbol", "12345.HK"}, {"name", "TENCENT CALL"}, {"maturityDate", "2025-06-30"},
                            {"lastTradingDate", "2025-06-23"}, {"stockOwner", "00700.HK"},
                            {"stockOwnerName", "TENCENT"}, {"isInline", 1}, {"timeMode", 0}};
  for (const char* f : {"outstanding", "outstandingRate", "upperStrikes", "lowerStrikes", "entPrice", "delta",
                        "entRate", "strike", "gearingRate", "breakeven", "lotSize", "spotCallLevel", "moneyness",
                        "premium", "iv", "effectiveGearing"}) {
    warrant.push_back({f, 0.56});
  }
  frames::Fields usSnap(hkSnap.begin(), hkSnap.end());
  std::erase_if(usSnap, [](const frames::Field& f) { return f.name == "shortShares" || f.name == "shortTurnover"; });
  usSnap[0] = {"symbol", "AAPL.US"};
  usSnap.push_back({"sessionId", -1});

  const auto of = [](auto prototype) {
    return [] { return std::unique_ptr<gpb::Message>(new decltype(prototype)()); };
  };
  return {
      {"hk Snap full", SnapshotUpdateType::hkBase, of(pb::hk::Snap()), frames::hk::snap(hkSnap), 0.5},
      {"hk Snap 3 fields", SnapshotUpdateType::hkBase, of(pb::hk::Snap()),
       frames::hk::snap({{"symbol", "00700.HK"}, {"last", 320.6}, {"volume", 18234900ULL}}), 0.6},
      {"hk ExtendSnap", SnapshotUpdateType::hkExtend, of(pb::hk::ExtendSnap()), frames::hk::extendSnap(extend), 0.5},
      {"hk IndexQuote", SnapshotUpdateType::hkIndex, of(pb::hk::IndexQuote()), frames::hk::indexQuote(index), 0.5},
      {"hk WarrantQuote", SnapshotUpdateType::warrant, of(pb::hk::WarrantQuote()), frames::hk::warrantQuote(warrant),
       0.5},
      {"us Snap", SnapshotUpdateType::usBase, of(pb::us::Snap()), frames::us::snap(usSnap), 0.5},
  };
}

void bareDecode(benchmark::State& state, const Case& c) {
  const std::unique_ptr<gpb::Message> m = c.make();
  for (auto _ : state) {
    benchmark::DoNotOptimize(m->ParseFromArray(c.frame.constData(), static_cast<int>(c.frame.size())));
  }
  state.SetBytesProcessed(state.iterations() * c.frame.size());
}

void decodeAndMerge(benchmark::State& state, const Case& c) {
  const std::unique_ptr<gpb::Message> m = c.make();
  SnapshotModel snapshot(QStringLiteral("00700.HK"));
  // The first merge resolves the list; the timed ones must not.
  m->ParseFromArray(c.frame.constData(), static_cast<int>(c.frame.size()));
  SnapshotExtend::updateFieldsWith(snapshot, c.type, *m);
  const std::size_t resolvedBefore = SnapshotExtend::resolvedListCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(m->ParseFromArray(c.frame.constData(), static_cast<int>(c.frame.size())));
    SnapshotExtend::updateFieldsWith(snapshot, c.type, *m);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * c.frame.size());
  state.counters["lookups/call"] = benchmark::Counter(
      static_cast<double>(SnapshotExtend::resolvedListCount() - resolvedBefore), benchmark::Counter::kAvgIterations);
}

// Prints, after the table, each case's decode + merge throughput as a share
// of the bare decode measured in the same run.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) _times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios(const std::vector<Case>& cs) const {
    std::printf("\ndecode + merge throughput as a share of bare decode:\n");
    for (const Case& c : cs) {
      const auto bare = _times.find("decode/" + c.name);
      const auto merged = _times.find("decode+merge/" + c.name);
      if (bare == _times.end() || merged == _times.end()) continue;
      const double share = bare->second / merged->second;
      std::printf("  %-18s %5.1f %%  (floor %.0f %%) %s\n", c.name.c_str(), share * 100, c.floor * 100,
                  share >= c.floor ? "ok" : "BELOW");
    }
  }

private:
  std::map<std::string, double> _times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::vector<Case> all = cases();
  for (const Case& c : all) {
    benchmark::RegisterBenchmark(("decode/" + c.name).c_str(), bareDecode, c);
    benchmark::RegisterBenchmark(("decode+merge/" + c.name).c_str(), decodeAndMerge, c);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios(all);
  benchmark::Shutdown();
  return 0;
}
