// The whole workspace on one shown tab: two cards of every registered type
// (the trade panel only once the build has it), all in link group 1 on a
// 2,560 × 1,440 canvas, the quotes from the simulator over TLS (the simulator
// on a thread of its own).
//
// - BM_SelfSelectPickToFrame: the user selects a stock in the first
//   self-select card's list; measured from the selection to the end of the
//   paint of the frame in which every card that follows a security holds the
//   new one (both securities in the quote cache; answers that arrive later
//   are not counted). Target p95 ≤ 50 ms. Per pick the counters give the
//   canvas rebuilds, the store writes and the shares to other windows (target
//   1 each), and the longest the window thread was held while the answers
//   came in afterwards (target ≤ 16 ms). The longest turn of the window
//   thread from the pick until the answers are in (the pick's own call and
//   the frame included; target ≤ 16 ms), with the thread's CPU in it,
//   against the same run's baseline: a repaint of the whole settled window,
//   nothing changed.
#include "app/module/custom/card/finance/finance_card_data.h"
#include "app/module/custom/card/handicap/handicap_card_data.h"
#include "app/module/custom/card/kline/kline_card_data.h"
#include "app/module/custom/card/self_select/self_select_card.h"
#include "app/module/utils/watchlist/left_list/self_stock_page.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/module/custom/card/tick_trade/tick_trade_card_data.h"
#include "app/module/custom/card/trade_panel/trade_panel_card_data.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "ccview/cc_card_manager.h"
#include "ccview/cc_layout.h"
#include "ccview/cc_view_container.h"
#include "support/bench_loop.h"
#include "support/paint_timer.h"
#include "support/paint_watch.h"
#include "support/stall_probe.h"
#include "workspace_canvas.h"

#include <QElapsedTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace qorvi;
using bench::waitFor;
using module::custom::SelfSelectCard;
using providers::custom::CustomManager;

const QString kFirst = QStringLiteral("00700.hk");
const QString kSecond = QStringLiteral("09988.hk");
const QString kPicker = QStringLiteral("self_select_card_0");
constexpr int kCanvasWidth = 2560;
constexpr int kCanvasHeight = 1440;

// The security a card shows, or none for the cards that follow none.
std::optional<QString> symbolOf(const ccview::CCCard& card) {
  if (const auto* self = dynamic_cast<const SelfSelectCard*>(&card)) return self->viewModel().selectedSymbol();
  const ccview::CCCardConfig& c = card.liveConfig();
  if (const auto* d = c.dataAs<module::custom::KlineCardData>()) return d->symbol;
  if (const auto* d = c.dataAs<module::custom::HandicapCardData>()) return d->assetId;
  if (const auto* d = c.dataAs<module::custom::TickTradeCardData>()) return d->assetId;
  if (const auto* d = c.dataAs<module::custom::FinanceCardData>()) return d->assetId;
  if (const auto* d = c.dataAs<module::custom::TradePanelCardData>()) return d->assetId;
  return std::nullopt;
}

void setSymbol(ccview::CCCardConfig& c, const QString& symbol) {
  if (auto* d = c.dataAs<module::custom::KlineCardData>()) d->symbol = symbol;
  if (auto* d = c.dataAs<module::custom::HandicapCardData>()) d->assetId = symbol;
  if (auto* d = c.dataAs<module::custom::TickTradeCardData>()) d->assetId = symbol;
  if (auto* d = c.dataAs<module::custom::FinanceCardData>()) d->assetId = symbol;
  if (auto* d = c.dataAs<module::custom::TradePanelCardData>()) d->assetId = symbol;
}

