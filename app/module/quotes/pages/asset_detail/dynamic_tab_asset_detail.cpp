#include "app/module/quotes/pages/asset_detail/dynamic_tab_asset_detail.h"

#include "app/module/quotes/pages/asset_detail/asset_detail_container.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_page_parts.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_view_model.h"
#include "app/module/quotes/pages/asset_detail/loadable_host.h"
#include "app/module/quotes/pages/asset_detail/kline/small_kline.h"
#include "app/module/quotes/pages/asset_detail/panels/us_pre_market.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/finance/finance.h"
#include "app/module/utils/news_info/news_list.h"
#include "app/module/utils/news_info/notice_list.h"
#include "app/module/utils/news_info/report_list.h"
#include "app/module/utils/profiles/profiles.h"
#include "app/module/utils/quotes/dashboard/asset_dashboard.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/tables/table/empty_box.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "app/module/utils/trade/page/trade_page_view_model.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/providers/account_manager.h"
#include "app/providers/function_white_list_api.h"
#include "app/providers/function_white_list_manager.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/utils/string_extend.h"
#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/focus/focus_area.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/refresh/load_more_container.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/sliver/sliver_sections.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/watchers/inherited_visibility.h"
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

bool isIndexOrPlateType(AssetTargetType type) {
  return type == AssetTargetType::INDEX || type == AssetTargetType::plate;
}

}  // namespace

