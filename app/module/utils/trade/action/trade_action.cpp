#include "app/module/utils/trade/action/trade_action.h"

#include "app/config/settings.h"
#include "app/config/statistic/custom_event.h"
#include "app/config/statistic/trade_event.h"
#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/base/trade_help.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/function/fast_trade/fast_trade_host.h"
#include "app/module/utils/quotes/quote_centre_selection.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/trade/action/submit_row.h"
#include "app/module/utils/trade/search/trade_page_search.h"
#include "app/module/utils/trade/search/trade_page_search_container.h"
#include "app/module/utils/trade/search/trade_page_search_controller.h"
#include "app/module/utils/trade/action/trade_direction_row.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "app/module/utils/trade/action/trade_action_rules.h"
#include "app/module/utils/trade/dialogs/b_stock_trade_risk_dialog.h"
#include "app/module/utils/trade/grey_market/trade_grey_market_dialog.h"
#include "app/module/utils/trade/grey_market/trade_page_grey_search.h"
#include "app/module/utils/trade/utils/current_trade_info.h"
#include "app/module/utils/trade/utils/order_type_rules.h"
#include "app/module/utils/trade/widgets/trade_number_field.h"
#include "app/module/utils/trade/widgets/trade_order_type_select.h"
#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"
#include "app/module/utils/trade/widgets/trade_row_item.h"
#include "app/module/utils/webview/desktop_web_view_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/trade_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/http/fetcher/kline_fetch_handler.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/models/quote_model.h"
#include "app/widgets/focus/focus_scope_widget.h"
#include "app/widgets/focus/focus_traversal_widget.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app_theme/app_theme.h"
#include "async/delay.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::trade {

using core::TradeBuySellDirection;
using core::TradePageMode;
using providers::AccountManager;
using providers::TradeManager;
using tables::OrderType;
namespace Rules = TradeActionRules;

namespace {

// Upper case, as the panel keeps symbols it was handed.
QString upper(const QString& s) { return s.toUpper(); }

}  // namespace

TradeAction::TradeAction(TradeActionViewModel* viewModel, Params params, QWidget* parent)
    : QWidget(parent), _vm(viewModel), _params(std::move(params)) {
  setObjectName(QStringLiteral("tradeAction"));
  if (_params.controller) _params.controller->_attach(this);
  newAssetId = upper(_params.assetId);
  _vm->setCurrentOrderType(Rules::isGrey(_params.tradePageMode) ? OrderType::G : OrderType::ELO);
  accountLoggedIn = AccountManager::shared().isAccountLogin();

  connect(&_vm->priceController, &TextController::textChanged, this, &TradeAction::_priceControllerListener);
  connect(&_vm->amountController, &TextController::textChanged, this, &TradeAction::_amountControllerListener);
  _accountConnection = AccountManager::shared().listen(this, [this] { accountManagerListener(); });
  _vmConnection = _vm->listen(this, [this] { rebuild(); });
  _sideSubscription = _vm->directionVm().direction().listen([this](TradeBuySellDirection) { rebuild(); });
  _sideEnabledSubscription = _vm->directionVm().enabled().listen([this](bool) { rebuild(); });

  // Pushes are folded into one rebuild per frame, however many arrive.
  _pushTimer.setSingleShot(true);
  _pushTimer.setInterval(16);
  connect(&_pushTimer, &QTimer::timeout, this, [this] {
    _pushPending = false;
    rebuild();
  });

  buildLayout();
  theme::AppTheme::repaintOnChange(this);
  registerCardAction();

  const QPointer<TradeAction> self(this);
  async::spawn([self, id = _params.assetId]() -> QCoro::Task<> {
    if (!self) co_return;
    QCoro::Task<void> load = self->initPageData(id, true);
    co_await std::move(load);
    if (self && !self->bStockRiskChecked) {
      QCoro::Task<void> risk = self->checkShowBStockRiskDialog();
      co_await std::move(risk);
    }
  });
  async::spawn(_vm->checkIsInPTPList(_params.assetId));

  if (Rules::isGrey(_params.tradePageMode)) {
    async::spawn(quote::GreyMarketQuoteProvider::shared().init());
  }

  // Order books offer their prices on the application bus.
  _handicapSubscription = AppUtils::instance().eventBus().on<events::HandicapPriceToTradeEvent>(
      [self](const events::HandicapPriceToTradeEvent& e) {
        if (!self) return;
        if (e.eventName == self->eventName() && e.assetId.compare(self->newAssetId, Qt::CaseInsensitive) == 0) {
          self->onCurrentPriceChange(e.price);
        }
      });
}

