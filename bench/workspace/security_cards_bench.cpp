// Sixteen security cards in one link group on a shown workspace tab (8 K-line,
// 2 horizontal and 2 vertical order books, 2 tick and 2 finance cards), the
// quotes from the simulator over TLS (the simulator on a thread of its own):
//
// - BM_PickToFrame: the user picks a security in the first K-line card's
//   search field; measured from the pick to the end of the window's frame
//   (its repaint pass) in which every card holds the new symbol (both symbols in the quote cache;
//   the charts may still be loading). Target p95 ≤ 40 ms. Per pick the counters
//   also give the canvas rebuilds (target exactly 1), the store writes (1) and,
//   per market socket, the subscription requests the simulator received (one
//   update per market: one request per command and direction; those that
//   changed what the socket holds, and all of them), and where the time went:
//   the pick itself, the paints until the frame, that frame's paint.
// - BM_ThousandSwitches: 1,000 picks back and forth, then the registered
//   quote observers, the hub's subscribed symbols and the simulator's
//   subscriptions against their values before (target: equal).
#include "app/module/custom/card/finance/finance_card_data.h"
#include "app/module/custom/card/handicap/handicap_card_data.h"
#include "app/module/custom/card/kline/kline_card_data.h"
#include "app/module/custom/card/kline/kline_cc_view.h"
#include "app/module/custom/card/tick_trade/tick_trade_card_data.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/service/quote_service.h"
#include "ccview/cc_card_manager.h"
#include "ccview/cc_layout.h"
#include "ccview/cc_link_event.h"
#include "ccview/cc_link_manager.h"
#include "ccview/cc_view_container.h"
#include "support/bench_loop.h"
#include "support/subscription_requests.h"
#include "support/live_quotes.h"
#include "support/paint_timer.h"
#include "support/paint_watch.h"
#include "workspace_canvas.h"

#include <QElapsedTimer>
#include <QWidget>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace qorvi;
using bench::waitFor;
using providers::custom::CustomManager;

const QString kFirst = QStringLiteral("00700.hk");
const QString kSecond = QStringLiteral("09988.hk");

// The symbol a security card's record holds, or none for other cards.
std::optional<QString> symbolOf(const ccview::CCCard& card) {
  const ccview::CCCardConfig& c = card.liveConfig();
  if (const auto* d = c.dataAs<module::custom::KlineCardData>()) return d->symbol;
  if (const auto* d = c.dataAs<module::custom::HandicapCardData>()) return d->assetId;
  if (const auto* d = c.dataAs<module::custom::TickTradeCardData>()) return d->assetId;
  if (const auto* d = c.dataAs<module::custom::FinanceCardData>()) return d->assetId;
  return std::nullopt;
}

void setSymbol(ccview::CCCardConfig& c, const QString& symbol) {
  if (auto* d = c.dataAs<module::custom::KlineCardData>()) d->symbol = symbol;
  if (auto* d = c.dataAs<module::custom::HandicapCardData>()) d->assetId = symbol;
  if (auto* d = c.dataAs<module::custom::TickTradeCardData>()) d->assetId = symbol;
  if (auto* d = c.dataAs<module::custom::FinanceCardData>()) d->assetId = symbol;
}

struct Placed {
  const char* type;
  double x, y;
};

// 8 K-line cards in two rows of four, the books beside them, the tick and
// finance cards below: a 2,100 × 1,300 canvas.
const std::vector<Placed>& placement() {
  static const std::vector<Placed> cards = {
      {"kline", 0, 0},       {"kline", 345, 0},      {"kline", 690, 0},      {"kline", 1035, 0},
      {"kline", 0, 378},     {"kline", 345, 378},    {"kline", 690, 378},    {"kline", 1035, 378},
      {"self_handicap_card_horizontal", 1380, 0},    {"self_handicap_card_horizontal", 1380, 394},
      {"self_handicap_card_vertical", 1752, 0},      {"self_handicap_card_vertical", 1752, 388},
      {"tick_trade_statistic", 0, 756},              {"tick_trade_statistic", 372, 756},
      {"finance_data_card", 744, 756},               {"finance_data_card", 1116, 756},
  };
  return cards;
}

