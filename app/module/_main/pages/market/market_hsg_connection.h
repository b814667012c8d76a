// The Stock Connect tab of the market page (inner tab 1): the mainland index
// carousel, the A-share rise/fall overview, the money-flow card and the five
// Stock Connect rankings under a northbound/southbound switch, over one
// MarketHSGConnectionVM it creates and offers by type.
//
// It reloads (loadData) when the Stock Connect tab is chosen again, when the
// market bottom tab is chosen, when the market tabs come back on screen while
// it is the inner tab, on a return to the application (at most every 10 s:
// every activation of the main window counts as one), when a page above it
// closes, when the mainland quote socket reconnects with real-time quotes,
// and at 09:30 Hong Kong time. Pulling down runs the view model's refresh.
#pragma once

#include "app/module/_main/pages/market/market_tab_triggers.h"
#include "app/module/utils/market/hsg/market_hsg_connection_vm.h"
#include "app/providers/dynamic_config/app_config_records.h"
#include "clock/clock.h"
#include "navigator/route_observer.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedWidget;

namespace qorvi::ui {
class CustomTabBar;
class SmartRefresher;
class StatusPlaceholder;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::providers {
class MainTabsManager;
}

namespace qorvi::module::market {
class MarketModel;
class StockIndexSlides;
namespace hsg {
class MarketOverview;
class MoneyFlowContainer;
class RankTable;
}  // namespace hsg
}  // namespace qorvi::module::market

namespace qorvi::module::main2::market {

using module::market::hsg::MarketHSGConnectionVM;

// The extra width each of `widths` gets so that, with 6 around every tab,
// the tabs fill `available`; 0 when they do not fit.
[[nodiscard]] qreal rankTabExtraWidth(qreal available, const std::vector<qreal>& widths);

// Title, the NB/SB buttons with the date of the selected list, and the tab bar.
class RankTabBarWidget final : public QWidget {
  Q_OBJECT

public:
  RankTabBarWidget(MarketHSGConnectionVM& vm, QList<providers::TabConfig> tabs, ui::TabController* controller,
                   QWidget* parent = nullptr);

  [[nodiscard]] QString dateText() const;
  [[nodiscard]] QRectF buttonRect(Direction direction) const;
  void tapFlow(Direction direction);
  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _bar; }
  [[nodiscard]] qreal extraWidth() const { return _extra; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void layoutTabs();
  [[nodiscard]] qreal barTop() const;

  QPointer<MarketHSGConnectionVM> _vm;
  QList<providers::TabConfig> _tabs;
  QPointer<ui::TabController> _controller;
  ui::CustomTabBar* _bar = nullptr;
  std::optional<QString> _date;
  qreal _extra = 0;
};

// One rank tab's short table, rebuilt when its list changes.
class HsgRankTabPage final : public QWidget {
  Q_OBJECT

public:
  HsgRankTabPage(MarketHSGConnectionVM& vm, QString tabId, QWidget* parent = nullptr);

  [[nodiscard]] const QString& tabId() const { return _tabId; }
  [[nodiscard]] module::market::hsg::RankTable* table() const { return _table; }
  [[nodiscard]] bool showsPlaceholder() const;
  // The route and arguments "查看更多" opens with the table's sort.
  [[nodiscard]] std::pair<QString, QVariantMap> moreRoute(std::optional<QString> field, std::optional<int> type) const;

private:
  void sync();
  void build();
  [[nodiscard]] int listSize() const;

  QPointer<MarketHSGConnectionVM> _vm;
  QString _tabId;
  module::market::hsg::RankTable* _table = nullptr;
  ui::StatusPlaceholder* _placeholder = nullptr;
  const void* _shown = nullptr;
  int _shownSize = -1;
  std::optional<Direction> _shownDirection;
};

class HsgMarketRankListTab final : public QWidget {
  Q_OBJECT

public:
  HsgMarketRankListTab(MarketHSGConnectionVM& vm, QList<providers::TabConfig> tabs, QWidget* parent = nullptr);
  ~HsgMarketRankListTab() override;