TradeAction::~TradeAction() {
  // The rows go while the panel's members live: the symbol field detaches
  // from the search controller this panel owns.
  delete _subscribe;
  _subscribe = nullptr;
  _handicapSubscription.cancel();
  _sideSubscription.cancel();
  _sideEnabledSubscription.cancel();
  QObject::disconnect(_accountConnection);
  QObject::disconnect(_vmConnection);
  unregisterCardAction();
  if (_params.controller && !_params.controller->isDisposed()) _params.controller->_detach(this);
  // A symbol of another currency switched the account's; it goes back.
  const core::CurrencyType mine = accountCurrency();
  if (!_params.inCard && !newAssetId.isEmpty() && TradeHelp::tradeCurrency(newAssetId) != mine) {
    async::spawn([mine]() -> QCoro::Task<> {
      QCoro::Task<void> wait = async::delay(std::chrono::milliseconds(100));
      co_await std::move(wait);
      QCoro::Task<void> back = TradeManager::shared().switchMainCurrency(mine);
      co_await std::move(back);
    });
  }
}

void TradeAction::didUpdateWidget(Params params) {
  const auto idOf = [](const std::optional<providers::TradeOrder>& o) { return o ? o->orderId : std::nullopt; };
  const auto qtyOf = [](const std::optional<providers::TradeOrder>& o) { return o ? o->orderQty : std::nullopt; };
  const bool same = params.assetId == _params.assetId && idOf(params.orderData) == idOf(_params.orderData) &&
                    qtyOf(params.orderData) == qtyOf(_params.orderData);
  const bool symbolChanged = params.assetId != _params.assetId;
  const bool visibleChanged = params.isVisible != _params.isVisible;
  if (params.controller != _params.controller) {
    if (_params.controller && !_params.controller->isDisposed()) _params.controller->_detach(this);
    if (params.controller) params.controller->_attach(this);
  }
  _params = std::move(params);
  if (visibleChanged) rebuild();
  if (same) return;
  _vm->setCurrentOrderType(Rules::isGrey(_params.tradePageMode) ? OrderType::G : OrderType::ELO);
  _vm->orderData = _params.orderData;
  const QPointer<TradeAction> self(this);
  async::spawn([self, id = _params.assetId]() -> QCoro::Task<> {
    QCoro::Task<void> load = self->initPageData(id);
    co_await std::move(load);
    if (self && main_layout::MainLayoutNavigator::shared().isTrade()) {
      QCoro::Task<void> risk = self->checkShowBStockRiskDialog();
      co_await std::move(risk);
    }
  });
  if (symbolChanged) async::spawn(_vm->checkIsInPTPList(_params.assetId));
}

core::CurrencyType TradeAction::accountCurrency() const {
  const providers::AccountPtr account = TradeManager::currentAccount();
  return account ? core::currencyTypeFromText(account->currencyType) : core::CurrencyType::HKD;
}

bool TradeAction::getIsHKStockMarket() const { return core::SymbolUtils::market(newAssetId) == quote::MarketType::hk; }

QString TradeAction::eventName() const {
  return TradeHelp::getEventName(_params.tradePageMode, _params.fromAssetInfo);
}

double TradeAction::getTotalAmount() const {
  const quote::QuoteModelPtr q = quote::CacheManager::shared().getQuoteModel(newAssetId);
  return Rules::totalAmount(quantity, price, getIsHKStockMarket(), _vm->currentOrderType(), q.get());
}

bool TradeAction::isInitHands() const {
  if (!getIsHKStockMarket() || std::isnan(lotSize) || lotSize == 0) return true;
  return std::fmod(double(quantity), lotSize) == 0;
}