class Workspace final : public bench::WorkspaceCanvas {
public:
  // Empty when the tab shows every card on kFirst, else why not.
  QString start() {
    if (QString error = WorkspaceCanvas::start([this] { return cards(); }, QSize(kCanvasWidth, kCanvasHeight));
        !error.isEmpty()) {
      return error;
    }
    if (!waitFor([&] { return int(layout->cards().size()) == 2 * int(types.size()); }, 20000)) {
      return QStringLiteral("the tab did not show all its cards");
    }
    // Both securities in the quote cache, every card settled on each once.
    for (const QString& symbol : {kSecond, kFirst}) {
      if (!pickAndPaint(symbol)) return QStringLiteral("a warm-up pick did not reach every card");
      settle();
    }
    return {};
  }

  // The cards that follow a security.
  [[nodiscard]] int followers() const {
    int n = 0;
    for (const auto& card : layout->cards()) n += symbolOf(*card).has_value() ? 1 : 0;
    return n;
  }
  [[nodiscard]] int cardsOn(const QString& symbol) const {
    int n = 0;
    for (const auto& card : layout->cards()) n += symbolOf(*card) == symbol ? 1 : 0;
    return n;
  }

  // The user's selection of a stock row in the first self-select card.
  void pick(const QString& symbol) const {
    auto& card = dynamic_cast<SelfSelectCard&>(layout->frameOf(kPicker)->card());
    card.viewModel().selfStockVm().onStockTap(card.body(), symbol);
  }

  // Picks, then runs the loop flat out until a paint of the canvas ends after
  // every following card holds `symbol`; false after 5 s. The parts: the
  // pick's own call (the group's cards told), the turns until every card
  // holds the symbol, and the frame.
  bool pickAndPaint(const QString& symbol) {
    const int all = followers();
    bool allThere = false;
    bool painted = false;
    QElapsedTimer t;
    t.start();
    bench::PaintWatch watch(layout, [&] { painted = painted || allThere; });
    pick(symbol);
    pickMs = double(t.nsecsElapsed()) / 1e6;
    heldMs = 0;
    return bench::spinUntil([&] {
      if (!allThere && cardsOn(symbol) == all) {
        allThere = true;
        heldMs = double(t.nsecsElapsed()) / 1e6;
        // A frame must follow; what the pick made dirty is what it paints.
        layout->update(QRect(0, 0, 1, 1));
      }
      return painted;
    }, 5000);
  }

  double pickMs = 0;
  // When every card held the symbol.
  double heldMs = 0;

  QStringList types;

private:
  // Two of every type, placed in rows across the canvas; a row that would
  // leave the canvas starts over at the top, 40 lower, over the cards there.
  [[nodiscard]] std::vector<ccview::CCCardConfig> cards() {
    for (const ccview::CCCardInfo& info : ccview::CCCardManager::shared().infos()) {
      if (ccview::CCCardManager::shared().canBuild(info.type)) types << info.type;
    }
    std::vector<ccview::CCCardConfig> cards;
    double x = 0;
    double y = 0;
    double rowHeight = 0;
    double restart = 0;
    int serial = 0;
    for (int copy = 0; copy < 2; ++copy) {
      for (const QString& type : types) {
        auto c = ccview::CCCardManager::shared().findDefaultConfig(type)(0, 0, serial);
        if (x + c.width > kCanvasWidth) {
          x = 0;
          y += rowHeight;
          rowHeight = 0;
        }
        if (y + c.height > kCanvasHeight) {
          restart += 40;
          y = restart;
        }
        c.x = x;
        c.y = y;
        x += c.width;
        rowHeight = std::max(rowHeight, c.height);
        c.id = type + QStringLiteral("_") + QString::number(copy);
        c.zIndex = ++serial;
        c.groupId = 1;
        setSymbol(c, kFirst);
        cards.push_back(std::move(c));
      }
    }
    return cards;
  }
};

