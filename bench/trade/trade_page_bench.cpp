// The side bar's trade page: the first activation of its key to the first
// frame that paints the page, later switches back to it (the page is kept),
// and the switch to a key without a page (the placeholder) in the same run;
// then the page's order-book column fed 2,000 books a second for its symbol
// at 10 levels a side: repaints a second and the paint of its two lists.
#include "app/core/profile/app_profile.h"
#include "app/module/main/pages/desktop_main_layout/indexed_stack_body.h"
#include "app/module/main/pages/trade/index/trade_page.h"
#include "app/module/main/pages/trade/index/trade_page_columns.h"
#include "app/module/main/pages/trade/index/trade_page_container.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/assets/trade_assets_container.h"
#include "app/module/utils/watchlist/left_list/self_stock_page.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/handicap/handicap_level.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/module/utils/handicap/handicap_permission_guide.h"
#include "app/module/utils/trade/handicap/trade_page_handicap.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_container.h"
#include "app/module/utils/trade/page/trade_page_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/table/grid_view.h"
#include "error_guard/error_guard.h"
#include "frame/frame_clock.h"
#include "hot_keys/hot_keys_manager.h"
#include "support/no_hot_keys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::module::main;
using main_layout::MainLayoutNavigator;

void useHotKeys() {
  static bench::NoHotKeys platform;
  static bool set = false;
  if (!set) hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  set = true;
}

void settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// Seen when a widget of the watched class paints.
class PaintSeen final : public QObject {
public:
  bool seen = false;

protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && qobject_cast<TradePage*>(o) != nullptr) seen = true;
    return false;
  }
};

// The main window's page area with the trade page and a key without a page.
struct Body {
  std::unique_ptr<MainLayoutNavigator> nav;
  std::unique_ptr<IndexedStackBody> body;
  Body() {
    nav = std::make_unique<MainLayoutNavigator>();
    nav->setActiveBarKey(QStringLiteral("home"));
    body = std::make_unique<IndexedStackBody>(*nav, new QWidget);
    body->resize(1380, 860);
    body->show();
    QCoreApplication::processEvents();
  }
  // To the first frame that paints the shown page: ms.
  double switchTo(const QString& key, PaintSeen& seen, bool tradePage) {
    seen.seen = false;
    const auto start = std::chrono::steady_clock::now();
    nav->setActiveBarKey(key);
    for (int round = 0; round < 200; ++round) {
      QCoreApplication::processEvents();
      if (!tradePage || seen.seen) break;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
};

// Real-time Hong Kong quotes (arg): the order book shows levels, else its upgrade guide.
void grantQuotes(bool realtime) {
  providers::QuotePermissionArea area;
  if (realtime) {
    area.mainland.hk = providers::QuotePermission::level2;
    area.nonMainland.hk = providers::QuotePermission::level2;
    area.userType = QStringLiteral("1");
    providers::PermissionManager::shared().setPermissionV2(area);
  } else {
    providers::PermissionManager::shared().setPermissionV2(std::nullopt);
  }
}

void setUpApp() {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  useHotKeys();
  l10n::L10n::load(QStringLiteral("zh_CN"));
  IndexedStackBody::registerPage(QStringLiteral("trade"), [] { return new TradePageContainer(); });
  module::CurrentStockManager::instance().updateSelectedStock(QStringLiteral("00700.HK"), {.addToRecentlyViewed = false});
}

// arg 0: first activations, each on a new page area (after one warm-up).
void BM_TradePageFirstActivation(benchmark::State& state) {
  setUpApp();
  grantQuotes(state.range(0) != 0);
  PaintSeen seen;
  qApp->installEventFilter(&seen);
  {
    Body warm;
    (void)warm.switchTo(QStringLiteral("trade"), seen, true);
  }
  std::vector<double> first, back, empty;
  for (auto _ : state) {
    state.PauseTiming();
    Body b;
    state.ResumeTiming();
    first.push_back(b.switchTo(QStringLiteral("trade"), seen, true));
    state.PauseTiming();
    for (int i = 0; i < 5; ++i) {
      (void)b.switchTo(QStringLiteral("home"), seen, false);
      empty.push_back(b.switchTo(QStringLiteral("market"), seen, false));
      back.push_back(b.switchTo(QStringLiteral("trade"), seen, true));
    }
    state.ResumeTiming();
  }
  qApp->removeEventFilter(&seen);
  state.counters["first_p50_ms"] = percentile(first, 0.5);
  state.counters["first_max_ms"] = percentile(first, 1.0);
  state.counters["switch_back_p50_ms"] = percentile(back, 0.5);
  state.counters["switch_back_p95_ms"] = percentile(back, 0.95);
  state.counters["empty_page_switch_p50_ms"] = percentile(empty, 0.5);
}
BENCHMARK(BM_TradePageFirstActivation)->Arg(1)->Arg(0)->Iterations(10)->Unit(benchmark::kMillisecond);

// Where a switch back goes: the visibility change of the page (order panel
// and chart hot keys), and one paint of the whole page, apart.
void BM_TradePageSwitchBackParts(benchmark::State& state) {
  setUpApp();
  grantQuotes(state.range(0) != 0);
  PaintSeen seen;
  Body b;
  (void)b.switchTo(QStringLiteral("trade"), seen, true);
  auto* container = qobject_cast<TradePageContainer*>(b.body->builtPage(QStringLiteral("trade")));
  TradePage* page = container ? container->page() : nullptr;
  if (page == nullptr) {
    state.SkipWithError("no trade page");
    return;
  }
  settle(300);
  std::vector<double> visible, paint;
  std::map<QString, std::vector<double>> parts;
  // Re-blurs of the order book's upgrade guide (delayed quotes) over the loop.
  const auto blurs = [page] {
    int n = 0;
    for (auto* guide : page->findChildren<module::handicap::HandicapPermissionGuide*>()) n += guide->blurCount();
    return n;
  };
  const int blurs0 = blurs();
  const std::vector<std::pair<QString, QWidget*>> regions = {
      {QStringLiteral("watchlist"), page->watchlist()},
      {QStringLiteral("order_column"), page->orderEntry()->parentWidget()},
      {QStringLiteral("order_panel"), page->orderEntry()},
      {QStringLiteral("asset_summary"), page->assets()},
      {QStringLiteral("book_column"), page->handicapColumn()},
      {QStringLiteral("chart_column"), page->chartColumn()},
      {QStringLiteral("below"), page->ordersAndPositions()}};
  for (auto _ : state) {
    page->setPageVisible(false);
    QElapsedTimer t;
    t.start();
    page->setPageVisible(true);
    visible.push_back(double(t.nsecsElapsed()) / 1e6);
    t.restart();
    page->repaint();
    paint.push_back(double(t.nsecsElapsed()) / 1e6);
    for (const auto& [name, w] : regions) {
      t.restart();
      w->repaint();
      parts[name].push_back(double(t.nsecsElapsed()) / 1e6);
    }
  }
  state.counters["guide_blurs_per_iteration"] = double(blurs() - blurs0) / double(state.iterations());
  // And while nothing changes.
  const int idle0 = blurs();
  settle(1000);
  state.counters["guide_blurs_idle_per_s"] = blurs() - idle0;
  for (const auto& [name, times] : parts) state.counters[(name + QStringLiteral("_paint_ms")).toStdString()] = percentile(times, 0.5);
  state.counters["set_visible_p50_ms"] = percentile(visible, 0.5);
  state.counters["page_paint_p50_ms"] = percentile(paint, 0.5);
}
BENCHMARK(BM_TradePageSwitchBackParts)->Arg(1)->Arg(0)->Iterations(20)->Unit(benchmark::kMillisecond);

// Window repaints of the order book's lists (both in one frame count once).
class ListPaints final : public QObject {
public:
  explicit ListPaints(frame::FrameClock& clock) : _clock(clock) {}
  int paints = 0;
  int frames = 0;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      if (_clock.frameCount() != _last) {
        _last = _clock.frameCount();
        ++frames;
      }
    }
    return false;
  }

private:
  frame::FrameClock& _clock;
  quint64 _last = ~quint64(0);
};

