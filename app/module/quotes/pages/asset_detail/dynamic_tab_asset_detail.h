// The security detail page: header, snapshot dashboard, inline panels,
// industry, small chart, a pinned tab bar over the tab contents, and the
// trade area under the scroll view with the bottom bar and the order panel
// that opens above it.
//
// The page owns no quote subscription: every section loads and subscribes
// for itself. The page decides which sections and tabs exist, reloads them
// together (loadData), keeps the paging status of each tab for the load-more
// footer, refreshes the delayed sections every 30 s while it is visible and
// its market's quotes are delayed, and wires the bottom bar to the order
// panel.
//
// Answers of the page's own loads (follow state, regular-investment support,
// the viewed-security announcement) carry a ticket of the symbol they were
// asked for; an answer for a symbol the page has left is dropped. The tab
// list is rebuilt only when it comes out different, and the chosen tab
// survives a rebuild that still holds it.
#pragma once

#include "app/core/base/has_loadable_children_mixin.h"
#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "app/core/enums/trade_enums.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_page_parts.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_tab_host.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_tabs.h"
#include "app/module/quotes/pages/asset_detail/serial_rebuild.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/quote/models/quote_model.h"
#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/stack/tab_controller.h"
#include "async/generation.h"
#include "clock/clock.h"
#include "clock/timer.h"
#include "state/change_notifier.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace qorvi::quote {
class ObserverToken;
}

namespace qorvi::ui {
class InheritedVisibility;
class LoadMoreContainer;
class SliverGroup;
class SliverScrollView;
class SliverSection;
class SmartRefresher;
}  // namespace qorvi::ui

namespace qorvi::module::trade {
class TradeActionController;
class TradePageViewModel;
}  // namespace qorvi::module::trade

namespace qorvi::module::quotes {

class AssetDashboard;

class DynamicTabAssetDetail final : public QWidget, public base::HasLoadableChildrenMixin {
  Q_OBJECT

public:
  struct Params {
    QString assetId;
    core::MarketType marketType = core::MarketType::unknown;
    core::AssetTargetType targetType = core::AssetTargetType::stock;
    TabConfigs tabConfigs;
    bool showKLine = true;
  };

  static constexpr std::chrono::seconds kDelayedRefresh{30};
  static constexpr std::chrono::milliseconds kLoadMoreDelay{500};
  static constexpr int kHeaderHeight = 70;
  static constexpr int kTabBarHeight = 32;
  static constexpr int kTitleBarHeight = 32;
  static constexpr int kAtTopOffset = 78;

  explicit DynamicTabAssetDetail(Params params, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~DynamicTabAssetDetail() override;

  // The parent's rebuild with new parameters: new tab configurations rebuild
  // the tabs; another symbol reloads the page for it.
  void setParams(Params params);
  [[nodiscard]] const Params& params() const { return _params; }

  // The present sections and the current tab's content, in load order.
  [[nodiscard]] std::vector<base::LoadableKey> loadableKeys() const override;
  // Premiums, quote, follow state, investment support and white list,
  // started together.
  [[nodiscard]] std::vector<QCoro::Task<bool>> extraLoadables() override;
  // Permissions first, then every section and extra load at once.
  QCoro::Task<bool> loadData();
  // loadData, then the pull-to-refresh header told how it went.
  QCoro::Task<void> refresh();

  // Tabs.
  [[nodiscard]] const std::vector<AssetDetailTab>& tabs() const { return _tabHost->tabs(); }
  [[nodiscard]] ui::TabController* tabController() const { return _tabHost->controller(); }
  [[nodiscard]] AssetDetailTab currentTab() const { return _tabHost->currentTab(); }
  [[nodiscard]] std::optional<base::LoadableKey> currentTabKey() const { return _tabHost->currentKey(); }
  [[nodiscard]] AssetDetailTabCoordinator& coordinator() const { return *_coordinator; }
  // How many times the tab list (and its controller) was made.
  [[nodiscard]] int tabBuilds() const { return _tabHost->builds(); }
  // The selected tab's content section.
  [[nodiscard]] ui::SliverSection* tabContent(AssetDetailTab tab) const { return _tabHost->content(tab); }
  // The permission manager changed: rebuild the tabs when they differ.
  void permissionChanged();

  // The delayed-quote refresh.
  void handlerPermission();
  void cancelRefreshTimer();
  [[nodiscard]] bool hasRefreshTimer() const { return _refreshTimer.has_value(); }
  [[nodiscard]] int timerRefreshes() const { return _timerRefreshes; }
  // Visible as the focus detector saw it last.
  [[nodiscard]] bool pageVisible() const { return _pageVisible; }

  // Follow state, invest action, trade flags.
  [[nodiscard]] state::ValueNotifier<bool>& followNotifier() { return _followed; }
  [[nodiscard]] state::ValueNotifier<bool>& investActionNotifier() { return _investAction; }
  [[nodiscard]] state::ValueNotifier<bool>& atTopNotifier() { return _atTop; }
  [[nodiscard]] bool supportsInvestment() const { return _supportsInvestment; }
  [[nodiscard]] bool isShowInvestAction() const;
  [[nodiscard]] bool tradeDisabled() const { return _tradeDisabled; }
  [[nodiscard]] bool tradePanelFlag() const { return _tradePanel; }

  // The bottom bar's button mode: both while the panel is closed, else the
  // panel's side only.
  [[nodiscard]] core::TradeButtonType buttonType() const;
  // The bottom bar's buy or sell press.
  void onTrade(bool isSell);
  // The title bar's collapse button.
  void collapsePanel();

  [[nodiscard]] trade::TradePageViewModel& tradePageViewModel() const { return *_tradeViewModel; }
  [[nodiscard]] trade::TradeActionController& actionController() const { return *_actionController; }
  [[nodiscard]] trade::TradeActionContainer* tradePanel() const { return _tradeContainer; }
  [[nodiscard]] ui::CaptureController* captureController() const { return _captureController; }
  [[nodiscard]] ui::SliverScrollView* scrollView() const { return _scroll; }
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }
  [[nodiscard]] ui::LoadMoreContainer* loadMoreContainer() const { return _loadMore; }
  [[nodiscard]] AssetDashboard* dashboard() const;
  [[nodiscard]] const quote::QuoteModelPtr& quoteModel() const { return _quoteModel; }
  // The sections' widgets by role ("header", "dashboard", "inline", "industry",
  // "kline", "tabBar", "titleBar", "bottomBar"); null when absent.
  [[nodiscard]] QWidget* part(const QString& role) const;

