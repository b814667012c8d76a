// The body of the grey-market page: the pinned header, the dashboard filled
// from the grey-market quote, the IPO timeline, the industry panel, a pinned
// tab bar over the tab contents (the grey order book, finance, profile and,
// with real-time Hong Kong quotes beyond one level, analysis), and the trade
// area with the order panel in grey-market mode.
//
// The page never takes remote tab configurations and has no refresh timer;
// its quote comes from the grey-market provider, not the market-data feed.
// The tab list is rebuilt only when it comes out different (the permission
// manager notifies after every fetch), and the chosen tab survives a
// rebuild that still holds it.
#pragma once

#include "app/core/base/has_loadable_children_mixin.h"
#include "app/core/enums/trade_enums.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_tab_host.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_tabs.h"
#include "app/module/quotes/pages/asset_detail/serial_rebuild.h"
#include "app/module/utils/handicap/grey/handicap.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/quote/grey_market/grey_market_quote.h"
#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/stack/tab_controller.h"
#include "state/change_notifier.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace qorvi::ui {
class LoadMoreContainer;
class SliverGroup;
class SliverScrollView;
class SliverSection;
class SmartRefresher;
}  // namespace qorvi::ui

namespace qorvi::module::ipo {
class IPODetailViewModel;
class StepWidget;
}  // namespace qorvi::module::ipo

namespace qorvi::module::handicap::grey {
class GreyTradeChecker;
}

namespace qorvi::module::trade {
class TradeActionController;
class TradePageViewModel;
}  // namespace qorvi::module::trade

namespace qorvi::module::quotes {

class AssetDashboard;

class GreyDynamicTabAssetDetail final : public QWidget, public base::HasLoadableChildrenMixin {
  Q_OBJECT

public:
  static constexpr int kHeaderHeight = 70;
  static constexpr int kTabBarHeight = 32;
  static constexpr int kAtTopOffset = 78;

  // `symbol` ends in ".hk".
  GreyDynamicTabAssetDetail(QString symbol, ipo::IPODetailViewModel& ipo, QWidget* parent = nullptr);
  ~GreyDynamicTabAssetDetail() override;

  // The grey page's tabs for the rights.
  [[nodiscard]] static std::vector<AssetDetailTab> greyTabs(const TabRights& rights);
  [[nodiscard]] static std::vector<base::LoadableKey> noKeys() { return {}; }

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] std::vector<base::LoadableKey> loadableKeys() const override;
  // The grey quote (then the viewed-security announcement and the grey
  // list), the IPO detail and the follow state.
  [[nodiscard]] std::vector<QCoro::Task<bool>> extraLoadables() override;
  // Permissions first, then every section and extra load at once.
  QCoro::Task<bool> loadData();

  [[nodiscard]] const std::vector<AssetDetailTab>& tabs() const { return _tabHost->tabs(); }
  [[nodiscard]] ui::TabController* tabController() const { return _tabHost->controller(); }
  [[nodiscard]] AssetDetailTab currentTab() const { return _tabHost->currentTab(); }
  [[nodiscard]] int tabBuilds() const { return _tabHost->builds(); }
  [[nodiscard]] ui::SliverSection* tabContent(AssetDetailTab tab) const { return _tabHost->content(tab); }
  void permissionChanged();
  // The user, the trading account or its session changed: the tabs, the
  // bottom bar and the order panel follow; a panel of an account that left
  // goes with it.
  void sessionChanged();

  [[nodiscard]] state::ValueNotifier<bool>& followNotifier() { return _followed; }
  [[nodiscard]] state::ValueNotifier<bool>& atTopNotifier() { return _atTop; }
  [[nodiscard]] bool showGreyTips() const { return _showGreyTips; }

  // The bottom bar's button mode: both while the panel is closed, else the
  // panel's side only.
  [[nodiscard]] core::TradeButtonType buttonType() const;
  // The bottom bar's press (true to sell).
  QCoro::Task<void> onTrade(bool isSell);
  // The title row's close button.
  void collapsePanel();
  // The order book's click: the price (0 when missing) to the order panel.
  void onLevelTap(const quote::OrderListElement& level);