bool TradeAction::isSubmitDisabled() const { return Rules::isSubmitDisabled(newAssetId, price, quantity); }

// --- loading -----------------------------------------------------------------

QCoro::Task<void> TradeAction::initPageData(std::optional<QString> assetId, bool isInitState) {
  if (!assetId) co_return;
  const QPointer<TradeAction> self(this);
  const int generation = ++_loadGeneration;
  const QString symbol = *assetId;
  newAssetId = symbol;
  _vm->updateAssetId(symbol, !isInitState);
  _vm->priceController.clear();
  const int pricesAtStart = _priceEntries;
  const int amountsAtStart = _amountEntries;
  const bool hk = core::SymbolUtils::market(symbol) == quote::MarketType::hk;
  if (hk && !_vm->lotSizes.contains(symbol)) {
    QCoro::Task<void> lots = _vm->requestLotSize(symbol);
    co_await std::move(lots);
    if (!self) co_return;
  }
  QCoro::Task<quote::QuoteModels> fetched = quote::QuoteFetchHandler::getStockQuoteRts({symbol});
  quote::QuoteModels quotes = co_await std::move(fetched);
  if (!self) co_return;
  quote::QuoteModelPtr q = !quotes.empty() && quotes.front() ? quotes.front()
                                                             : quote::CacheManager::shared().getQuoteModel(symbol);
  const double defaultStep = q ? Rules::defaultPriceStep(*q) : 0.01;
  const std::optional<QString> category = q ? Rules::spreadCategory(*q) : std::nullopt;
  QCoro::Task<void> spreads =
      quote::SpreadFetcher::instance().fetchSpreads(core::SymbolUtils::market(symbol), category);
  co_await std::move(spreads);
  if (!self) co_return;
  const double last = q && q->snapshot && q->snapshot->last ? *q->snapshot->last : 0;
  // A load overtaken by a newer symbol stops here.
  if (generation != _loadGeneration || !q || upper(q->symbol) != upper(newAssetId)) co_return;

  const core::CurrencyType currency = TradeHelp::tradeCurrency(symbol);
  if (!_params.inCard) {
    if (currency != accountCurrency() && TradeManager::currentAccount()) {
      async::spawn(TradeManager::shared().switchMainCurrency(currency));
    }
  } else if (auto* card = state::maybeRead<TradePanelCardHost>(this)) {
    if (card->currency() != currency) card->switchCurrency(this, currency);
  }

  const TradePageMode mode = _params.tradePageMode;
  if (Rules::isGrey(mode)) {
    _vm->setCurrentOrderType(OrderType::G);
    orderTypes.clear();
    const quote::GreyMarketQuote grey = quote::GreyMarketQuoteProvider::shared().states().quote(symbol);
    std::optional<double> lots;
    if (const std::optional<qint64> stored = _vm->lotSize(symbol)) lots = double(*stored);
    if (!lots) lots = quote::GreyMarketQuote::tryParse(grey->lotSize);
    if (!lots) {
      lotSize = std::nan("");
      _vm->amountController.clear();
    } else {
      lotSize = *lots;
      onCurrentAmountChange(newAssetId.isEmpty() ? 0 : lotSize);
    }
    const double nominal = quote::GreyMarketQuote::tryParse(grey->nominalPrice).value_or(0);
    if (nominal != 0) onCurrentPriceChange(nominal);
  } else if (hk) {
    std::optional<qint64> lots = _vm->lotSize(symbol);
    if (!lots && q->staticInfo) lots = q->staticInfo->lotSize;
    if (const auto& rule = TradeManager::shared().tradeSessionRule()) {
      orderTypes = hkOrderTypes(rule->orderTypeAllowed, true);
      _vm->tradePermission = tradePermissionOf(rule->orderTypeAllowed);
    }
    QCoro::Task<void> defaults = _vm->updateDefaultOrderType(orderTypes);
    co_await std::move(defaults);
    if (!self) co_return;
    _vm->orderTypesReady = true;
    lotSize = lots ? double(*lots) : std::nan("");
  } else {
    priceStepUp = priceStepDown = defaultStep;
    _vm->setCurrentOrderType(OrderType::LO);
    orderTypes.clear();
    lotSize = core::SymbolUtils::market(symbol) == quote::MarketType::us ? 1 : 100;
  }
  if (!Rules::isGrey(mode)) {
    // What the user entered while the security loaded is theirs to keep.
    if (_priceEntries == pricesAtStart) {
      onCurrentPriceChange(last);
    } else {
      _calculatePriceStep(price);
    }
    if (_amountEntries == amountsAtStart) onCurrentAmountChange(newAssetId.isEmpty() ? 0 : lotSize);
  }
  if (Rules::isModify(mode) && _params.orderData) {
    const providers::TradeOrder& o = *_params.orderData;
    _vm->setCurrentOrderType(tables::OrderTypeExtension::fromValue(o.orderType.value_or(QString())));
    onCurrentPriceChange(o.orderPrice.value_or(0));
    onCurrentAmountChange(o.orderQty.value_or(0));
    _vm->directionVm().setDirection(o.orderSide == u"Sell" ? TradeBuySellDirection::sell : TradeBuySellDirection::buy);
  }
  rebuild();
}

