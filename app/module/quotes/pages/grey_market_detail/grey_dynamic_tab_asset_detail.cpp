#include "app/module/quotes/pages/grey_market_detail/grey_dynamic_tab_asset_detail.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_page_parts.h"
#include "app/module/quotes/pages/asset_detail/bottom/asset_detail_bottom_widget.h"
#include "app/module/quotes/pages/asset_detail/loadable_host.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/handicap/grey/grey_book.h"
#include "app/module/utils/handicap/grey/grey_trade_checker.h"
#include "app/module/utils/handicap/grey/handicap.h"
#include "app/module/utils/ipo/ipo_detail_view_model.h"
#include "app/module/utils/ipo/step_widget.h"
#include "app/module/utils/quotes/dashboard/asset_dashboard.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/tables/table/empty_box.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "app/module/utils/trade/grey_market/trade_grey_market_dialog.h"
#include "app/module/utils/trade/page/trade_page_view_model.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/refresh/load_more_container.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/sliver/sliver_sections.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "native_bridge/connectivity_type.h"
#include "native_bridge/reachbility_manager.h"
#include "state/provider_scope.h"

#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::module::quotes {

using core::AssetTargetType;
using core::MarketType;
using providers::PermissionManager;

namespace {

constexpr int kDashboardGap = 7;
constexpr int kStepGap = 8;
constexpr int kBandHeight = 6;

QWidget* gap(int height) {
  auto* box = new QWidget;
  box->setFixedHeight(height);
  return box;
}

}  // namespace

GreyDynamicTabAssetDetail::GreyDynamicTabAssetDetail(QString symbol, ipo::IPODetailViewModel& ipo, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _ipo(ipo) {
  setObjectName(QStringLiteral("grey_dynamic_tab_asset_detail"));
  _captureController = new ui::CaptureController(this);
  _followed.setValue(watchlist::WatchlistManager::shared().containAsset(_symbol));
  connect(&PermissionManager::shared(), &state::ChangeNotifier::changed, this, [this] { permissionChanged(); });
  _session = currentSession();
  connect(&providers::AccountManager::shared(), &state::ChangeNotifier::changed, this, [this] { sessionChanged(); });
  connect(&providers::UserManager::shared(), &state::ChangeNotifier::changed, this, [this] { sessionChanged(); });
  _coordinator = std::make_unique<AssetDetailTabCoordinator>(
      [] { return true; },
      [this](AssetDetailTabCoordinator&, AssetDetailTab tab, const AssetDetailTabInfo& info) {
        if (_tabHost && !tabs().empty() && tab == currentTab()) updateLoadMore(info.status);
      });
  _tradeViewModel = std::make_unique<trade::TradePageViewModel>();
  _actionController = std::make_unique<trade::TradeActionController>();
  buildBody();
  initTabs(false);
  buildTrade();
  if (auto* blocked = _actionController->tradeDisabled()) {
    _subscriptions.add(blocked->listen(
        [this](const bool& value) {
          _orderBlocked = value;
          rebuildTrade();
        },
        {}));
  }
  _subscriptions.add(_actionController->direction().listen([this](const core::TradeBuySellDirection&) { rebuildTrade(); }, {}));
  _subscriptions.add(_tradeViewModel->panelOpen().listen([this](const bool&) { rebuildTrade(); }, {}));
  // Every grey security's quote notifies: only this one's rebuilds.
  quote::GreyMarketQuoteProvider::shared().listen(this, [this] { onGreyQuote(); });
  _ipo.listen(this, [this] { syncSteps(); });
  onGreyQuote();
  _lifecycleObserver = app_lifecycle::AppLifecycle::shared().addObserver(
      [self = QPointer<GreyDynamicTabAssetDetail>(this)](app_lifecycle::AppLifecycleState state) {
        if (self && state == app_lifecycle::AppLifecycleState::resumed) async::spawn(self->loadData());
      });
  try {
    _stopConnectivity = native_bridge::ReachbilityManager::shared().subscribe(
        [self = QPointer<GreyDynamicTabAssetDetail>(this)](const native_bridge::ReachabilityReport& report) {
          if (self && native_bridge::hasNetwork(report)) async::spawn(self->loadData());
        });
  } catch (...) {
    _stopConnectivity = {};
  }
  async::spawn(loadData());
}

GreyDynamicTabAssetDetail::~GreyDynamicTabAssetDetail() {
  _disposed = true;
  disconnect(&PermissionManager::shared(), nullptr, this, nullptr);
  disconnect(&providers::AccountManager::shared(), nullptr, this, nullptr);
  disconnect(&providers::UserManager::shared(), nullptr, this, nullptr);
  _tabHost.reset();
  if (_captureController) {
    for (const ui::CaptureKey& key : _captureController->keys()) _captureController->remove(key);
  }
  _subscriptions.cancelAll();
  if (_tradeArea) qDeleteAll(_tradeArea->findChildren<trade::TradeActionContainer*>());
  _actionController->dispose();
  _coordinator->dispose();
  app_lifecycle::AppLifecycle::shared().removeObserver(_lifecycleObserver);
  if (_stopConnectivity) _stopConnectivity();
}

// ---- loading -------------------------------------------------------------------

std::vector<base::LoadableKey> GreyDynamicTabAssetDetail::loadableKeys() const {
  std::vector<base::LoadableKey> keys{_dashboardKey, _industryInfoKey};
  if (const auto key = _tabHost->currentKey()) keys.push_back(*key);
  return keys;
}

std::vector<QCoro::Task<bool>> GreyDynamicTabAssetDetail::extraLoadables() {
  std::vector<QCoro::Task<bool>> loads;
  loads.push_back(loadGreyQuote());
  loads.push_back(loadIpo());
  loads.push_back(loadFollow());
  return loads;
}

QCoro::Task<bool> GreyDynamicTabAssetDetail::loadData() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> permissions = PermissionManager::shared().fetchPermission();
  co_await std::move(permissions);
  if (!alive) co_return false;
  QCoro::Task<bool> all = HasLoadableChildrenMixin::loadData();
  co_return co_await std::move(all);
}