  void setTabs(QList<providers::TabConfig> tabs);
  [[nodiscard]] const QList<providers::TabConfig>& tabs() const { return _tabs; }
  [[nodiscard]] ui::TabController* tabController() const { return _controller.get(); }
  [[nodiscard]] RankTabBarWidget* tabBar() const { return _bar; }
  [[nodiscard]] HsgRankTabPage* page(int index) const;

private:
  void rebuild();

  QPointer<MarketHSGConnectionVM> _vm;
  QList<providers::TabConfig> _tabs;
  std::unique_ptr<ui::TabController> _controller;
  RankTabBarWidget* _bar = nullptr;
  QStackedWidget* _pages = nullptr;
};

class MarketHSGConnection final : public QWidget, public navigator::RouteAware {
  Q_OBJECT

public:
  enum class ReloadCause { firstFrame, timer, resumed, popNext, tabChange, bottomTab, marketVisible, reconnected };
  Q_ENUM(ReloadCause)
  // Its place among the market page's inner tabs.
  static constexpr int kTabIndex = 1;

  inline static constexpr std::chrono::milliseconds kResumeReloadAge{10'000};
  inline static const QStringList kIndexSymbols{QStringLiteral("000001.sh"), QStringLiteral("399001.sz"),
                                                QStringLiteral("399006.sz"), QStringLiteral("000300.sh"),
                                                QStringLiteral("399005.sz"), QStringLiteral("000016.sh")};

  // `vm` null: a new one with the permission manager's permissions.
  explicit MarketHSGConnection(QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock(),
                               std::shared_ptr<MarketHSGConnectionVM> vm = nullptr);
  ~MarketHSGConnection() override;

  [[nodiscard]] MarketHSGConnectionVM& viewModel() const { return *_vm; }
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  [[nodiscard]] module::market::hsg::MoneyFlowContainer* moneyFlow() const { return _moneyFlow; }
  [[nodiscard]] module::market::hsg::MarketOverview* overview() const { return _overview; }
  [[nodiscard]] HsgMarketRankListTab* rankListTab() const { return _ranks; }

  // The 09:30 (Hong Kong) reload, armed when the tab starts or returns before
  // that time; one that fired stays set until the next pause.
  void initPagerRefreshTimer();
  void cancelPagerRefreshTimer();
  [[nodiscard]] bool pagerRefreshTimerActive() const { return _timer.active(); }
  [[nodiscard]] int reloadCount() const { return _reloads; }
  [[nodiscard]] ReloadCause lastReloadCause() const { return _lastCause; }
  [[nodiscard]] bool marketTabShowing() const;
  [[nodiscard]] int innerTabIndex() const;

  QCoro::Task<void> onRefresh();
  void didPopNext() override;

Q_SIGNALS:
  void reloaded(qorvi::module::main2::market::MarketHSGConnection::ReloadCause cause);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildBody();
  void afterFirstFrame();
  void onLifecycle(int state);
  void reload(ReloadCause cause);
  [[nodiscard]] QString routeName() const;

  clock::Clock& _clock;
  std::shared_ptr<MarketHSGConnectionVM> _vm;
  QScrollArea* _scroll = nullptr;
  ui::SmartRefresher* _refresher = nullptr;
  module::market::StockIndexSlides* _slides = nullptr;
  module::market::hsg::MarketOverview* _overview = nullptr;
  module::market::hsg::MoneyFlowContainer* _moneyFlow = nullptr;
  HsgMarketRankListTab* _ranks = nullptr;
  clock::Timer _timer;
  bool _timerSet = false;
  int _lifecycleObserver = 0;
  bool _routeSubscribed = false;
  MarketTabTriggers _triggers{this, kTabIndex};
  int _reloads = 0;
  ReloadCause _lastCause = ReloadCause::firstFrame;
  std::optional<qint64> _lastReloadMs;
};

}  // namespace qorvi::module::main2::market