// --- fields ------------------------------------------------------------------

void TradeAction::onCurrentPriceChange(double value) {
  _vm->priceController.setText(Rules::priceText(newAssetId, value));
  // Focus the price after a trade search picked the symbol.
  if (!_params.inCard && symbolFromTradeSearch()) _vm->priceFocusSubject().add(true);
  _tradeAbleforStockDetatil();
  _calculatePriceStep(price);
  rebuild();
}

void TradeAction::enterPrice(double value) {
  ++_priceEntries;
  onCurrentPriceChange(value);
}

void TradeAction::enterAmount(double amount) {
  ++_amountEntries;
  onCurrentAmountChange(amount);
}

void TradeAction::onCurrentAmountChange(double amount) {
  _vm->amountController.setText(Rules::quantityText(amount));
  _tradeAbleforStockDetatil();
}

void TradeAction::_priceControllerListener(const QString& text) {
  price = Rules::readPrice(text);
  _tradeAbleforStockDetatil();
  _calculatePriceStep(price);
}

void TradeAction::_amountControllerListener(const QString& text) {
  const Rules::QuantityRead read = Rules::readQuantity(text);
  if (read.capped) {
    onCurrentAmountChange(double(Rules::kMaxQuantity));
    return;
  }
  quantity = read.quantity;
  _tradeAbleforStockDetatil();
  rebuild();
}

void TradeAction::_tradeAbleforStockDetatil() {
  if (_params.controller) _params.controller->pushTradeDisabled(isSubmitDisabled() || _submitting);
}

double TradeAction::currentDefaultStep() const {
  const quote::QuoteModelPtr q = quote::CacheManager::shared().getQuoteModel(newAssetId);
  return q ? Rules::defaultPriceStep(*q) : 0.01;
}

void TradeAction::_calculatePriceStep(double value) {
  if (!getIsHKStockMarket()) return;
  const quote::QuoteModelPtr q = quote::CacheManager::shared().getQuoteModel(newAssetId);
  const std::optional<QString> category = q ? Rules::spreadCategory(*q) : std::nullopt;
  const Rules::PriceSteps steps =
      Rules::hkPriceSteps(core::SymbolUtils::market(newAssetId), category, value, currentDefaultStep());
  priceStepUp = steps.up;
  priceStepDown = steps.down;
  rebuild();
}

void TradeAction::accountManagerListener() {
  endRunOnAccountChange();
  const bool now = AccountManager::shared().isAccountLogin();
  if (now == accountLoggedIn) return;
  accountLoggedIn = now;
  const QPointer<TradeAction> self(this);
  async::spawn([self, id = _params.assetId]() -> QCoro::Task<> {
    if (!self) co_return;
    QCoro::Task<void> load = self->initPageData(id);
    co_await std::move(load);
    if (self && main_layout::MainLayoutNavigator::shared().isTrade()) {
      QCoro::Task<void> risk = self->checkShowBStockRiskDialog();
      co_await std::move(risk);
    }
  });
}

