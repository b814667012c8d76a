#include "app/module/utils/trade/action/trade_action_view_model.h"

#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/base/trade_help.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/trade/action/asset_desc_row.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "app/module/utils/trade/action/trade_action_rules.h"
#include "app/module/utils/trade/action/quick_amount_rows.h"
#include "app/module/utils/trade/utils/default_order_type_manager.h"
#include "app/module/utils/trade/utils/trade_service.h"
#include "app/module/utils/trade/widgets/us_trading_session_selector.h"
#include "app/providers/account_manager.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/trade_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/models/quote_model.h"
#include "async/spawn.h"
#include "async/when_all.h"
#include "response_cache/cache_strategy.h"
#include "safe_convert/element_converters.h"

#include <cmath>
#include <utility>

namespace qorvi::module::trade {

using core::TradeBuySellDirection;
using core::TradePageMode;
using tables::OrderType;

namespace {

const QString kSessionHeader = QStringLiteral("Trade-Session");

}  // namespace

void TextController::setText(const QString& text) {
  if (text == _text) return;
  _text = text;
  Q_EMIT textChanged(_text);
}

// What the price and quantity panel reads of this view model.
class TradeActionViewModel::Source final : public OrderEntrySource {
public:
  explicit Source(TradeActionViewModel& vm) : _vm(vm) {
    _sideSub = _vm._directionVm->direction().listen([this](TradeBuySellDirection side) { Q_EMIT sideChanged(side); });
    _focusSub = _vm._priceFocus.listen([this](bool on) {
      if (on) Q_EMIT priceFocusRequested();
    });
    // Cash, purchasing power and holdings move without the price moving (an
    // order's reload, a deposit): the quick row reads them again.
    providers::TradeManager::shared().listen(this, [this] { Q_EMIT quickAmountModelChanged(); });
  }
  [[nodiscard]] bool isUsMarket() const override { return _vm.isUsMarket(); }
  [[nodiscard]] std::optional<double> modifiedOrderQty() const override {
    if (!TradeActionRules::isModify(_vm.tradePageMode) || !_vm.orderData) return std::nullopt;
    return _vm.orderData->orderQty;
  }
  [[nodiscard]] std::optional<TradeBuySellDirection> side() const override { return _vm.side(); }
  void clearQuickAmountHighlight() override {
    if (_vm._quickAmountVm) _vm._quickAmountVm->removeHighlight();
  }
  [[nodiscard]] QWidget* buildQuickAmountRow(TradeBuySellDirection side, QuickAmountRequest request,
                                             QWidget* parent) override {
    return trade::buildQuickAmountRow(_vm._quickAmountVm.get(), side, std::move(request), parent);
  }
  [[nodiscard]] bool updateQuickAmountRow(QWidget* row, TradeBuySellDirection side,
                                          QuickAmountRequest request) override {
    return trade::updateQuickAmountRow(row, _vm._quickAmountVm.get(), side, std::move(request));
  }
  [[nodiscard]] QWidget* buildUsTradingSessionSelector(QWidget* parent) override {
    UsTradingSessionSelector::Options o;
    o.session = _vm.tradingSession();
    o.isModify = TradeActionRules::isModify(_vm.tradePageMode);
    o.onChanged = [vm = QPointer<TradeActionViewModel>(&_vm)](core::UsTradingSession session) {
      if (vm) vm->updateUsTradingSession(session);
    };
    return new UsTradingSessionSelector(std::move(o), parent);
  }
  [[nodiscard]] QWidget* buildAssetDescRow(const std::vector<std::pair<QString, QString>>& pairs,
                                           QWidget* parent) override {
    return new AssetDescRow(pairs, parent);
  }

private:
  TradeActionViewModel& _vm;
  streams::Subscription _sideSub;
  streams::Subscription _focusSub;
};

TradeActionViewModel::TradeActionViewModel(QString assetId, TradePageMode mode, Options options)
    : ViewModelNotifier(std::make_unique<TradeActionViewModelStore>()),
      newAssetId(std::move(assetId)),
      tradePageMode(mode),
      orderData(std::move(options.orderData)),
      controller(options.controller) {
  const std::optional<TradeBuySellDirection> fromController =
      controller ? controller->directionValue() : std::nullopt;
  const TradeBuySellDirection opening = TradeDirectionViewModel::initialSide(
      options.defaultDirection, mode, orderData ? orderData->orderSide : std::nullopt, fromController);
  // Every side taken, the opening one included, reaches the host's controller.
  _directionVm = std::make_unique<TradeDirectionViewModel>(
      opening,
      [this](TradeBuySellDirection side) {
        if (controller) controller->pushDirection(side);
      },
      mode);
  _source = std::make_unique<Source>(*this);
  resetViewModel();
}

TradeActionViewModel::TradeActionViewModel(QString assetId, TradePageMode mode)
    : TradeActionViewModel(std::move(assetId), mode, Options{}) {}

TradeActionViewModel::~TradeActionViewModel() { dispose(); }

OrderEntrySource* TradeActionViewModel::entrySource() const { return _source.get(); }

quote::MarketType TradeActionViewModel::marketType() const { return core::SymbolUtils::market(newAssetId); }
bool TradeActionViewModel::isUsMarket() const { return marketType() == quote::MarketType::us; }
bool TradeActionViewModel::isHkMarket() const { return marketType() == quote::MarketType::hk; }

std::vector<providers::TradeOrder> TradeActionViewModel::todayOrders() const {
  return providers::TradeManager::shared().getCurrentAccountTradeInfo().orderList;
}

std::optional<core::UsTradingSession> TradeActionViewModel::tradingSession() const {
  if (!isUsMarket()) return std::nullopt;
  if (!TradeActionRules::isModify(tradePageMode)) return usTradingSession;
  if (!orderData) return std::nullopt;
  return core::usTradingSessionFromCode(orderData->tradingSessionId);
}

void TradeActionViewModel::setCurrentOrderType(OrderType type) {
  _orderType = type;
  if (type == OrderType::MO && !_pollWanted) {
    _pollWanted = true;
    if (_visible) _pollNow();
  }
  if (isHkMarket() && type == OrderType::AO) {
    if (tradePermission == TradePermission::sellOnly) {
      _directionVm->setEnabled(false);
      _directionVm->setDirection(TradeBuySellDirection::sell);
    } else if (tradePermission == TradePermission::fullTrading) {
      _directionVm->setEnabled(true);
    }
    const quote::QuoteModelPtr q = quote::CacheManager::shared().getQuoteModel(newAssetId);
    priceController.setText(q ? quotes::QuoteModelFieldDisplay::preCloseStr(*q) : QStringLiteral("--"));
  } else if (!TradeActionRules::isModify(tradePageMode)) {
    _directionVm->setEnabled(true);
  }
}

void TradeActionViewModel::resetViewModel() {
  // The old one lives until the row has moved to the new one.
  const std::unique_ptr<QuickAmountViewModel> retired = std::exchange(
      _quickAmountVm, std::make_unique<QuickAmountViewModel>(newAssetId));
  if (_source) Q_EMIT _source->quickAmountModelChanged();
}

void TradeActionViewModel::updateAssetId(const QString& symbol, bool notifyNow) {
  if (symbol != newAssetId) {
    usTradingSession = core::UsTradingSession::preMarketAndRegularTradingHourAndAfterMarketHour;
  }
  newAssetId = symbol;
  resetViewModel();
  if (notifyNow) notify();
}

void TradeActionViewModel::updateUsTradingSession(core::UsTradingSession session) {
  if (session == usTradingSession) return;
  usTradingSession = session;
  notify();
}

QCoro::Task<void> TradeActionViewModel::updateDefaultOrderType(std::vector<OrderType> allowed) {
  if (tradePageMode != TradePageMode::normal || allowed.empty()) co_return;
  const QPointer<TradeActionViewModel> alive(this);
  QCoro::Task<OrderType> asked = DefaultOrderTypeManager::getDefaultOrderType(marketType());
  const OrderType wanted = co_await std::move(asked);
  if (!alive) co_return;
  setCurrentOrderType(applyDefaultOrderType(allowed, wanted, _orderType, tradePageMode));
}

QCoro::Task<void> TradeActionViewModel::requestLotSize(QString symbol) {
  const QPointer<TradeActionViewModel> alive(this);
  QCoro::Task<std::optional<std::vector<core::QuoteIboss>>> asked = TradeService::requestLotSize({symbol});
  const std::optional<std::vector<core::QuoteIboss>> records = co_await std::move(asked);
  if (!alive || !records || records->empty()) co_return;
  lotSizes[symbol] = records->front().lotSize;
}

std::optional<qint64> TradeActionViewModel::lotSize(const QString& symbol) const {
  const auto it = lotSizes.constFind(symbol);
  return it == lotSizes.cend() ? std::nullopt : *it;
}

QCoro::Task<void> TradeActionViewModel::checkIsInPTPList(QString symbol) {
  isInPTPList = false;
  notify();
  if (symbol.isEmpty() || !isUsMarket()) co_return;
  const QPointer<TradeActionViewModel> alive(this);
  core::BrokerPostOptions o;
  o.data = Json{{"assetId", symbol.toStdString()}};
  o.extra = Json{{"trade_session_require", false}};
  o.autoErrorToast = false;
  o.cacheStrategy = std::make_shared<response_cache::CacheWithExpires>(120);
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(kPtpPath, std::move(o));
  const core::Result<Json, core::CError> result = co_await std::move(sent);
  if (!alive || !result.isSuccess() || !result.success().is_object()) co_return;
  // An answer for a symbol the panel has left is dropped.
  if (symbol != newAssetId) co_return;
  const auto it = result.success().find("checkHitPtpStatus");
  isInPTPList = it != result.success().end() && safe_convert::boolNullableConvert(*it).value_or(false);
  notify();
}

QCoro::Task<void> TradeActionViewModel::fetchPurchasingPowerLimit() {
  const providers::AccountPtr account = providers::TradeManager::currentAccount();
  if (!account || !account->isLogin()) co_return;
  try {
    const core::CurrencyType currency = TradeUtils::tradeCurrency(newAssetId);
    const QString code = providers::currencyText(currency);
    const QString accountNo = account->accountNo;
    core::BrokerPostOptions o;
    o.data = Json{{"accountNo", accountNo.toStdString()}, {"currency", code.toStdString()}};
    o.extra = Json{{"trade_session_require", true}};
    o.customHeader = Json{{kSessionHeader.toStdString(), account->tradeSession.value_or(QString()).toStdString()}};
    o.autoErrorToast = false;
    QCoro::Task<core::Result<Json, core::CError>> sent =
        core::TradeRequest::post<Json>(kPurchasingPowerPath, std::move(o));
    const core::Result<Json, core::CError> result = co_await std::move(sent);
    if (!result.isSuccess() || !result.success().is_object()) co_return;
    const Json& p = result.success();
    const auto real = [&p](const char* key) -> std::optional<double> {
      const auto it = p.find(key);
      return it == p.end() ? std::nullopt : safe_convert::doubleNullableConvert(*it);
    };
    providers::TradeInfo& info = providers::TradeManager::shared().getTradeInfoByAccountNo(accountNo, currency);
    info.mainAssets.purchasingPower = real("purchasingPower").value_or(0);
    info.mainAssets.ledgerBalance = real("mainAssetLedgerBalance").value_or(0);
    info.mainAssets.cashOnHold = real("cashOnHold").value_or(0);
    info.mainAssets.cashOnFlow = real("cashOnFlow").value_or(0);
    for (providers::SubAssets& sub : info.subAssetsList) {
      if (sub.currency && sub.currency->toUpper() == code) {
        sub.ledgerBalance = real("subAssetLedgerBalance").value_or(0);
        break;
      }
    }
  } catch (const std::exception&) {
    // Silent: the figures shown stay.
  }
}

QCoro::Task<void> TradeActionViewModel::fetchStockPrice() {
  if (providers::PermissionManager::shared().isLevel2(core::MarketType::hk)) co_return;
  const QPointer<TradeActionViewModel> alive(this);
  const QString symbol = newAssetId;
  QCoro::Task<quote::QuoteModels> fetched = quote::QuoteFetchHandler::getStockQuoteRts({symbol});
  const quote::QuoteModels quotes = co_await std::move(fetched);
  if (!alive) co_return;
  async::spawn(providers::PermissionManager::shared().statisticBMP(core::SymbolUtils::market(symbol)));
  double last = std::nan("");
  if (!quotes.empty() && quotes.front() && quotes.front()->snapshot && quotes.front()->snapshot->last) {
    last = *quotes.front()->snapshot->last;
  }
  priceController.setText(TradeActionRules::priceText(symbol, last));
}

void TradeActionViewModel::updateModifyOrder() {
  if (tradePageMode != TradePageMode::greyMarketModify || !orderData) return;
  for (const providers::TradeOrder& o : todayOrders()) {
    if (o.orderId == orderData->orderId) {
      if (o.orderQty != orderData->orderQty) {
        orderData = o;
        notify();
      }
      return;
    }
  }
}

void TradeActionViewModel::setPanelVisible(bool visible) {
  if (visible == _visible) return;
  _visible = visible;
  if (!visible) {
    _stopPolling();
    return;
  }
  if (!_pollWanted || _pollRunning) return;
  // Back on screen: one poll at once, then the regular interval.
  _pollNow();
}

void TradeActionViewModel::_pollNow() {
  _pollRunning = true;
  async::spawn([this, alive = QPointer<TradeActionViewModel>(this)]() -> QCoro::Task<> {
    QCoro::Task<void> poll = _pollingFunction();
    co_await std::move(poll);
    if (!alive) co_return;
    _pollRunning = false;
    _startPolling();
  });
}

QCoro::Task<void> TradeActionViewModel::_pollingFunction() {
  if (_orderType != OrderType::MO) co_return;
  const QPointer<TradeActionViewModel> alive(this);
  std::vector<QCoro::Task<void>> both;
  both.push_back(fetchPurchasingPowerLimit());
  both.push_back(fetchStockPrice());
  co_await async::whenAll(std::move(both));
  if (alive) notify();
}

void TradeActionViewModel::_startPolling() {
  _stopPolling();
  if (!_visible || !_pollWanted || isDisposed()) return;
  _pollTimer = new QTimer(this);
  _pollTimer->setSingleShot(true);
  _pollTimer->setInterval(kPollIntervalMs);
  connect(_pollTimer, &QTimer::timeout, this, [this] { _pollNow(); });
  _pollTimer->start();
}

void TradeActionViewModel::_stopPolling() {
  if (!_pollTimer) return;
  _pollTimer->stop();
  _pollTimer->deleteLater();
  _pollTimer = nullptr;
}

void TradeActionViewModel::notify() {
  if (!isDisposed()) notifyListeners();
}

void TradeActionViewModel::dispose() {
  if (isDisposed()) return;
  _pollWanted = false;
  _stopPolling();
  ViewModelNotifier::dispose();
  _priceFocus.close();
  _directionVm->dispose();
}

}  // namespace qorvi::module::trade