QCoro::Task<bool> GreyDynamicTabAssetDetail::loadGreyQuote() {
  const async::Alive alive = async::guard(this);
  auto& provider = quote::GreyMarketQuoteProvider::shared();
  auto fetching = provider.fetchGreyMarketQuote(_symbol);
  const auto answer = co_await std::move(fetching);
  if (!alive) co_return false;
  CurrentStockManager::instance().detailLoadedStream().add(_symbol);
  async::spawn([](quote::GreyMarketQuoteProvider& provider) -> QCoro::Task<void> {
    auto listing = provider.fetchGreyMarketList();
    co_await std::move(listing);
  }(provider));
  co_return answer.isSuccess();
}

QCoro::Task<bool> GreyDynamicTabAssetDetail::loadIpo() {
  _ipo.initState(_symbol, std::nullopt);
  co_return true;
}

QCoro::Task<bool> GreyDynamicTabAssetDetail::loadFollow() {
  // Not waited for: the star follows when the server answers.
  async::spawn([](QPointer<GreyDynamicTabAssetDetail> self, QString symbol) -> QCoro::Task<void> {
    QCoro::Task<bool> asking = watchlist::WatchlistService::fetchAssetWatchlisted(symbol);
    const bool followed = co_await std::move(asking);
    if (self) self->_followed.setValue(followed);
  }(QPointer<GreyDynamicTabAssetDetail>(this), _symbol));
  co_return true;
}

// ---- grey quote ----------------------------------------------------------------

void GreyDynamicTabAssetDetail::onGreyQuote() {
  const quote::GreyMarketQuote now = quote::GreyMarketQuoteProvider::shared().states().quote(_symbol);
  if (_greyQuote && *_greyQuote == now) return;
  _greyQuote = now;
  if (_dashboard) _dashboard->state()->useGreyQuote(now.getQuoteModel(_symbol));
  if (_book) {
    const handicap::grey::GreyBook book = handicap::grey::GreyBook::of(now);
    handicap::grey::Handicap::Config config = _book->config();
    config.referencePrice = book.referencePrice;
    config.asks = book.asks;
    config.bids = book.bids;
    _book->setConfig(std::move(config));
  }
}

void GreyDynamicTabAssetDetail::syncSteps() {
  if (!_steps) return;
  const auto& store = _ipo.store();
  _steps->setData(store.availableItem.value(), store.offeringDetails.value());
}

void GreyDynamicTabAssetDetail::onLevelTap(const quote::OrderListElement& level) {
  AppUtils::instance().eventBus().fire(events::HandicapPriceToTradeEvent{
      QString::fromLatin1(events::kToStockDetailGrey), _symbol, level.price.value_or(0)});
}

// ---- tabs ------------------------------------------------------------------------

std::vector<AssetDetailTab> GreyDynamicTabAssetDetail::greyTabs(const TabRights& rights) {
  std::vector<AssetDetailTab> tabs{AssetDetailTab::handicap, AssetDetailTab::finance, AssetDetailTab::profiles};
  if (rights.dynamicQuote && rights.hongKong && rights.tenLevels) tabs.push_back(AssetDetailTab::analysis);
  return tabs;
}