void TradeAction::registerCardAction() {
  if (!_params.inCard || _cardAction) return;
  auto* card = state::maybeRead<TradePanelCardHost>(this);
  auto* app = controller::AppController::instance();
  if (card == nullptr || app == nullptr) return;
  const QPointer<TradeAction> self(this);
  _cardAction = std::make_shared<controller::Action>(
      card->actionId(), [self](QVariantMap arguments) -> QCoro::Task<QVariant> {
        if (!self) co_return QVariant();
        QString symbol = arguments.value(QStringLiteral("assetId")).toString();
        if (symbol.isEmpty()) symbol = self->newAssetId;
        QCoro::Task<void> load = self->initPageData(symbol);
        co_await std::move(load);
        co_return QVariant();
      });
  app->registerAction(_cardAction);
}

void TradeAction::unregisterCardAction() {
  if (!_cardAction) return;
  // A newer panel of the card may hold the name by now: its action stays.
  auto* app = controller::AppController::instance();
  if (app && app->getAction(_cardAction->path()) == _cardAction) app->unregisterAction(_cardAction->path());
  _cardAction.reset();
}

void TradeAction::onVisibility(bool visible) {
  _vm->setPanelVisible(visible);
  if (visible) {
    async::spawn(checkShowBStockRiskDialog());
  } else {
    bStockRiskChecked = false;
  }
}

QCoro::Task<void> TradeAction::checkShowBStockRiskDialog() {
  const quote::QuoteModelPtr q = quote::CacheManager::shared().getQuoteModel(newAssetId);
  if (!accountLoggedIn || !q || !quote::QuoteModelCValue::isBStock(*q) || isShowingBStockRisk) co_return;
  isShowingBStockRisk = true;
  bStockRiskChecked = true;
  const QPointer<TradeAction> self(this);
  QCoro::Task<bool> shown = BStockTradeRiskDialog::show(this, QORVDialogType::confirm);
  const bool accepted = co_await std::move(shown);
  if (!self) co_return;
  isShowingBStockRisk = false;
  if (!accepted && _searchController) _searchController->clearTextField();
}

QLineEdit* TradeAction::symbolField() const {
  if (_greySearch) return _greySearch->field();
  return _searchContainer && _searchContainer->search() ? _searchContainer->search()->field() : nullptr;
}

void TradeAction::unfocusSymbolField() {
  if (QLineEdit* field = symbolField(); field && field->hasFocus()) field->clearFocus();
}

void TradeAction::onSymbolSelected(const QString& symbol, bool picked) {
  if (symbol.isEmpty()) return;
  if (!picked) {
    // The field lost focus: that also happens while this panel or its window
    // is destroyed (the window's deactivation takes the focus), when nothing
    // may be built under them. The code is applied from the event loop, and
    // not at all once the panel is gone.
    QMetaObject::invokeMethod(this, [this, symbol] { applySymbol(symbol); }, Qt::QueuedConnection);
    return;
  }
  if (_params.inCard) {
    // A pick from the list goes to the host, which hands the symbol back.
    if (state::maybeRead<TradePanelCardHost>(this)) {
      handToHost(symbol);
      return;
    }
    applySymbol(symbol);
    return;
  }
  if (state::maybeRead<FastTradeHost>(this)) {
    handToHost(symbol);
    return;
  }
  pickInMainWindow(symbol);
}

void TradeAction::onGreySymbolSelected(const QString& symbol) {
  if (symbol.isEmpty()) return;
  if (state::maybeRead<FastTradeHost>(this)) {
    handToHost(symbol);
    return;
  }
  pickInMainWindow(symbol);
}

void TradeAction::handToHost(const QString& symbol) {
  // From the event loop: a host that builds a new panel for the symbol
  // deletes this one, field and all, and the pick comes from inside the field.
  QMetaObject::invokeMethod(
      this,
      [this, symbol] {
        if (_params.inCard) {
          if (auto* card = state::maybeRead<TradePanelCardHost>(this)) card->updateAssetId(this, symbol);
        } else if (auto* fast = state::maybeRead<FastTradeHost>(this)) {
          fast->updateAssetId(symbol, true);
        }
      },
      Qt::QueuedConnection);
}

