// The sub-window of the relay benchmark: the App entry point of a
// "relay_bench" window that registers "quote_server" like every window kind
// that shows quotes, and a group "bench" through which the benchmark registers
// observers here and reads how late the pushes reached them.
//
// Each observer's callback reads the frame's send stamp (field 999) and keeps
// the delay against the same steady clock the feed stamps with.
#include "support/probe_app.h"

#include "app/quote/relay/quote_mw_helper.h"
#include "app/quote/relay/relay_maps.h"
#include "app/quote/service/quote_service.h"
#include "simulator/market_feed.h"

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using namespace qorvi::quote;

struct Record {
  bool recording = false;
  std::vector<qint64> delaysNs;
  // (send stamp, arrival) of each push, for the main window to pair with its own arrivals.
  std::vector<std::pair<quint64, quint64>> arrivals;
  qint64 calls = 0;
  qint64 unstamped = 0;
  qint64 cpuStartUs = 0;
  qint64 wallStartNs = 0;
  quint64 firstNs = 0;
  quint64 lastNs = 0;
};

Record& record() {
  static Record r;
  return r;
}

class Timed final : public SocketObserver {
public:
  explicit Timed(std::vector<Subscriber> subs) : _subs(std::move(subs)) {}
  [[nodiscard]] std::vector<Subscriber> subscriptions() const override { return _subs; }
  void onQuoteChanged(const Dispatcher& d) override {
    Record& r = record();
    ++r.calls;
    if (!r.recording) return;
    const quint64 now = sim::feed_frames::monotonicNs();
    const auto stamp = sim::feed_frames::stampOf(d.originData);
    if (!stamp) {
      ++r.unstamped;
      return;
    }
    if (r.firstNs == 0) r.firstNs = now;
    r.lastNs = now;
    r.delaysNs.push_back(static_cast<qint64>(now - *stamp));
    r.arrivals.emplace_back(*stamp, now);
  }

private:
  std::vector<Subscriber> _subs;
};

struct Held {
  std::vector<std::shared_ptr<Timed>> observers;
  std::vector<ObserverToken> tokens;
};

Held& held() {
  static Held h;
  return h;
}

qint64 processCpuUs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
}

std::shared_ptr<FunctionMethodGroup> benchGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("initialize"), [](qint64, Json) -> QCoro::Task<Json> {
    QCoro::Task<void> starting = QuoteService::initialize(Env::dev);
    co_await std::move(starting);
    co_return Json(true);
  });
  // {"observers": [[subscriber map, ...], ...]}: one observer per inner list.
  group->add(QStringLiteral("observe"), [](qint64, Json data) -> QCoro::Task<Json> {
    for (const Json& list : data["observers"]) {
      std::vector<Subscriber> subs;
      for (const Json& map : list) subs.push_back(SubscriberMap::fromMap(map));
      auto observer = std::make_shared<Timed>(std::move(subs));
      held().tokens.push_back(QuoteService::addObserver(std::static_pointer_cast<SocketObserver>(observer)));
      held().observers.push_back(std::move(observer));
    }
    co_return Json(static_cast<int>(held().observers.size()));
  });
  group->add(QStringLiteral("calls"), [](qint64, Json) -> QCoro::Task<Json> { co_return Json(record().calls); });
  group->add(QStringLiteral("record"), [](qint64, Json) -> QCoro::Task<Json> {
    Record& r = record();
    r.delaysNs.clear();
    r.delaysNs.reserve(1 << 20);
    r.arrivals.clear();
    r.arrivals.reserve(1 << 20);
    r.unstamped = 0;
    r.firstNs = r.lastNs = 0;
    r.cpuStartUs = processCpuUs();
    r.wallStartNs = static_cast<qint64>(sim::feed_frames::monotonicNs());
    r.recording = true;
    co_return Json(true);
  });
  // Stops recording; the delays sorted are summarised here. With {"raw":
  // true} the (stamp, arrival) pairs come along.
  group->add(QStringLiteral("stats"), [](qint64, Json data) -> QCoro::Task<Json> {
    Record& r = record();
    r.recording = false;
    std::vector<qint64> d = r.delaysNs;
    std::sort(d.begin(), d.end());
    const auto at = [&](double q) -> double {
      if (d.empty()) return 0;
      return static_cast<double>(d[std::min(d.size() - 1, static_cast<std::size_t>(q * static_cast<double>(d.size())))]) / 1e6;
    };
    const double wallS = static_cast<double>(static_cast<qint64>(sim::feed_frames::monotonicNs()) - r.wallStartNs) / 1e9;
    const double spanS = r.lastNs > r.firstNs ? static_cast<double>(r.lastNs - r.firstNs) / 1e9 : 0;
    Json pairs = Json::array();
    if (data.is_object() && data.value("raw", false)) {
      for (const auto& [stamp, at] : r.arrivals) pairs.push_back(Json::array({stamp, at}));
    }
    co_return Json{{"received", static_cast<qint64>(d.size())},
                   {"pairs", std::move(pairs)},
                   {"unstamped", r.unstamped},
                   {"p50_ms", at(0.50)},
                   {"p99_ms", at(0.99)},
                   {"max_ms", d.empty() ? 0.0 : static_cast<double>(d.back()) / 1e6},
                   {"span_s", spanS},
                   {"cpu_pct", wallS > 0 ? 100.0 * static_cast<double>(processCpuUs() - r.cpuStartUs) / 1e6 / wallS : 0}};
  });
  return group;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("relay_bench"), [](const Json& args) {
      return std::make_shared<qorvi::test::ProbeWindowInfo>(json::qstr(args["type"]), QStringLiteral("quote"), [] {
        return MethodGroupTable{{QStringLiteral("bench"), benchGroup()},
                                {QuoteMWHelper::kGroup, QuoteMWHelper::shared()}};
      });
    });
  });
}