DynamicTabAssetDetail::DynamicTabAssetDetail(Params params, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _params(std::move(params)), _clock(clock) {
  setObjectName(QStringLiteral("dynamic_tab_asset_detail"));
  _symbolTicket = _symbolLoads.next();
  _captureController = new ui::CaptureController(this);
  _followed.setValue(watchlist::WatchlistManager::shared().containAsset(_params.assetId));
  connect(&PermissionManager::shared(), &state::ChangeNotifier::changed, this, [this] { permissionChanged(); });
  _quoteModel = quote::CacheManager::shared().getQuoteModel(_params.assetId);
  _coordinator = std::make_unique<AssetDetailTabCoordinator>(
      [] { return true; },
      [this](AssetDetailTabCoordinator&, AssetDetailTab tab, const AssetDetailTabInfo& info) {
        if (_tabHost && !tabs().empty() && tab == currentTab()) updateLoadMore(info.status);
      });
  _tradeViewModel = std::make_unique<trade::TradePageViewModel>();
  _actionController = std::make_unique<trade::TradeActionController>();
  buildBody();
  initTabs(false);
  rebuildInline();
  buildTrade();
  if (auto* disabled = _actionController->tradeDisabled()) {
    _subscriptions.add(disabled->listen(
        [this](const bool& value) {
          _tradeDisabled = value;
          rebuildTrade();
        },
        {}));
  }
  _subscriptions.add(_actionController->direction().listen([this](const core::TradeBuySellDirection&) { rebuildTrade(); }, {}));
  _subscriptions.add(_tradeViewModel->panelOpen().listen([this](const bool& open) {
    _tradePanel = open;
    rebuildTrade();
  }, {}));
  connect(&_investAction, &state::ChangeNotifier::changed, this, [this] { rebuildTrade(); });
  async::spawn(loadData());
  _quoteResetDisposable = std::make_unique<quote::ObserverToken>(quote::QuoteService::addQuoteResetListener(
      [self = QPointer<DynamicTabAssetDetail>(this)](MarketType) {
        if (self) async::spawn(self->refresh());
      }));
  handlerPermission();
  connect(&providers::AccountManager::shared(), &state::ChangeNotifier::changed, this, [this] { onTradeLogin(); });
  connect(&providers::FunctionWhiteListManager::shared(), &state::ChangeNotifier::changed, this,
          [this] { onFunctionWhiteList(); });
  _lifecycleObserver = app_lifecycle::AppLifecycle::shared().addObserver(
      [self = QPointer<DynamicTabAssetDetail>(this)](app_lifecycle::AppLifecycleState state) {
        if (self) self->onAppState(int(state));
      });
  // A connection that comes back reloads what the page shows.
  try {
    _stopConnectivity = native_bridge::ReachbilityManager::shared().subscribe(
        [self = QPointer<DynamicTabAssetDetail>(this)](const native_bridge::ReachabilityReport& report) {
          if (self && native_bridge::hasNetwork(report)) async::spawn(self->loadData());
        });
  } catch (...) {
    _stopConnectivity = {};
  }
}

DynamicTabAssetDetail::~DynamicTabAssetDetail() {
  _disposed = true;
  // In the order the page's resources were taken, listeners first; the
  // refresh timer goes with the page as if it were hidden.
  disconnect(&PermissionManager::shared(), nullptr, this, nullptr);
  if (AssetDashboard* board = dashboard()) disconnect(board->state(), nullptr, this, nullptr);
  if (_quoteResetDisposable) _quoteResetDisposable->dispose();
  _tabHost.reset();
  if (_captureController) {
    for (const ui::CaptureKey& key : _captureController->keys()) _captureController->remove(key);
  }
  _subscriptions.cancelAll();
  // Order panels (one closed a moment ago among them) detach from the
  // controller: they go before it.
  if (_tradeArea) qDeleteAll(_tradeArea->findChildren<trade::TradeActionContainer*>());
  _actionController->dispose();
  disconnect(&providers::AccountManager::shared(), nullptr, this, nullptr);
  disconnect(&providers::FunctionWhiteListManager::shared(), nullptr, this, nullptr);
  _coordinator->dispose();
  cancelRefreshTimer();
  _loadMoreTimer.reset();
  app_lifecycle::AppLifecycle::shared().removeObserver(_lifecycleObserver);
  if (_stopConnectivity) _stopConnectivity();
}

// ---- parameters --------------------------------------------------------------

void DynamicTabAssetDetail::setParams(Params params) {
  const bool configsChanged = isTabConfigsChange(params.tabConfigs, _params.tabConfigs);
  const bool symbolChanged = params.assetId != _params.assetId;
  _params = std::move(params);
  if (configsChanged) initTabs(true);
  if (!symbolChanged) return;
  newSymbol();
}

void DynamicTabAssetDetail::newSymbol() {
  // Whatever is still on its way for the old symbol lands nowhere.
  _symbolTicket = _symbolLoads.next();
  _followed.setValue(watchlist::WatchlistManager::shared().containAsset(_params.assetId));
  _supportsInvestment = false;
  _investAction.setValue(false);
  _quoteModel = quote::CacheManager::shared().getQuoteModel(_params.assetId);
  state::ProviderScope::of(_body)
      .setEnvironment(_AssetId{_params.assetId})
      .setEnvironment(_params.targetType)
      .setEnvironment(_params.marketType);
  initTabs(false);
  rebuildInline();
  rebuildTrade();
  async::spawn(loadData());
}

// ---- loading -------------------------------------------------------------------

std::vector<base::LoadableKey> DynamicTabAssetDetail::loadableKeys() const {
  std::vector<base::LoadableKey> keys{_dashboardKey, _kLineKey, _usPremarketKey, _assetOwnerKey};
  if (isShowIndustryInfo()) keys.push_back(_industryInfoKey);
  if (const auto key = currentTabKey()) keys.push_back(*key);
  return keys;
}

std::vector<QCoro::Task<bool>> DynamicTabAssetDetail::extraLoadables() {
  std::vector<QCoro::Task<bool>> loads;
  loads.push_back(loadMarketPremiumData(_symbolTicket));
  loads.push_back(loadABPremiumData(_symbolTicket));
  loads.push_back(loadStockQuote(_symbolTicket));
  loads.push_back(loadFollow(_symbolTicket));
  loads.push_back(loadSupportInvestment(_symbolTicket));
  loads.push_back(featWhitelistControl());
  return loads;
}

QCoro::Task<bool> DynamicTabAssetDetail::loadData() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> permissions = PermissionManager::shared().fetchPermission();
  co_await std::move(permissions);
  if (!alive) co_return false;
  async::spawn(PermissionManager::shared().statisticBMP(_params.marketType));
  QCoro::Task<bool> all = HasLoadableChildrenMixin::loadData();
  co_return co_await std::move(all);
}