void BM_SelfSelectPickToFrame(benchmark::State& state) {
  QString error;
  Workspace* w = bench::sharedInstance<Workspace>(&error);
  if (!w) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  std::vector<double> ms;
  std::vector<double> rebuilds, writes, shares, heldAfter, picks, held;
  std::vector<double> turn, turnCpu, stretch, bare;
  bool second = true;
  for (auto _ : state) {
    const QString symbol = second ? kSecond : kFirst;
    second = !second;
    const int rebuild0 = w->layout->rebuildCount();
    const int writes0 = CustomManager::shared().writesMade();
    const int shares0 = CustomManager::shared().sharesMade();
    QElapsedTimer t;
    t.start();
    std::optional<bench::StallProbe> whole(std::in_place);
    if (!w->pickAndPaint(symbol)) {
      state.SkipWithError("a pick did not reach every card");
      return;
    }
    const double elapsed = double(t.nsecsElapsed()) / 1e6;
    ms.push_back(elapsed);
    picks.push_back(w->pickMs);
    held.push_back(w->heldMs);
    state.SetIterationTime(elapsed / 1000.0);
    state.PauseTiming();
    {
      bench::StallProbe probe;
      bench::WorkspaceCanvas::settle();
      heldAfter.push_back(probe.longestCpuMs);
    }
    turn.push_back(whole->longestMs);
    turnCpu.push_back(whole->cpuInLongestMs);
    stretch.push_back(whole->longestCpuMs);
    whole.reset();
    {
      const double cpu0 = bench::threadCpuMs();
      w->window.repaint();
      bare.push_back(bench::threadCpuMs() - cpu0);
    }
    rebuilds.push_back(w->layout->rebuildCount() - rebuild0);
    writes.push_back(CustomManager::shared().writesMade() - writes0);
    shares.push_back(CustomManager::shared().sharesMade() - shares0);
    state.ResumeTiming();
  }
  using bench::maxOf;
  using bench::minOf;
  state.counters["cards"] = double(w->layout->cards().size());
  state.counters["followers"] = w->followers();
  state.counters["p50_ms"] = bench::percentile(ms, 0.5);
  state.counters["p95_ms"] = bench::percentile(ms, 0.95);
  state.counters["rebuilds_max"] = maxOf(rebuilds);
  state.counters["rebuilds_min"] = minOf(rebuilds);
  state.counters["writes_max"] = maxOf(writes);
  state.counters["writes_min"] = minOf(writes);
  state.counters["shares_max"] = maxOf(shares);
  state.counters["shares_min"] = minOf(shares);
  state.counters["held_after_ms"] = maxOf(heldAfter);
  state.counters["longest_turn_ms_p50"] = bench::percentile(turn, 0.5);
  state.counters["longest_turn_ms_p99"] = bench::percentile(turn, 0.99);
  state.counters["cpu_in_longest_turn_ms_p99"] = bench::percentile(turnCpu, 0.99);
  state.counters["longest_cpu_stretch_ms_p50"] = bench::percentile(stretch, 0.5);
  state.counters["longest_cpu_stretch_ms_p99"] = bench::percentile(stretch, 0.99);
  state.counters["bare_window_repaint_ms_p50"] = bench::percentile(bare, 0.5);
  state.counters["pick_call_p50_ms"] = bench::percentile(picks, 0.5);
  state.counters["all_hold_p50_ms"] = bench::percentile(held, 0.5);
  std::printf("the pick's call p50 %.1f ms, every card on the symbol p50 %.1f ms\n", bench::percentile(picks, 0.5),
              bench::percentile(held, 0.5));
  std::printf("%zu cards of %lld types (%s), %d following the group: pick to frame p50 %.1f ms, p95 %.1f ms (target "
              "p95 <= 50 ms); per pick rebuilds %g..%g, store writes %g..%g, shares %g..%g (target 1); the window "
              "thread held at most %.1f ms while the answers came in (target <= 16 ms)\n",
              w->layout->cards().size(), (long long)w->types.size(), qPrintable(w->types.join(QLatin1Char(','))),
              w->followers(), bench::percentile(ms, 0.5), bench::percentile(ms, 0.95), minOf(rebuilds),
              maxOf(rebuilds), minOf(writes), maxOf(writes), minOf(shares), maxOf(shares), maxOf(heldAfter));
}
BENCHMARK(BM_SelfSelectPickToFrame)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