void TradeAction::pickInMainWindow(const QString& symbol) {
  CurrentStockManager& current = CurrentStockManager::instance();
  if (upper(symbol) == upper(current.symbol())) {
    unfocusSymbolField();
    // The screen already shows it; a panel that left it for a typed code takes it back.
    applySymbol(symbol);
    return;
  }
  auto* centre = state::maybeRead<QuoteCentreSelection>(this);
  if (centre && main_layout::MainLayoutNavigator::shared().isQuote()) {
    centre->updateSelectedStock(symbol, true, core::QuoteStockSource::stockDetailSearch);
    return;
  }
  current.updateSelectedStock(
      symbol, {.positioning = true,
               .source = _params.fromAssetInfo ? core::CurrentStockSource::stockDetailSearch
                                               : core::CurrentStockSource::tradeTabSearch});
}

bool TradeAction::symbolFromTradeSearch() const {
  if (auto* fast = state::maybeRead<FastTradeHost>(this)) return fast->tradeSearch();
  auto* centre = state::maybeRead<QuoteCentreSelection>(this);
  if (centre && main_layout::MainLayoutNavigator::shared().isQuote()) {
    return centre->source() == core::QuoteStockSource::stockDetailSearch;
  }
  const core::CurrentStockSource mine =
      _params.fromAssetInfo ? core::CurrentStockSource::stockDetailSearch : core::CurrentStockSource::tradeTabSearch;
  return CurrentStockManager::instance().source() == mine;
}

void TradeAction::applySymbol(const QString& symbol) {
  if (upper(symbol) == upper(newAssetId)) {
    rebuild();
    return;
  }
  async::spawn(initPageData(symbol));
  async::spawn(_vm->checkIsInPTPList(symbol));
}

// --- layout ------------------------------------------------------------------

void TradeAction::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  registerCardAction();
  showGreyMarketTipsOnce();
  if (!_visibility.isWatching()) {
    _visibility = frame::VisibilityWatcher::of(this).watch(this, [this](bool visible) { onVisibility(visible); });
  }
}

void TradeAction::showGreyMarketTipsOnce() {
  if (_greyTipsAsked || !Rules::isGrey(_params.tradePageMode) || _params.fromAssetInfo) return;
  _greyTipsAsked = true;
  // After the first frame: the notice goes over the panel's window.
  const QPointer<TradeAction> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (!self) return;
        async::spawn([self]() -> QCoro::Task<> {
          if (!self) co_return;
          QCoro::Task<bool> shown = TradeGreyMarketDialog::toastGreyMarketTips(self.data());
          (void)co_await std::move(shown);
        });
      },
      Qt::QueuedConnection);
}

void TradeAction::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().background);
}

void TradeAction::buildSearch() {
  _searchController = std::make_unique<TradePageSearchController>();
  if (Rules::isGrey(_params.tradePageMode)) {
    // Grey-market securities are not in the broker's search: today's grey list is.
    _greySearch = new TradePageGreySearch(
        {.assetId = newAssetId,
         .readOnly = _params.tradePageMode == TradePageMode::greyMarketModify,
         .onSelected = [this](const QString& symbol) { onGreySymbolSelected(symbol); },
         .focusOrder = 1});
    _column->addWidget(_greySearch);
    return;
  }
  TradePageSearchContainer::Options search;
  search.assetId = newAssetId;
  search.readOnly = Rules::isModify(_params.tradePageMode);
  search.listHeight = _params.fromAssetInfo ? 280 : 314;
  search.focusOrder = 1;
  search.controller = _searchController.get();
  if (auto* fast = state::maybeRead<FastTradeHost>(this)) search.autofocus = fast->autofocusSymbol();
  search.onSelect = [this](const QString& symbol, bool picked) { onSymbolSelected(symbol, picked); };
  _searchContainer = new TradePageSearchContainer(std::move(search));
  _column->addWidget(_searchContainer);
}