QCoro::Task<void> DynamicTabAssetDetail::refresh() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> loading = loadData();
  const bool ok = co_await std::move(loading);
  if (!alive || !_refresher) co_return;
  if (ok) {
    _refresher->refreshCompleted();
  } else {
    _refresher->refreshFailed();
  }
}

QCoro::Task<bool> DynamicTabAssetDetail::loadMarketPremiumData(async::Generation::Ticket ticket) {
  const async::Alive alive = async::guard(this);
  const QString symbol = _params.assetId;
  const QStringList symbols{symbol};
  auto fetching = quote::QuoteFetchHandler::getMarketPremium(symbols);
  co_await std::move(fetching);
  if (alive && ticket.isCurrent()) rebuildInline();
  co_return true;
}

QCoro::Task<bool> DynamicTabAssetDetail::loadABPremiumData(async::Generation::Ticket ticket) {
  const async::Alive alive = async::guard(this);
  const QString symbol = _params.assetId;
  const QStringList symbols{symbol};
  auto fetching = quote::QuoteFetchHandler::getABPremium(symbols);
  co_await std::move(fetching);
  if (alive && ticket.isCurrent()) rebuildInline();
  co_return true;
}

QCoro::Task<bool> DynamicTabAssetDetail::loadStockQuote(async::Generation::Ticket ticket) {
  const async::Alive alive = async::guard(this);
  const QString symbol = _params.assetId;
  const QStringList symbols{symbol};
  auto fetching = quote::QuoteFetchHandler::getStockQuoteList(symbols, _params.targetType);
  co_await std::move(fetching);
  if (!alive || !ticket.isCurrent()) co_return true;
  CurrentStockManager::instance().detailLoadedStream().add(symbol);
  // The dashboard's fields depend on the quote (the warrant kinds).
  if (AssetDashboard* board = dashboard()) board->state()->updateData(true);
  rebuildInline();
  co_return true;
}

QCoro::Task<bool> DynamicTabAssetDetail::loadFollow(async::Generation::Ticket ticket) {
  // Not waited for: the star follows when the server answers.
  async::spawn([](QPointer<DynamicTabAssetDetail> self, QString symbol,
                  async::Generation::Ticket ticket) -> QCoro::Task<void> {
    QCoro::Task<bool> asking = watchlist::WatchlistService::fetchAssetWatchlisted(symbol);
    const bool followed = co_await std::move(asking);
    if (self && ticket.isCurrent()) self->_followed.setValue(followed);
  }(QPointer<DynamicTabAssetDetail>(this), _params.assetId, ticket));
  co_return true;
}

QCoro::Task<bool> DynamicTabAssetDetail::loadSupportInvestment(async::Generation::Ticket ticket) {
  const async::Alive alive = async::guard(this);
  auto asking = providers::CheckStockInvestmentWhiteListApi::fetchStockInvest(_params.assetId);
  const auto answer = co_await std::move(asking);
  if (!alive || !ticket.isCurrent() || !answer.isSuccess()) co_return true;
  _supportsInvestment = answer.success();
  _investAction.setValue(isShowInvestAction());
  co_return true;
}

QCoro::Task<bool> DynamicTabAssetDetail::featWhitelistControl() {
  auto& manager = providers::FunctionWhiteListManager::shared();
  QCoro::Task<void> fetching = manager.fetchFuncWhiteListStatus();
  co_await std::move(fetching);
  async::spawn(manager.fetchWhiteListMatch());
  co_return true;
}

bool DynamicTabAssetDetail::isShowInvestAction() const {
  auto& manager = providers::FunctionWhiteListManager::shared();
  if (!manager.isFuncWhiteListOpen()) return _supportsInvestment;
  return providers::AccountManager::shared().isAccountLogin() && manager.isWhiteListMatchAccount() &&
         _supportsInvestment;
}