TabRights GreyDynamicTabAssetDetail::tabRights() const {
  const auto& permissions = PermissionManager::shared();
  TabRights rights;
  rights.dynamicQuote = permissions.isDynamicQuoteEnable(MarketType::hk);
  rights.hongKong = true;
  const std::optional<profile::Level> level = permissions.getHandicapLevel(_symbol);
  rights.tenLevels = level.has_value() && *level != profile::Level::one;
  return rights;
}

void GreyDynamicTabAssetDetail::permissionChanged() { initTabs(true); }

GreyDynamicTabAssetDetail::Session GreyDynamicTabAssetDetail::currentSession() {
  Session now;
  const auto& users = providers::UserManager::shared();
  if (users.isLogin() && users.user()) now.user = users.user()->uid.value_or(QStringLiteral("?"));
  const auto& accounts = providers::AccountManager::shared();
  if (accounts.isAccountLogin()) now.account = accounts.account()->accountNo;
  return now;
}

void GreyDynamicTabAssetDetail::sessionChanged() {
  if (_disposed) return;
  const Session now = currentSession();
  const bool userChanged = now.user != _session.user;
  const bool accountChanged = now.account != _session.account;
  _session = now;
  if (accountChanged) {
    // The tips are acknowledged per account, and an order panel never
    // outlives the account it was opened for.
    _showGreyTips = true;
    _orderBlocked = false;
    if (_tradeContainer) {
      _tradeContainer->hide();
      _tradeContainer->deleteLater();
      _tradeContainer = nullptr;
    }
    if (now.account.isEmpty()) _tradeViewModel->setPanelOpen(false);
  }
  if (userChanged) _followed.setValue(watchlist::WatchlistManager::shared().containAsset(_symbol));
  initTabs(true);
  rebuildTrade();
  // The new user's permissions and follow state; a new account's figures.
  if (userChanged || (accountChanged && !now.account.isEmpty())) async::spawn(loadData());
}

void GreyDynamicTabAssetDetail::initTabs(bool keepSelection) {
  if (_tabHost->setTabs(greyTabs(tabRights()), keepSelection)) Q_EMIT rebuilt();
}

AssetDetailTabHost::Slot GreyDynamicTabAssetDetail::makeTab(AssetDetailTab tab) {
  AssetDetailTabHost::Slot slot{tab};
  switch (tab) {
    case AssetDetailTab::handicap: {
      handicap::grey::Handicap::Config config;
      config.symbol = _symbol;
      const quote::GreyMarketQuote now = quote::GreyMarketQuoteProvider::shared().states().quote(_symbol);
      handicap::grey::GreyBook book = handicap::grey::GreyBook::of(now);
      config.referencePrice = book.referencePrice;
      config.asks = std::move(book.asks);
      config.bids = std::move(book.bids);
      config.onLevelTap = [self = QPointer<GreyDynamicTabAssetDetail>(this)](const quote::OrderListElement& level) {
        if (self) self->onLevelTap(level);
      };
      config.layout = core::HandicapType::horizontalGrey;
      _book = new handicap::grey::Handicap(std::move(config));
      auto* host = new LoadableHost(_book, []() -> QCoro::Task<bool> { co_return true; });
      base::LoadableKey key;
      key.attach(host);
      slot.key = key;
      slot.section = new ui::SliverBox(host);
      break;
    }
    case AssetDetailTab::finance: {
      base::LoadableKey key;
      slot.section = AssetDetailPageParts::finance(_symbol, key);
      slot.key = key;
      break;
    }
    case AssetDetailTab::profiles: {
      base::LoadableKey key;
      slot.section = AssetDetailPageParts::profiles(_symbol, AssetTargetType::stock, key);
      slot.key = key;
      break;
    }
    case AssetDetailTab::analysis: {
      base::LoadableKey key;
      slot.section = AssetDetailPageParts::analysis(_symbol, key);
      slot.key = key;
      break;
    }
    // Never in the grey list; an empty box should one come.
    default: slot.section = new ui::SliverBox(new tables::EmptyBox(QString())); break;
  }
  return slot;
}

void GreyDynamicTabAssetDetail::updateLoadMore(LoadMoreStatus status) {
  AssetDetailPageParts::applyLoadMore(_refresher, status);
}

// ---- trade area ------------------------------------------------------------------

bool GreyDynamicTabAssetDetail::greyTradeMode() const { return _bottomChecker && _bottomChecker->greyTradeMode(); }