void TradeAction::buildLayout() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  _content = new QWidget;
  _column = new QVBoxLayout(_content);
  _column->setContentsMargins(0, 0, 0, 0);
  _column->setSpacing(0);
  const l10n::L10n t = l10n::L10n::of(this);

  if (_params.fromAssetInfo) _column->addSpacing(12);

  buildSearch();

  _directionRow = new TradeDirectionRow(&_vm->directionVm());
  _column->addWidget(_directionRow);

  _orderTypeSelect = new TradeOrderTypeSelect({_vm->currentOrderType()}, _vm->currentOrderType(),
                                              [this](OrderType type) {
                                                _vm->setCurrentOrderType(type);
                                                TradeOrderTypeSelect::recordSelection(type);
                                                rebuild();
                                              });
  _orderTypeSelect->setCursor(Qt::PointingHandCursor);
  TradeRowItem::Options typeRow;
  typeRow.title = t.tradePage_order_type_with_space();
  typeRow.content = _orderTypeSelect;
  typeRow.showQuestionMark = true;
  typeRow.onQuestionMarkTap = [] {
    webview::DesktopWebViewWindow::Options o;
    o.canResize = false;
    o.canChangeTitle = true;
    const auto window = webview::DesktopWebViewWindow::create(
        QSizeF(375, 700), config::Settings::generalWebUrl() + QStringLiteral("/marker_order_explain"),
        QStringLiteral("OrderMO"), o);
    async::spawn(window->open());
  };
  _orderTypeRow = new TradeRowItem(std::move(typeRow));
  _column->addWidget(_orderTypeRow);

  TradePageAssetPanel::Inputs in;
  in.assetId = newAssetId;
  _assetPanel = new TradePageAssetPanel(std::move(in), _vm->entrySource());
  _column->addWidget(_assetPanel);

  _ptpTip = new QLabel(t.us_in_ptp_list_trade_tips());
  _ptpTip->setObjectName(QStringLiteral("ptpTip"));
  _ptpTip->setWordWrap(true);
  _ptpTip->setVisible(false);
  _column->addWidget(_ptpTip);

  _column->addStretch(1);
  if (!_params.fromAssetInfo) {
    SubmitRow::Options o;
    o.disabled = true;
    o.hotKeyEnable = _params.isVisible;
    o.mode = _params.tradePageMode;
    o.onSubmit = [this](bool isSell) {
      if (isSubmitDisabled()) return;
      startTrade(isSell);
      const auto& clicked = isSell ? config::statistic::TradeEvent::clickSell() : config::statistic::TradeEvent::clickBuy();
      (void)clicked.report();
      const auto& side = isSell ? config::statistic::CustomEvent::tradeDirectionSell()
                                : config::statistic::CustomEvent::tradeDirectionBuy();
      (void)side.report();
    };
    _submitRow = new SubmitRow(std::move(o), _vm->side());
    _column->addWidget(_submitRow);
  }

  ui::BatchAssetSubscribe::Params sub;
  sub.assets = QStringList{newAssetId};
  sub.types = {quote::MessageReqCmd::subscribeSnapshot};
  sub.onChanged = [this](const quote::Dispatcher&) { onSnapshotPush(); };
  _subscribe = new ui::BatchAssetSubscribe(new ui::FocusScopeWidget(_content), std::move(sub));
  outer->addWidget(_subscribe);
  rebuild();
}

void TradeAction::onSnapshotPush() { schedulePushRebuild(); }

void TradeAction::schedulePushRebuild() {
  if (_pushPending) return;
  _pushPending = true;
  _pushTimer.start();
}