// ---- delayed refresh -------------------------------------------------------------

std::vector<base::LoadableKey> DynamicTabAssetDetail::timerRefreshKeys() const {
  return {_dashboardKey, _kLineKey, _usPremarketKey, _assetOwnerKey};
}

std::vector<QCoro::Task<bool>> DynamicTabAssetDetail::timerExtraLoadable() {
  std::vector<QCoro::Task<bool>> loads;
  loads.push_back(loadMarketPremiumData(_symbolTicket));
  loads.push_back(loadABPremiumData(_symbolTicket));
  loads.push_back(loadStockQuote(_symbolTicket));
  return loads;
}

void DynamicTabAssetDetail::handlerPermission() {
  // Only a page on screen refreshes: one built hidden (a side-bar page left
  // behind, a folded pane) would otherwise poll until it is destroyed, since
  // a page never seen is never told it went out of sight. Its first showing
  // starts the timer.
  if (_disposed || _refreshTimer || !_pageVisible) return;
  if (!PermissionManager::shared().isDelayQuote(_params.marketType)) return;
  _refreshTimer = _clock.repeating(kDelayedRefresh, [self = QPointer<DynamicTabAssetDetail>(this)] {
    if (!self) return;
    ++self->_timerRefreshes;
    async::spawn(self->loadDataByKeys(self->timerRefreshKeys(), self->timerExtraLoadable()));
  });
}

void DynamicTabAssetDetail::cancelRefreshTimer() {
  if (_refreshTimer) _refreshTimer->stop();
  _refreshTimer.reset();
}

void DynamicTabAssetDetail::onVisibility(bool visible) {
  if (visible == _pageVisible) return;
  _pageVisible = visible;
  if (visible) {
    handlerPermission();
  } else {
    cancelRefreshTimer();
  }
  rebuildTrade();
}

void DynamicTabAssetDetail::onAppState(int state) {
  const auto lifecycle = app_lifecycle::AppLifecycleState(state);
  if (!_pageVisible) return;
  if (lifecycle == app_lifecycle::AppLifecycleState::resumed) {
    handlerPermission();
    async::spawn(loadData());
  } else if (lifecycle == app_lifecycle::AppLifecycleState::hidden ||
             lifecycle == app_lifecycle::AppLifecycleState::paused) {
    cancelRefreshTimer();
  }
}

// ---- listeners -------------------------------------------------------------------

void DynamicTabAssetDetail::onTradeLogin() {
  if (providers::AccountManager::shared().isAccountLogin()) async::spawn(refresh());
}

void DynamicTabAssetDetail::onFunctionWhiteList() { _investAction.setValue(isShowInvestAction()); }

void DynamicTabAssetDetail::permissionChanged() { initTabs(true); }

// ---- tabs ------------------------------------------------------------------------

TabRights DynamicTabAssetDetail::tabRights() const {
  const auto& permissions = PermissionManager::shared();
  TabRights rights;
  rights.dynamicQuote = permissions.isDynamicQuoteEnable(_params.marketType);
  rights.hongKong = _quoteModel && quote::QuoteModelCValue::market(*_quoteModel) == MarketType::hk;
  const std::optional<profile::Level> level = permissions.getHandicapLevel(_params.assetId);
  rights.tenLevels = level.has_value() && *level != profile::Level::one;
  return rights;
}

void DynamicTabAssetDetail::initTabs(bool keepSelection) {
  if (_tabHost->setTabs(quotes::initTabs(_params.tabConfigs, _params.targetType, tabRights()), keepSelection,
                        _params.tabConfigs)) {
    Q_EMIT rebuilt();
  }
}