  // Which inline panels the records allow.
  [[nodiscard]] bool showABPrice() const;
  [[nodiscard]] bool showADR() const;
  [[nodiscard]] bool showMarketPremium() const;
  [[nodiscard]] bool showConnectedDualCounter() const;
  [[nodiscard]] bool showStockOwner() const;
  [[nodiscard]] bool showUSPreMarket() const;
  [[nodiscard]] bool isShowIndustryInfo() const;
  [[nodiscard]] bool isIndexOrPlate() const;

  // Places the inline panels the cached records allow now (after each load).
  void rebuildInline();

  // Sends the load-more begin of the current tab after the delay (the load-more
  // container's signal).
  void onLoadMore();

Q_SIGNALS:
  // After each rebuild of the page's parts (tabs, inline panels, trade area).
  void rebuilt();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildBody();
  void buildTrade();
  void rebuildTrade();
  void rebuildTradeNow();
  [[nodiscard]] SwitchAssetInPlace switchInPlace();
  void initTabs(bool keepSelection);
  [[nodiscard]] AssetDetailTabHost::Slot makeTab(AssetDetailTab tab);
  void updateLoadMore(LoadMoreStatus status);
  void onVisibility(bool visible);
  void onAppState(int state);
  void onTradeLogin();
  void onFunctionWhiteList();
  void newSymbol();
  [[nodiscard]] TabRights tabRights() const;
  [[nodiscard]] std::vector<base::LoadableKey> timerRefreshKeys() const;
  [[nodiscard]] std::vector<QCoro::Task<bool>> timerExtraLoadable();

  QCoro::Task<bool> loadMarketPremiumData(async::Generation::Ticket ticket);
  QCoro::Task<bool> loadABPremiumData(async::Generation::Ticket ticket);
  QCoro::Task<bool> loadStockQuote(async::Generation::Ticket ticket);
  QCoro::Task<bool> loadFollow(async::Generation::Ticket ticket);
  QCoro::Task<bool> loadSupportInvestment(async::Generation::Ticket ticket);
  QCoro::Task<bool> featWhitelistControl();

  Params _params;
  clock::Clock& _clock;
  quote::QuoteModelPtr _quoteModel;

  // One ticket per symbol: answers of a symbol left behind are dropped.
  async::Generation _symbolLoads;
  async::Generation::Ticket _symbolTicket;

  std::unique_ptr<AssetDetailTabHost> _tabHost;
  std::unique_ptr<AssetDetailTabCoordinator> _coordinator;

  base::LoadableKey _dashboardKey;
  base::LoadableKey _kLineKey;
  base::LoadableKey _usPremarketKey;
  base::LoadableKey _assetOwnerKey;
  base::LoadableKey _industryInfoKey;

  state::ValueNotifier<bool> _followed{false};
  state::ValueNotifier<bool> _investAction{false};
  state::ValueNotifier<bool> _atTop{true};
  bool _supportsInvestment = false;
  bool _tradeDisabled = false;
  bool _tradePanel = false;
  bool _pageVisible = false;
  bool _disposed = false;
  SerialRebuild _tradeRebuild{[this] { rebuildTradeNow(); }};

  std::optional<clock::Timer> _refreshTimer;
  std::optional<clock::Timer> _loadMoreTimer;
  int _timerRefreshes = 0;

  std::unique_ptr<trade::TradePageViewModel> _tradeViewModel;
  std::unique_ptr<trade::TradeActionController> _actionController;
  streams::SubscriptionBag _subscriptions;
  std::unique_ptr<quote::ObserverToken> _quoteResetDisposable;
  std::function<void()> _stopConnectivity;
  int _lifecycleObserver = -1;

  QPointer<ui::CaptureController> _captureController;
  QWidget* _body = nullptr;
  ui::InheritedVisibility* _visibility = nullptr;
  ui::LoadMoreContainer* _loadMore = nullptr;
  ui::SmartRefresher* _refresher = nullptr;
  ui::SliverScrollView* _scroll = nullptr;
  ui::SliverGroup* _sections = nullptr;
  QWidget* _header = nullptr;
  QWidget* _dashboardBox = nullptr;
  QWidget* _inline = nullptr;
  std::vector<AssetDetailPageParts::InlinePanel> _inlinePanels;
  bool _inlineBuilt = false;
  QWidget* _industry = nullptr;
  QWidget* _kline = nullptr;
  QWidget* _tabBarBox = nullptr;
  QWidget* _tradeArea = nullptr;
  QWidget* _titleBar = nullptr;
  QPointer<trade::TradeActionContainer> _tradeContainer;
  QWidget* _bottomBar = nullptr;
};

}  // namespace qorvi::module::quotes