void TradeAction::applyOrderTypeRow() {
  const bool hk = getIsHKStockMarket();
  const bool waiting = newAssetId.isEmpty() || (hk && _params.tradePageMode == TradePageMode::normal && !_vm->orderTypesReady);
  OfferedOrderTypesQuery query;
  query.mode = _params.tradePageMode;
  query.market = core::SymbolUtils::market(newAssetId);
  query.accountSignedIn = accountLoggedIn;
  query.ruleKnown = TradeManager::shared().tradeSessionRule().has_value();
  if (query.ruleKnown) query.orderTypeAllowed = TradeManager::shared().tradeSessionRule()->orderTypeAllowed;
  query.current = _vm->currentOrderType();
  _orderTypeSelect->setOrderTypes(selectorOrderTypes(query));
  _orderTypeSelect->setCurrent(_vm->currentOrderType());
  _orderTypeSelect->setVisible(!waiting);
  _orderTypeRow->setVisible(!newAssetId.isEmpty());
  if (QWidget* mark = _orderTypeRow->questionMark()) mark->setVisible(hk);
}

void TradeAction::rebuild() {
  if (!_assetPanel || !_vm) return;
  ++_rebuilds;
  const bool us = core::SymbolUtils::market(newAssetId) == quote::MarketType::us;
  setFixedHeight(us ? kUsHeight : kHeight);
  applyOrderTypeRow();
  _directionRow->setVisible(_vm->directionVm().isEnabled());

  // The field stands for the symbol the panel trades, whoever set it.
  if (_searchContainer) _searchContainer->viewModel()->showSymbol(newAssetId);
  if (_greySearch && _greySearch->assetId().compare(newAssetId, Qt::CaseInsensitive) != 0) _greySearch->setAssetId(newAssetId);

  const providers::TradeInfo& info = currentTradeInfo(TradeHelp::tradeCurrency(newAssetId));
  const quote::QuoteModelPtr q = quote::CacheManager::shared().getQuoteModel(newAssetId);
  TradePageAssetPanel::Inputs in;
  in.moneyAmount = getTotalAmount();
  in.onPriceChange = [this](double v) { enterPrice(v); };
  in.onAmountChange = [this](double v) { enterAmount(v); };
  in.priceText = _vm->priceController.text();
  in.amountText = _vm->amountController.text();
  in.onPriceTextChanged = [this](const QString& text) {
    ++_priceEntries;
    _vm->priceController.setText(text);
  };
  in.onAmountTextChanged = [this](const QString& text) {
    ++_amountEntries;
    _vm->amountController.setText(text);
  };
  in.mainAssets = info.mainAssets;
  in.assetId = newAssetId;
  in.lotSize = lotSize;
  in.isHK = getIsHKStockMarket();
  in.isBStock = q && quote::QuoteModelCValue::isBStock(*q);
  in.priceFloat = TradeHelp::getPriceFloat(newAssetId, price >= 1);
  in.upPriceStep = priceStepUp;
  in.downPriceStep = priceStepDown;
  in.positionNum = TradeHelp::findPositionNum(info, newAssetId);
  if (Rules::isModify(_params.tradePageMode) && _vm->orderData) in.filledQty = _vm->orderData->filledQty.value_or(0);
  in.submitDesc = TradeHelp::submitDesc(isSubmitDisabled(), newAssetId, double(quantity), isInitHands(), price, this);
  in.isShowTradeTip = TradeHelp::isShowTradeTip(newAssetId);
  in.tradePageMode = _params.tradePageMode;
  in.orderType = _vm->currentOrderType();
  in.dualCounterAssetInfo =
      TradeHelp::getDualCounterAssetInfo(newAssetId, info, TradeManager::shared().dualCounterRelationship());
  in.hotKeyEnable = _params.isVisible;
  in.priceFocusOrder = 4;
  in.amountFocusOrder = 5;
  in.category = q ? Rules::spreadCategory(*q) : std::nullopt;
  _assetPanel->setInputs(std::move(in));

  _ptpTip->setVisible(_vm->isInPTPList);
  if (_submitRow) {
    _submitRow->setSide(_vm->side());
    _submitRow->setMode(_params.tradePageMode);
    _submitRow->setDisabled(isSubmitDisabled());
    _submitRow->setHotKeyEnable(_params.isVisible);
  }
  if (_subscribe) {
    ui::BatchAssetSubscribe::Params sub = _subscribe->params();
    if (sub.assets != QStringList{newAssetId}) {
      sub.assets = QStringList{newAssetId};
      _subscribe->setParams(std::move(sub));
    }
  }
}

}  // namespace qorvi::module::trade