AssetDetailTabHost::Slot DynamicTabAssetDetail::makeTab(AssetDetailTab tab) {
  AssetDetailTabHost::Slot slot{tab};
  const QString& symbol = _params.assetId;
  switch (tab) {
    case AssetDetailTab::handicap: {
      base::LoadableKey key;
      slot.section =
          AssetDetailPageParts::handicap(symbol, _params.targetType, _params.marketType, key, _captureController);
      slot.key = key;
      break;
    }
    case AssetDetailTab::constituentStocks: {
      if (PermissionManager::shared().isBMP(_params.marketType) && _params.marketType == MarketType::hk) {
        slot.section = new ui::SliverBox(new tables::EmptyBox(QStringLiteral("暂无数据")));
      } else {
        base::LoadableKey key;
        slot.section = AssetDetailPageParts::constituentStocks(symbol, key, _captureController, _clock, this);
        slot.key = key;
      }
      break;
    }
    case AssetDetailTab::finance: {
      base::LoadableKey key;
      slot.section = AssetDetailPageParts::finance(symbol, key);
      slot.key = key;
      break;
    }
    case AssetDetailTab::notice:
    case AssetDetailTab::news: {
      ui::SliverSection* frame = nullptr;
      LoadableHost::Load load;
      if (tab == AssetDetailTab::notice) {
        auto* list = new news_info::NoticeList(symbol, {.wrapperKey = true, .captureController = _captureController});
        frame = list->frame();
        load = [list = QPointer<news_info::NoticeList>(list)]() -> QCoro::Task<bool> {
          if (!list) co_return true;
          co_return co_await list->loadData();
        };
      } else {
        auto* list = new news_info::NewsList(symbol, {.wrapperKey = true, .captureController = _captureController});
        frame = list->frame();
        load = [list = QPointer<news_info::NewsList>(list)]() -> QCoro::Task<bool> {
          if (!list) co_return true;
          co_return co_await list->loadData();
        };
      }
      // The key's widget: a zero-sized box that lives with the page.
      auto* host = new LoadableHost(nullptr, std::move(load), this);
      host->setFixedSize(0, 0);
      connect(frame, &QObject::destroyed, host, &QObject::deleteLater);
      base::LoadableKey key;
      key.attach(host);
      slot.key = key;
      slot.section = frame;
      break;
    }
    case AssetDetailTab::report: slot.section = news_info::ReportList::create(_captureController); break;
    case AssetDetailTab::profiles: {
      base::LoadableKey key;
      slot.section = AssetDetailPageParts::profiles(symbol, _params.targetType, key);
      slot.key = key;
      break;
    }
    case AssetDetailTab::analysis: {
      base::LoadableKey key;
      slot.section = AssetDetailPageParts::analysis(symbol, key);
      slot.key = key;
      break;
    }
  }
  return slot;
}

void DynamicTabAssetDetail::updateLoadMore(LoadMoreStatus status) {
  AssetDetailPageParts::applyLoadMore(_refresher, status);
  Q_EMIT rebuilt();
}

void DynamicTabAssetDetail::onLoadMore() {
  const AssetDetailTab tab = currentTab();
  _loadMoreTimer = _clock.singleShot(kLoadMoreDelay, [self = QPointer<DynamicTabAssetDetail>(this), tab] {
    if (self) QuoteUtils::instance().eventBus().fire(AssetDetailLoadMoreBegin(tab));
  });
}

// ---- inline panels -----------------------------------------------------------------

bool DynamicTabAssetDetail::isIndexOrPlate() const { return isIndexOrPlateType(_params.targetType); }

bool DynamicTabAssetDetail::showABPrice() const { return _quoteModel && AssetDetailPanels::showABPrice(*_quoteModel); }

bool DynamicTabAssetDetail::showADR() const { return _quoteModel && AssetDetailPanels::showADR(*_quoteModel); }

bool DynamicTabAssetDetail::showMarketPremium() const {
  return _quoteModel && AssetDetailPanels::showMarketPremium(*_quoteModel);
}

bool DynamicTabAssetDetail::showConnectedDualCounter() const {
  return _quoteModel && AssetDetailPanels::showConnectedDualCounter(*_quoteModel);
}

bool DynamicTabAssetDetail::showStockOwner() const {
  return _quoteModel && AssetDetailPanels::shownStockOwner(*_quoteModel).has_value();
}