  [[nodiscard]] trade::TradePageViewModel& tradePageViewModel() const { return *_tradeViewModel; }
  [[nodiscard]] trade::TradeActionController& actionController() const { return *_actionController; }
  [[nodiscard]] trade::TradeActionContainer* tradePanel() const { return _tradeContainer; }
  [[nodiscard]] ui::SliverScrollView* scrollView() const { return _scroll; }
  [[nodiscard]] handicap::grey::Handicap* book() const { return _book; }
  [[nodiscard]] AssetDashboard* dashboard() const { return _dashboard; }
  [[nodiscard]] ipo::StepWidget* steps() const { return _steps; }
  // "header", "dashboard", "steps", "industry", "tabBar", "titleBar", "bottomBar".
  [[nodiscard]] QWidget* part(const QString& role) const;

  // Where the grey tips are asked (the dialog by default; tests answer).
  using AskTips = std::function<QCoro::Task<bool>(QWidget* context)>;
  void setAskTips(AskTips ask) { _askTips = std::move(ask); }

Q_SIGNALS:
  void rebuilt();

private:
  // Who the page trades for: the user and the signed-in trading account.
  struct Session {
    QString user;
    QString account;
    friend bool operator==(const Session&, const Session&) = default;
  };
  [[nodiscard]] static Session currentSession();

  void buildBody();
  void buildTrade();
  void rebuildTrade();
  void rebuildTradeNow();
  void initTabs(bool keepSelection);
  [[nodiscard]] AssetDetailTabHost::Slot makeTab(AssetDetailTab tab);
  [[nodiscard]] TabRights tabRights() const;
  void onGreyQuote();
  void syncSteps();
  void updateLoadMore(LoadMoreStatus status);
  [[nodiscard]] bool greyTradeMode() const;
  QCoro::Task<bool> loadGreyQuote();
  QCoro::Task<bool> loadIpo();
  QCoro::Task<bool> loadFollow();

  QString _symbol;
  ipo::IPODetailViewModel& _ipo;
  std::optional<quote::GreyMarketQuote> _greyQuote;

  std::unique_ptr<AssetDetailTabHost> _tabHost;
  std::unique_ptr<AssetDetailTabCoordinator> _coordinator;
  base::LoadableKey _dashboardKey;
  base::LoadableKey _industryInfoKey;

  state::ValueNotifier<bool> _followed{false};
  state::ValueNotifier<bool> _atTop{true};
  Session _session;
  bool _orderBlocked = false;
  bool _showGreyTips = true;
  bool _disposed = false;
  SerialRebuild _tradeRebuild{[this] { rebuildTradeNow(); }};
  AskTips _askTips;

  std::unique_ptr<trade::TradePageViewModel> _tradeViewModel;
  std::unique_ptr<trade::TradeActionController> _actionController;
  streams::SubscriptionBag _subscriptions;
  int _lifecycleObserver = -1;
  std::function<void()> _stopConnectivity;

  QPointer<ui::CaptureController> _captureController;
  QWidget* _body = nullptr;
  ui::SmartRefresher* _refresher = nullptr;
  ui::LoadMoreContainer* _loadMore = nullptr;
  ui::SliverScrollView* _scroll = nullptr;
  ui::SliverGroup* _sections = nullptr;
  QWidget* _header = nullptr;
  AssetDashboard* _dashboard = nullptr;
  ipo::StepWidget* _steps = nullptr;
  QWidget* _industry = nullptr;
  QWidget* _tabBarBox = nullptr;
  QPointer<handicap::grey::Handicap> _book;
  QWidget* _tradeArea = nullptr;
  QWidget* _titleBar = nullptr;
  QWidget* _panelBox = nullptr;
  QPointer<trade::TradeActionContainer> _tradeContainer;
  handicap::grey::GreyTradeChecker* _bottomChecker = nullptr;
};

}  // namespace qorvi::module::quotes