class Workspace final : public bench::WorkspaceCanvas {
public:
  // Empty when the tab shows all sixteen cards on kFirst, else why not.
  QString start() {
    if (QString error = WorkspaceCanvas::start([] { return cards(); }, QSize(2100, 1300)); !error.isEmpty()) return error;
    if (!waitFor([&] { return cardsOn(kFirst) == 16; }, 20000)) return QStringLiteral("the tab did not show its sixteen cards");
    requests.emplace(broker());
    // Both securities in the quote cache, every card settled on each once.
    for (const QString& symbol : {kSecond, kFirst}) {
      if (!pickAndPaint(symbol)) return QStringLiteral("a warm-up pick did not reach every card");
      settle();
    }
    return {};
  }

  // The number of security cards holding `symbol`.
  [[nodiscard]] int cardsOn(const QString& symbol) const {
    if (!layout) return 0;
    int n = 0;
    for (const auto& card : layout->cards()) n += symbolOf(*card) == symbol ? 1 : 0;
    return n;
  }

  // The user's pick in the first K-line card's search field.
  void pick(const QString& symbol) {
    ccview::CCViewContainer* frame = layout->frameOf(QStringLiteral("kline_0"));
    pickIn(*frame, symbol);
  }

  // Where the last pickAndPaint spent its time: the pick itself, every paint
  // of the canvas and its widgets until the frame, and that frame's paint.
  struct Phases {
    double pickMs = 0;
    double paintMs = 0;
    double framePaintMs = 0;
    // From the pick to the end of the frame in which every card holds the symbol.
    double toFrameMs = 0;
  };
  Phases phases;

  // Picks, then runs the loop until a frame of the window (its whole repaint
  // pass) ends in which every card holds `symbol`; false after 5 s. The end
  // is taken when that frame ends, not when the loop next looks.
  bool pickAndPaint(const QString& symbol) {
    bool painted = false;
    phases = {};
    QElapsedTimer since;
    bench::PaintWatch watch(layout, [&](double ms, bool frame) {
      if (!frame) {
        phases.paintMs += ms;
        return;
      }
      if (painted || cardsOn(symbol) != 16) return;
      painted = true;
      phases.framePaintMs = ms;
      phases.toFrameMs = double(since.nsecsElapsed()) / 1e6;
    });
    since.start();
    pick(symbol);
    phases.pickMs = double(since.nsecsElapsed()) / 1e6;
    return waitFor([&] {
      // Nothing else asked for a frame: ask for one.
      if (!painted && cardsOn(symbol) == 16) layout->update();
      return painted;
    }, 5000);
  }

  [[nodiscard]] static std::size_t observers() {
    return quote::QuoteService::shared().observerHub().container().all().size();
  }
  [[nodiscard]] static int indexedSymbols() { return quote::QuoteService::shared().observerHub().container().indexSize(); }

  std::optional<bench::SubscriptionRequests> requests;

private:
  static void pickIn(ccview::CCViewContainer& frame, const QString& symbol);

  // The cards of placement(), all in group 1 on kFirst; none when a type is
  // not registered.
  [[nodiscard]] static std::vector<ccview::CCCardConfig> cards() {
    std::vector<ccview::CCCardConfig> cards;
    int i = 0;
    for (const Placed& p : placement()) {
      const QString type = QString::fromLatin1(p.type);
      if (!ccview::CCCardManager::shared().canBuild(type)) return {};
      auto c = ccview::CCCardManager::shared().findDefaultConfig(type)(p.x, p.y, i);
      c.id = type + QStringLiteral("_") + QString::number(i);
      c.groupId = 1;
      setSymbol(c, kFirst);
      cards.push_back(std::move(c));
      ++i;
    }
    return cards;
  }
};

void Workspace::pickIn(ccview::CCViewContainer& frame, const QString& symbol) {
  dynamic_cast<module::custom::KlineCCView&>(frame.card()).onSearchPick(symbol, core::AssetTargetType::stock);
}