bool DynamicTabAssetDetail::showUSPreMarket() const {
  return _quoteModel && AssetDetailPanels::showUSPreMarket(*_quoteModel);
}

bool DynamicTabAssetDetail::isShowIndustryInfo() const {
  switch (_params.targetType) {
    case AssetTargetType::warrant:
    case AssetTargetType::etf:
    case AssetTargetType::bond: return _params.assetId.endsWith(QStringLiteral(".us"), Qt::CaseInsensitive);
    default: return true;
  }
}

void DynamicTabAssetDetail::rebuildInline() {
  if (!_inline || _disposed) return;
  AssetDetailPageParts::InlineChoice choice;
  choice.abPremium = showABPrice();
  choice.adr = showADR();
  choice.marketPremium = showMarketPremium();
  if (showConnectedDualCounter()) choice.dualCounter = quote::QuoteModelCValue::connectedDualCounter(*_quoteModel);
  if (_quoteModel) choice.owner = AssetDetailPanels::shownStockOwner(*_quoteModel).value_or(QString());
  choice.usPreMarket = showUSPreMarket();
  // The same panels stay as they are (their subscriptions and loads with them).
  std::vector<AssetDetailPageParts::InlinePanel> panels = AssetDetailPageParts::inlinePanels(choice);
  if (_inlineBuilt && panels == _inlinePanels) return;
  _inlineBuilt = true;
  _inlinePanels = std::move(panels);
  AssetDetailPageParts::rebuildInline(_inline, _params.assetId, _inlinePanels, _quoteModel, _usPremarketKey,
                                      _assetOwnerKey, switchInPlace());
  // The US block comes and goes with the market's session (a deferred call:
  // the block is still in its own rebuild).
  for (auto* block : _inline->findChildren<USPreMarket*>()) {
    connect(block, &USPreMarket::sessionChanged, this, &DynamicTabAssetDetail::rebuildInline, Qt::QueuedConnection);
  }
  if (_sections) _sections->markNeedsLayout();
  Q_EMIT rebuilt();
}

SwitchAssetInPlace DynamicTabAssetDetail::switchInPlace() {
  // Only an embedded page switches in place: through its container's view model.
  return [self = QPointer<DynamicTabAssetDetail>(this)](const QString& symbol, AssetTargetType targetType) {
    if (!self) return;
    for (QWidget* up = self->parentWidget(); up; up = up->parentWidget()) {
      if (auto* container = qobject_cast<AssetDetailContainer*>(up)) {
        container->viewModel().updateAssetId(symbol, targetType);
        return;
      }
    }
  };
}

// ---- trade area ------------------------------------------------------------------

core::TradeButtonType DynamicTabAssetDetail::buttonType() const {
  if (!_tradeViewModel->isPanelOpen()) return core::TradeButtonType::buyAndSell;
  const auto direction = _actionController->directionValue();
  return direction == core::TradeBuySellDirection::sell ? core::TradeButtonType::onlySell : core::TradeButtonType::onlyBuy;
}

void DynamicTabAssetDetail::onTrade(bool isSell) {
  auto& accounts = providers::AccountManager::shared();
  if (!accounts.isAccountLogin()) {
    async::spawn(accounts.interceptForCheckAccountStatus(
        this, [](QWidget*) -> QCoro::Task<bool> { co_return true; }, []() -> QCoro::Task<bool> { co_return false; }));
    return;
  }
  if (_tradeViewModel->isPanelOpen()) {
    _actionController->trade(isSell);
    return;
  }
  _tradeViewModel->setDirection(isSell ? core::TradeBuySellDirection::sell : core::TradeBuySellDirection::buy);
  _tradeViewModel->setPanelOpen(true);
}

void DynamicTabAssetDetail::collapsePanel() {
  _tradePanel = false;
  _tradeViewModel->setPanelOpen(!_tradeViewModel->isPanelOpen());
}