quote::OrderModel book(int round) {
  quote::OrderModel b;
  b.symbol = QStringLiteral("00700.HK");
  for (int i = 0; i < 10; ++i) {
    b.askList.push_back({320.2 + 0.2 * (i + 1), qint64(1000 + 100 * i + (round % 7) * 100), qint64(3 + i)});
    b.bidList.push_back({320.2 - 0.2 * i, qint64(800 + 100 * i + (round % 5) * 100), qint64(2 + i)});
  }
  return b;
}

void BM_TradeOrderBookColumnFeed(benchmark::State& state) {
  useHotKeys();
  l10n::L10n::load(QStringLiteral("zh_CN"));
  providers::QuotePermissionArea area;
  area.mainland.hk = providers::QuotePermission::level2;
  area.nonMainland.hk = providers::QuotePermission::level2;
  area.userType = QStringLiteral("1");
  providers::PermissionManager::shared().setPermissionV2(area);
  module::trade::TradePageViewModel vm;
  QWidget window;
  auto* column = new TradeHandicapColumn(vm, &window);
  column->renew(QStringLiteral("00700.HK"));
  window.resize(216, 604);
  column->setGeometry(window.rect());
  window.show();
  settle(300);
  module::handicap::HandicapLevel* levels = column->panel()->panel()->levelView()->level();
  if (levels->config().depth != profile::Level::ten) state.SkipWithError("the book does not show 10 levels");
  ListPaints paints(frame::FrameClock::of(levels->askList()));
  levels->askList()->viewport()->installEventFilter(&paints);
  levels->bidList()->viewport()->installEventFilter(&paints);
  int round = 0;
  for (auto _ : state) {
    levels->applyPush(book(round++));
    settle(100);
    paints.paints = paints.frames = 0;
    QTimer feed;
    // Two books a millisecond tick: 2,000 a second.
    QObject::connect(&feed, &QTimer::timeout, [&] {
      levels->applyPush(book(round++));
      levels->applyPush(book(round++));
    });
    QElapsedTimer wall;
    const int pushed0 = round;
    wall.start();
    feed.start(1);
    QEventLoop loop;
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    loop.exec();
    feed.stop();
    const double ms = static_cast<double>(wall.elapsed());
    state.counters["books_per_s"] = (round - pushed0) * 1000.0 / ms;
    state.counters["repaints_per_s"] = paints.frames * 1000.0 / ms;
    state.counters["list_paints_per_s"] = paints.paints * 1000.0 / ms;
  }
  // The paint of both lists of the column, in the same run.
  std::vector<double> wall;
  for (int i = -10; i < 500; ++i) {
    levels->applyPush(book(round++));
    QElapsedTimer t;
    t.start();
    levels->askList()->viewport()->repaint();
    levels->bidList()->viewport()->repaint();
    if (i >= 0) wall.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  state.counters["paint_p50_ms"] = percentile(wall, 0.5);
  state.counters["paint_p99_ms"] = percentile(wall, 0.99);
}
BENCHMARK(BM_TradeOrderBookColumnFeed)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