void BM_PickToFrame(benchmark::State& state) {
  QString error;
  Workspace* w = bench::sharedInstance<Workspace>(&error);
  if (!w) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  std::vector<double> ms;
  std::vector<double> rebuilds, writes, hk, hs, us, hkSent, pickMs, paintMs, frameMs;
  bool second = true;
  for (auto _ : state) {
    const QString symbol = second ? kSecond : kFirst;
    second = !second;
    const int rebuild0 = w->layout->rebuildCount();
    const int writes0 = CustomManager::shared().writesMade();
    const int hk0 = w->requests->of(sim::Market::hk);
    const int hkSent0 = w->requests->requestsOf(sim::Market::hk);
    const int hs0 = w->requests->of(sim::Market::hs);
    const int us0 = w->requests->of(sim::Market::us);
    if (!w->pickAndPaint(symbol)) {
      state.SkipWithError("a pick did not reach every card");
      return;
    }
    const double elapsed = w->phases.toFrameMs;
    ms.push_back(elapsed);
    pickMs.push_back(w->phases.pickMs);
    paintMs.push_back(w->phases.paintMs);
    frameMs.push_back(w->phases.framePaintMs);
    state.SetIterationTime(elapsed / 1000.0);
    state.PauseTiming();
    w->settle();
    rebuilds.push_back(w->layout->rebuildCount() - rebuild0);
    writes.push_back(CustomManager::shared().writesMade() - writes0);
    hk.push_back(w->requests->of(sim::Market::hk) - hk0);
    hkSent.push_back(w->requests->requestsOf(sim::Market::hk) - hkSent0);
    hs.push_back(w->requests->of(sim::Market::hs) - hs0);
    us.push_back(w->requests->of(sim::Market::us) - us0);
    state.ResumeTiming();
  }
  using bench::maxOf;
  using bench::minOf;
  state.counters["p50_ms"] = bench::percentile(ms, 0.5);
  state.counters["p95_ms"] = bench::percentile(ms, 0.95);
  state.counters["pick_p50_ms"] = bench::percentile(pickMs, 0.5);
  state.counters["paint_p50_ms"] = bench::percentile(paintMs, 0.5);
  state.counters["frame_paint_p50_ms"] = bench::percentile(frameMs, 0.5);
  state.counters["rebuilds_max"] = maxOf(rebuilds);
  state.counters["rebuilds_min"] = minOf(rebuilds);
  state.counters["writes_max"] = maxOf(writes);
  state.counters["writes_min"] = minOf(writes);
  state.counters["hk_requests_max"] = maxOf(hk);
  state.counters["hk_requests_sent_max"] = maxOf(hkSent);
  state.counters["hs_requests_max"] = maxOf(hs);
  state.counters["us_requests_max"] = maxOf(us);
  std::printf("pick to frame p50 %.1f ms, p95 %.1f ms (target p95 <= 40 ms); per pick rebuilds %g..%g, store writes "
              "%g..%g (target 1), subscription requests per market hk <= %g, hs <= %g, us <= %g (changing ones; "
              "hk all sent <= %g)\n",
              bench::percentile(ms, 0.5), bench::percentile(ms, 0.95), minOf(rebuilds), maxOf(rebuilds), minOf(writes),
              maxOf(writes), maxOf(hk), maxOf(hs), maxOf(us), maxOf(hkSent));
  std::printf("  where (p50): the pick %.1f ms, every paint until the frame's end %.1f ms, that frame %.1f ms\n",
              bench::percentile(pickMs, 0.5), bench::percentile(paintMs, 0.5), bench::percentile(frameMs, 0.5));
}
BENCHMARK(BM_PickToFrame)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_ThousandSwitches(benchmark::State& state) {
  QString error;
  Workspace* w = bench::sharedInstance<Workspace>(&error);
  if (!w) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  for (auto _ : state) {
    w->settle();
    const std::size_t observers0 = Workspace::observers();
    const int indexed0 = Workspace::indexedSymbols();
    const QStringList wire0 = w->requests->texts();
    for (int i = 0; i < 1000; ++i) {
      w->pick(i % 2 == 0 ? kSecond : kFirst);
      // The widgets the cards let go of go at once, as the outer loop deletes them.
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Back on kFirst with every answer in.
    if (!w->pickAndPaint(kFirst)) {
      state.SkipWithError("the last pick did not reach every card");
      return;
    }
    w->settle();
    w->settle();
    state.counters["observers_before"] = double(observers0);
    state.counters["observers_after"] = double(Workspace::observers());
    state.counters["indexed_before"] = indexed0;
    state.counters["indexed_after"] = Workspace::indexedSymbols();
    const QStringList wire1 = w->requests->texts();
    state.counters["wire_before"] = wire0.size();
    state.counters["wire_after"] = wire1.size();
    std::printf("after 1,000 switches: observers %zu -> %zu, subscribed symbols %d -> %d, simulator subscriptions "
                "%lld -> %lld (%s; target equal)\n",
                observers0, Workspace::observers(), indexed0, Workspace::indexedSymbols(), (long long)wire0.size(),
                (long long)wire1.size(), wire0 == wire1 ? "same entries" : "entries differ");
  }
}
BENCHMARK(BM_ThousandSwitches)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