void DynamicTabAssetDetail::buildTrade() {
  auto* column = new QVBoxLayout(_tradeArea);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _titleBar = AssetDetailPageParts::titleBar([this] { collapsePanel(); }, _tradeArea);
  column->addWidget(_titleBar);
  auto* panelBox = new QWidget(_tradeArea);
  panelBox->setObjectName(QStringLiteral("asset_detail_trade_panel_box"));
  auto* panelColumn = new QVBoxLayout(panelBox);
  panelColumn->setContentsMargins(0, 0, 0, 0);
  column->addWidget(panelBox);
  _bottomBar = AssetDetailPageParts::bottomBar(*this, _tradeArea);
  if (_bottomBar) column->addWidget(_bottomBar);
  rebuildTrade();
}

void DynamicTabAssetDetail::rebuildTrade() {
  if (!_tradeArea || !_titleBar) return;
  _tradeRebuild.run();
}

void DynamicTabAssetDetail::rebuildTradeNow() {
  const bool open = _tradeViewModel->isPanelOpen() && !isIndexOrPlate();
  _titleBar->setVisible(open);
  auto* panelBox = _tradeArea->findChild<QWidget*>(QStringLiteral("asset_detail_trade_panel_box"),
                                                   Qt::FindDirectChildrenOnly);
  const bool showPanel = open && (_pageVisible || !_tradeContainer.isNull());
  if (showPanel && !_tradeContainer && panelBox) {
    trade::TradeActionContainer::Params p;
    p.assetId = _params.assetId;
    p.fromAssetInfo = true;
    p.tradePageMode = core::TradePageMode::normal;
    p.controller = _actionController.get();
    p.defaultDirection = _tradeViewModel->directionValue();
    _tradeContainer = new trade::TradeActionContainer(std::move(p), panelBox);
    panelBox->layout()->addWidget(_tradeContainer);
  } else if (_tradeContainer && (!open || _tradeContainer->params().assetId != _params.assetId)) {
    _tradeContainer->hide();
    _tradeContainer->deleteLater();
    _tradeContainer = nullptr;
    if (open && panelBox) return rebuildTradeNow();
  }
  if (panelBox) panelBox->setVisible(open);
  if (_bottomBar) AssetDetailPageParts::updateBottomBar(_bottomBar, *this);
  Q_EMIT rebuilt();
}

// ---- body ------------------------------------------------------------------------

