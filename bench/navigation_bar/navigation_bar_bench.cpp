// The tab layout's root page with the four tab pages the module registers
// (watchlist, market, trade, profile or its placeholder), under the providers
// the main window offers. One iteration selects the next tab through
// MainTabsManager and renders the window's next frame; the counter
// "hiddenPaints" counts paints that reached a tab page not selected (target 0),
// the time per iteration is the switch (target 4 ms median).
//
// The activity walk: a run that has shown 1,000 ids gets a list of those 1,000
// and one new id; one `next` passes over the 1,000 and opens the new one.
// Target: 1 µs per pass-over ("perPassOver").
#include "app/module/_main/config/routes.h"
#include "app/module/_main/pages/activity/activity_manager.h"
#include "app/module/_main/pages/navigation_bar/navigation_bar.h"
#include "app/module/_main/pages/navigation_bar/navigation_bar_host.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/providers/account_manager.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/fund_manager/fund_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app_theme/app_theme.h"
#include "async/blocking_wait.h"
#include "state/provider_scope.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStackedWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qorvi;
using module::main2::NavigationBar;

class PaintTally final : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) last = watched;
    if (event->type() == QEvent::Paint) ++paints[watched];
    return false;
  }
  std::map<QObject*, int> paints;
  QObject* last = nullptr;
};

void BM_TabSwitchToTheNextFrame(benchmark::State& state) {
  static const auto routes = std::make_shared<module::main2::RouterList>();  // registers the tab pages
  module::main2::NavigationBarHost::set({.connectivity = [] { return streams::Stream<bool>(); }, .fetchGreyMarketList = [] {}});
  QWidget root;
  root.resize(375, 720);
  providers::MainTabsManager tabs;
  state::ProviderScope::of(&root)
      .provide<theme::AppTheme>(&theme::AppTheme::instance())
      .provide<l10n::L10nProvider>(&l10n::L10nProvider::shared())
      .provide<providers::UserManager>(&providers::UserManager::shared())
      .provide<providers::AccountManager>(&providers::AccountManager::shared())
      .provide<providers::MainTabsManager>(&tabs)
      .provide<providers::TradeManager>(&providers::TradeManager::shared())
      .provide<providers::FundManager>(&providers::FundManager::shared())
      .provide<module::watchlist::WatchlistManager>(&module::watchlist::WatchlistManager::shared())
      .provide<providers::PermissionManager>(&providers::PermissionManager::shared())
      .provide<providers::MessageCenterViewModel>(&providers::MessageCenterViewModel::shared())
      .provide<providers::DynamicConfigManager>(&providers::DynamicConfigManager::shared())
      .provide<quote::GreyMarketQuoteProvider>(&quote::GreyMarketQuoteProvider::shared());
  auto* bar = new NavigationBar(&root);
  bar->resize(root.size());
  root.show();
  QImage frame(root.size(), QImage::Format_ARGB32_Premultiplied);
  // Every tab once, so each page has laid out and painted before timing.
  for (int i = 0; i < NavigationBar::kTabCount; ++i) {
    tabs.setCurrentBottomNavbarIndex(i);
    QCoreApplication::processEvents();
    QPainter p(&frame);
    root.render(&p);
  }
  PaintTally tally;
  for (int i = 0; i < NavigationBar::kTabCount; ++i) bar->page(i)->installEventFilter(&tally);
  int index = 0;
  std::int64_t hidden = 0;
  for (auto _ : state) {
    index = (index + 1) % NavigationBar::kTabCount;
    tally.paints.clear();
    tabs.setCurrentBottomNavbarIndex(index);
    QPainter p(&frame);
    root.render(&p);
    p.end();
    for (const auto& [page, n] : tally.paints) {
      if (page != bar->page(index)) hidden += n;
    }
  }
  state.counters["hiddenPaints"] = double(hidden);
  module::main2::NavigationBarHost::set({});
}
BENCHMARK(BM_TabSwitchToTheNextFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ActivityNextPassingOverShownIds(benchmark::State& state) {
  const int shown = int(state.range(0));
  QList<module::main2::PopActivityModel> list;
  for (int i = 0; i < shown; ++i) list.push_back({QStringLiteral("a%1").arg(i), QStringLiteral("/ghost/a")});
  int opened = 0;
  std::int64_t passes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QList<module::main2::PopActivityModel> next = list;
    next.push_back({QStringLiteral("new"), QStringLiteral("/ghost/new")});
    module::main2::ActivityManager::Services s;
    s.request = [next]() -> QCoro::Task<QList<module::main2::PopActivityModel>> { co_return next; };
    s.loggedIn = [] { return false; };
    s.flag = [](const QString&) { return false; };
    s.open = [&opened](QWidget*, QString) -> QCoro::Task<void> {
      ++opened;
      co_return;
    };
    module::main2::ActivityManager manager(std::move(s));
    // The 1,000 taken up by earlier pop-ups of the run.
    async::blockingWait(manager.updatePopupActivities());
    for (int i = 0; i < shown; ++i) async::blockingWait(manager.next(nullptr));
    async::blockingWait(manager.updatePopupActivities());
    state.ResumeTiming();
    async::blockingWait(manager.next(nullptr));
    passes += shown;
  }
  benchmark::DoNotOptimize(opened);
  state.counters["perPassOver"] = benchmark::Counter(double(passes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ActivityNextPassingOverShownIds)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