core::TradeButtonType GreyDynamicTabAssetDetail::buttonType() const {
  if (!_tradeViewModel->isPanelOpen()) return core::TradeButtonType::buyAndSell;
  const auto direction = _actionController->directionValue();
  return direction == core::TradeBuySellDirection::sell ? core::TradeButtonType::onlySell : core::TradeButtonType::onlyBuy;
}

QCoro::Task<void> GreyDynamicTabAssetDetail::onTrade(bool isSell) {
  const async::Alive alive = async::guard(this);
  auto& accounts = providers::AccountManager::shared();
  if (!accounts.isAccountLogin()) {
    async::spawn(accounts.interceptForCheckAccountStatus(
        this, [](QWidget*) -> QCoro::Task<bool> { co_return true; }, []() -> QCoro::Task<bool> { co_return false; }));
    co_return;
  }
  if (_showGreyTips && !_tradeViewModel->isPanelOpen() && greyTradeMode()) {
    QCoro::Task<bool> asking =
        _askTips ? _askTips(this) : trade::TradeGreyMarketDialog::toastGreyMarketTips(this);
    const bool confirmed = co_await std::move(asking);
    if (!alive) co_return;
    _showGreyTips = !confirmed;
    if (!confirmed) co_return;
  }
  if (_tradeViewModel->isPanelOpen()) {
    _actionController->trade(isSell);
    co_return;
  }
  _tradeViewModel->setDirection(isSell ? core::TradeBuySellDirection::sell : core::TradeBuySellDirection::buy);
  _tradeViewModel->setPanelOpen(true);
}

void GreyDynamicTabAssetDetail::collapsePanel() {
  _orderBlocked = false;
  _showGreyTips = true;
  _tradeViewModel->setPanelOpen(!_tradeViewModel->isPanelOpen());
}

void GreyDynamicTabAssetDetail::buildTrade() {
  auto* column = new QVBoxLayout(_tradeArea);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _titleBar = AssetDetailPageParts::titleBar([this] { collapsePanel(); }, _tradeArea);
  column->addWidget(_titleBar);
  _panelBox = new QWidget(_tradeArea);
  _panelBox->setObjectName(QStringLiteral("grey_detail_trade_panel_box"));
  auto* panelColumn = new QVBoxLayout(_panelBox);
  panelColumn->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_panelBox);
  _bottomChecker = new handicap::grey::GreyTradeChecker(
      _symbol,
      [this](QWidget* parent, bool) -> QWidget* {
        AssetDetailBottomWidget::Options options;
        options.onTrade = [self = QPointer<GreyDynamicTabAssetDetail>(this)](bool sell) {
          if (self) async::spawn(self->onTrade(sell));
        };
        options.tradeDisabled = _orderBlocked;
        options.pageVisible = true;
        options.buttonType = buttonType();
        auto* bar = new AssetDetailBottomWidget(std::move(options), parent);
        // The mode decides the order panel's too.
        QMetaObject::invokeMethod(this, [this] { rebuildTrade(); }, Qt::QueuedConnection);
        return bar;
      },
      _tradeArea);
  column->addWidget(_bottomChecker);
  rebuildTrade();
}

void GreyDynamicTabAssetDetail::rebuildTrade() {
  if (_disposed || !_tradeArea || !_titleBar) return;
  _tradeRebuild.run();
}

void GreyDynamicTabAssetDetail::rebuildTradeNow() {
  const bool open = _tradeViewModel->isPanelOpen();
  _titleBar->setVisible(open);
  const core::TradePageMode mode = greyTradeMode() ? core::TradePageMode::greyMarket : core::TradePageMode::normal;
  if (_tradeContainer && (!open || _tradeContainer->params().tradePageMode != mode)) {
    _tradeContainer->hide();
    _tradeContainer->deleteLater();
    _tradeContainer = nullptr;
  }
  if (open && !_tradeContainer) {
    trade::TradeActionContainer::Params p;
    p.assetId = _symbol;
    p.fromAssetInfo = true;
    p.tradePageMode = mode;
    p.controller = _actionController.get();
    p.defaultDirection = _tradeViewModel->directionValue();
    _tradeContainer = new trade::TradeActionContainer(std::move(p), _panelBox);
    _panelBox->layout()->addWidget(_tradeContainer);
  }
  _panelBox->setVisible(open);
  if (auto* bar = _bottomChecker ? qobject_cast<AssetDetailBottomWidget*>(_bottomChecker->child()) : nullptr) {
    AssetDetailBottomWidget::Options options = bar->options();
    options.tradeDisabled = _orderBlocked;
    options.buttonType = buttonType();
    bar->setOptions(std::move(options));
  }
  Q_EMIT rebuilt();
}

// ---- body ------------------------------------------------------------------------