void DynamicTabAssetDetail::buildBody() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  // Descendants read the page's kind, market and symbol, its capture
  // controller and whether the page is on screen.
  _body = new QWidget;
  _body->setObjectName(QStringLiteral("asset_detail_body"));
  state::ProviderScope::of(_body)
      .setEnvironment(_AssetId{_params.assetId})
      .setEnvironment(_params.targetType)
      .setEnvironment(_params.marketType);
  auto* provider = new ui::CaptureControllerProvider(_captureController, _body, this);
  ui::InheritedVisibilityRegion* region = ui::inheritedVisibility(provider);
  _visibility = region->published();
  connect(_visibility, &ui::InheritedVisibility::changed, this, [this](bool visible) { onVisibility(visible); });
  outer->addWidget(region, 1);

  auto* column = new QVBoxLayout(_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _scroll = new ui::SliverScrollView;
  _scroll->setObjectName(QStringLiteral("asset_detail_scroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int offset) { _atTop.setValue(offset < kAtTopOffset); });

  // 1. The header, pinned.
  _header = AssetDetailPageParts::header(
      _params.assetId, _quoteModel ? quote::QuoteModelCValue::stockType(*_quoteModel) : _params.targetType,
      [self = QPointer<DynamicTabAssetDetail>(this)]() -> QCoro::Task<bool> {
        if (!self) co_return false;
        co_return co_await self->loadData();
      });
  _scroll->addSection(new ui::SliverFixedHeightDelegate(kHeaderHeight, _header));

  // 2. The sections, each registered for capture at 1000 + its place.
  _sections = new ui::SliverGroup;
  int place = 0;
  const auto addSection = [&](QWidget* widget) {
    auto* detector = new ui::CaptureDetector(widget, {.controller = _captureController, .index = 1000 + place++});
    _sections->addSection(new ui::SliverBox(detector));
  };
  auto* board = new AssetDashboard(_params.assetId, _params.marketType, _params.targetType);
  _dashboardBox = new LoadableHost(board, [board = QPointer<AssetDashboard>(board)]() -> QCoro::Task<bool> {
    if (!board) co_return true;
    co_return co_await board->state()->loadData();
  });
  _dashboardBox->setObjectName(QStringLiteral("asset_detail_dashboard"));
  _dashboardKey.attach(static_cast<LoadableHost*>(_dashboardBox));
  // The US block comes with the after hours (or the pre-market) as the
  // market's state pushes announce them.
  if (_params.marketType == MarketType::us) {
    connect(board->state(), &AssetDashboardState::changed, this, &DynamicTabAssetDetail::rebuildInline);
  }
  addSection(_dashboardBox);
  addSection(AssetDetailPageParts::divider(1));
  _inline = new QWidget;
  _inline->setObjectName(QStringLiteral("asset_detail_inline"));
  addSection(_inline);
  if (isShowIndustryInfo()) {
    _industry = AssetDetailPageParts::industry(_params.assetId, _industryInfoKey, switchInPlace());
    addSection(_industry);
    if (_params.showKLine) addSection(AssetDetailPageParts::divider(1));
  }
  if (_params.showKLine) {
    auto* chart = new SmallKLine(_params.assetId, trade_helper::getAssetTargetType(_params.assetId),
                                 quote::StringExtend::market(_params.assetId), QMargins(0, 0, 0, 8), _kLineKey);
    _kline = chart;
    addSection(chart);
  }
  _scroll->addSection(_sections);

  // 3. The tab bar, pinned.
  _tabBarBox = AssetDetailPageParts::tabBarBox();
  auto* barDetector = new ui::CaptureDetector(new ui::FocusArea(_tabBarBox),
                                              {.controller = _captureController, .index = 2000});
  _scroll->addSection(new ui::SliverFixedHeightDelegate(kTabBarHeight, barDetector));

  // 4. The tab contents, all kept, the current one shown.
  _tabHost = std::make_unique<AssetDetailTabHost>(
      this, _scroll, _tabBarBox, [this](AssetDetailTab tab) { return makeTab(tab); },
      [this] {
        updateLoadMore(_coordinator->getInfo(currentTab()).status);
        Q_EMIT rebuilt();
      });

  _refresher = new ui::SmartRefresher(_scroll, new ui::QORVHeader, [this] { async::spawn(refresh()); }, _clock);
  _refresher->setFooter(new ui::QORVFooter, [] {});
  _loadMore = new ui::LoadMoreContainer(_refresher, Qt::Vertical, [this] { onLoadMore(); }, _clock);
  column->addWidget(_loadMore, 1);

  // The trade area under the scroll view, a focus scope of its own.
  _tradeArea = new QWidget;
  _tradeArea->setObjectName(QStringLiteral("asset_detail_trade_area"));
  column->addWidget(new ui::FocusScopeArea(_tradeArea));
}

void DynamicTabAssetDetail::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

AssetDashboard* DynamicTabAssetDetail::dashboard() const {
  auto* host = static_cast<LoadableHost*>(_dashboardBox);
  return host ? qobject_cast<AssetDashboard*>(host->child()) : nullptr;
}

QWidget* DynamicTabAssetDetail::part(const QString& role) const {
  if (role == QLatin1String("header")) return _header;
  if (role == QLatin1String("dashboard")) return dashboard();
  if (role == QLatin1String("inline")) return _inline;
  if (role == QLatin1String("industry")) return _industry;
  if (role == QLatin1String("kline")) return _kline;
  if (role == QLatin1String("tabBar")) return _tabBarBox;
  if (role == QLatin1String("titleBar")) return _titleBar;
  if (role == QLatin1String("bottomBar")) return _bottomBar;
  if (role == QLatin1String("tradeArea")) return _tradeArea;
  return nullptr;
}

}  // namespace qorvi::module::quotes
