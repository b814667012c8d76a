#include "app/module/utils/function/fast_trade/fast_trade_view_model.h"

#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/stack/tab_controller.h"
#include "async/spawn.h"
#include "json/json.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace qorvi::module::function {

namespace {

using core::TradePageMode;

// The order of an action's argument map: a map in TradeOrder's JSON form.
std::optional<providers::TradeOrder> orderArgument(const QVariantMap& arguments) {
  const QVariant value = arguments.value(QStringLiteral("order"));
  if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
  const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(value.toMap())).toJson(QJsonDocument::Compact);
  const std::optional<Json> json = json::parse(QByteArrayView(text));
  if (!json || !json->is_object()) return std::nullopt;
  return providers::TradeOrder::fromJson(*json);
}

QCoro::Task<void> loadGreyMarketList() {
  auto fetched = quote::GreyMarketQuoteProvider::shared().fetchGreyMarketList();
  (void)co_await std::move(fetched);
}

}  // namespace

FastTradeActionHandle::~FastTradeActionHandle() = default;

FastTradeViewModel::FastTradeViewModel(QString assetId, TradePageMode mode, std::optional<providers::TradeOrder> order,
                                       std::shared_ptr<FastTradeActionHandle> actionHandle)
    : _assetId(std::move(assetId)), _mode(mode), _order(std::move(order)), _actionHandle(std::move(actionHandle)) {
  registerAction(kSwitchTabAction, [this](const QVariantMap& arguments) {
    const QVariant index = arguments.value(QStringLiteral("index"));
    if (index.isValid()) switchTab(index.toInt());
  });
  registerAction(kModifyOrderAction, [this](const QVariantMap& arguments) {
    if (std::optional<providers::TradeOrder> order = orderArgument(arguments)) updateModifyOrder(*order);
  });
  if (_mode == TradePageMode::greyMarket && _actionHandle) _actionHandle->startOnSell();
  registerAction(kUpdateAssetIdAction, [this](const QVariantMap& arguments) {
    const QString symbol = arguments.value(QStringLiteral("assetId")).toString();
    if (!symbol.isEmpty()) updateAssetId(symbol, false);
  });
}

FastTradeViewModel::~FastTradeViewModel() { dispose(); }

void FastTradeViewModel::registerAction(const QString& name, std::function<void(const QVariantMap&)> run) {
  controller::AppController* app = controller::AppController::instance();
  if (!app) return;
  // Held weakly: an action run after the page is gone does nothing.
  QPointer<FastTradeViewModel> self(this);
  auto action = std::make_shared<controller::Action>(
      name, [self, run = std::move(run)](QVariantMap arguments) -> QCoro::Task<QVariant> {
        if (self && !self->_disposed) run(arguments);
        co_return QVariant();
      });
  app->registerAction(action);
  _actions.push_back(std::move(action));
}

void FastTradeViewModel::dispose() {
  if (_disposed) return;
  _disposed = true;
  controller::AppController* app = controller::AppController::instance();
  for (const std::shared_ptr<controller::Action>& action : _actions) {
    // Another page may have registered the name since; its action stays.
    if (app && app->getAction(action->path()) == action) app->unregisterAction(action->path());
  }
  _actions.clear();
}

void FastTradeViewModel::switchTab(int index) {
  if (!_tabController || _tabController->index() == 1) return;
  _tabController->animateTo(index);
}

bool FastTradeViewModel::isGreyMode() const {
  return _mode == TradePageMode::greyMarket || _mode == TradePageMode::greyMarketModify;
}

bool FastTradeViewModel::isModifyMode() const {
  return _mode == TradePageMode::modify || _mode == TradePageMode::greyMarketModify;
}

void FastTradeViewModel::updateAssetId(const QString& symbol, bool tradeSearch) {
  // A modify window stays on its order's security.
  if (isModifyMode() || _disposed) return;
  if (symbol == _assetId) return;
  _searchAutofocus = false;
  _tradeSearch = tradeSearch;
  _assetId = symbol;
  notifyListeners();
}

void FastTradeViewModel::updateModifyOrder(const providers::TradeOrder& order) {
  if (_disposed) return;
  if (_order && _order->orderId == order.orderId && _actionHandle) {
    _actionHandle->onCurrentAmountChange(order.orderQty.value_or(0));
  }
  _order = order;
  _assetId = order.stockCode.value_or(QString());
  notifyListeners();
}

void FastTradeViewModel::fetchGreyMarketList() { async::spawn(loadGreyMarketList()); }

core::AssetTargetType FastTradeViewModel::targetType() const { return trade_helper::getAssetTargetType(_assetId); }

bool FastTradeViewModel::isIndexOrPlate() const {
  const core::AssetTargetType type = targetType();
  return type == core::AssetTargetType::INDEX || type == core::AssetTargetType::plate;
}

bool FastTradeViewModel::isInGreyList() const { return quote::GreyMarketQuoteProvider::shared().store().isInGreyList(_assetId); }

bool FastTradeViewModel::isCanTrade() const { return !isIndexOrPlate() && !isInGreyList(); }

}  // namespace qorvi::module::function