void GreyDynamicTabAssetDetail::buildBody() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  _body = new QWidget;
  _body->setObjectName(QStringLiteral("grey_detail_body"));
  state::ProviderScope::of(_body)
      .setEnvironment(_AssetId{_symbol})
      .setEnvironment(AssetTargetType::stock)
      .setEnvironment(MarketType::hk);
  auto* provider = new ui::CaptureControllerProvider(_captureController, _body, this);
  outer->addWidget(provider, 1);

  auto* column = new QVBoxLayout(_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _scroll = new ui::SliverScrollView;
  _scroll->setObjectName(QStringLiteral("grey_detail_scroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int offset) { _atTop.setValue(offset < kAtTopOffset); });

  _header = AssetDetailPageParts::header(_symbol, AssetTargetType::stock,
                                         [self = QPointer<GreyDynamicTabAssetDetail>(this)]() -> QCoro::Task<bool> {
                                           if (!self) co_return false;
                                           co_return co_await self->loadData();
                                         },
                                         true);
  _scroll->addSection(new ui::SliverFixedHeightDelegate(kHeaderHeight, _header));

  _sections = new ui::SliverGroup;
  int place = 0;
  const auto addSection = [&](QWidget* widget) {
    auto* detector = new ui::CaptureDetector(widget, {.controller = _captureController, .index = 1000 + place++});
    _sections->addSection(new ui::SliverBox(detector));
  };
  // Its figures come from the grey quote: the market feed has nothing for it.
  _dashboard = new AssetDashboard(_symbol, MarketType::hk, AssetTargetType::stock, {}, nullptr,
                                  AssetDashboard::Source::greyQuote);
  // Folded until the user opens it.
  _dashboard->state()->setExpanded(false);
  auto* dashboardHost =
      new LoadableHost(_dashboard, [board = QPointer<AssetDashboard>(_dashboard)]() -> QCoro::Task<bool> {
        if (!board) co_return true;
        co_return co_await board->state()->loadData();
      });
  dashboardHost->setObjectName(QStringLiteral("grey_detail_dashboard"));
  _dashboardKey.attach(dashboardHost);
  addSection(dashboardHost);
  addSection(gap(kDashboardGap));
  auto* stepBox = new QWidget;
  auto* stepColumn = new QVBoxLayout(stepBox);
  stepColumn->setContentsMargins(0, kStepGap, 0, kStepGap);
  const auto& store = _ipo.store();
  _steps = new ipo::StepWidget(store.availableItem.value(), store.offeringDetails.value());
  stepColumn->addWidget(_steps);
  addSection(stepBox);
  addSection(AssetDetailPageParts::divider(1));
  addSection(gap(kBandHeight));
  _industry = AssetDetailPageParts::industry(_symbol, _industryInfoKey, {});
  addSection(_industry);
  _scroll->addSection(_sections);

  _tabBarBox = AssetDetailPageParts::tabBarBox();
  auto* barDetector = new ui::CaptureDetector(_tabBarBox, {.controller = _captureController, .index = 2000});
  _scroll->addSection(new ui::SliverFixedHeightDelegate(kTabBarHeight, barDetector));
  _tabHost = std::make_unique<AssetDetailTabHost>(
      this, _scroll, _tabBarBox, [this](AssetDetailTab tab) { return makeTab(tab); },
      [this] {
        updateLoadMore(_coordinator->getInfo(currentTab()).status);
        Q_EMIT rebuilt();
      });

  _refresher = new ui::SmartRefresher(_scroll, new ui::QORVHeader, [this] { async::spawn(loadData()); });
  _refresher->setFooter(new ui::QORVFooter, [] {});
  _loadMore = new ui::LoadMoreContainer(_refresher, Qt::Vertical, [this] {
    QuoteUtils::instance().eventBus().fire(AssetDetailLoadMoreBegin(currentTab()));
  });
  column->addWidget(_loadMore, 1);

  _tradeArea = new QWidget;
  _tradeArea->setObjectName(QStringLiteral("grey_detail_trade_area"));
  column->addWidget(_tradeArea);
}

QWidget* GreyDynamicTabAssetDetail::part(const QString& role) const {
  if (role == QLatin1String("header")) return _header;
  if (role == QLatin1String("dashboard")) return _dashboard;
  if (role == QLatin1String("steps")) return _steps;
  if (role == QLatin1String("industry")) return _industry;
  if (role == QLatin1String("tabBar")) return _tabBarBox;
  if (role == QLatin1String("titleBar")) return _titleBar;
  if (role == QLatin1String("bottomBar")) return _bottomChecker;
  return nullptr;
}

}  // namespace qorvi::module::quotes
