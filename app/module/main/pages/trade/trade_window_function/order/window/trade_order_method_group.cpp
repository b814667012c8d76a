#include "app/module/main/pages/trade/trade_window_function/order/window/trade_order_method_group.h"

#include "app/core/utils/safe_convert.h"
#include "app/core/window/main_window_info.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/tables/trade_order_detail/trade_order_detail_method_group.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/quote/cache/cache_manager.h"

namespace qorvi::module::main {

QCoro::Task<Json> TradeOrderSubMethodGroup::onCall(qint64 /*fromWindowId*/, QString name, Json data) {
  if (name == u"selectIndex") {
    const std::optional<QString> text =
        data.is_string() ? std::optional<QString>(QString::fromStdString(data.get<std::string>())) : std::nullopt;
    _stream.add(core::positionOrderIndexFromText(text));
  }
  co_return Json(nullptr);
}

void TradeOrderMethodGroup::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(kGroup, [] { return std::make_shared<TradeOrderMethodGroup>(); });
}

QString TradeOrderMethodGroup::historyOrdersText() {
  Json list = Json::array();
  const providers::TradeInfo info = providers::TradeManager::shared().getCurrentAccountTradeInfo();
  for (const providers::TradeOrder& order : info.historyOrders) list.push_back(order.toJson());
  return QString::fromStdString(list.dump());
}

QCoro::Task<Json> TradeOrderMethodGroup::onCall(qint64 /*fromWindowId*/, QString name, Json data) {
  using tables::TradeOrderDetailMethodGroup;
  if (name == u"accountNo") co_return Json(TradeOrderDetailMethodGroup::accountNo().toStdString());
  if (name == u"tradeSession") co_return Json(TradeOrderDetailMethodGroup::tradeSession().toStdString());
  if (name == u"get_current_stock_symbol") co_return Json(CurrentStockManager::instance().symbol().toStdString());
  if (name == u"quoteModel") {
    co_return quote::CacheManager::shared().getQuoteModel(core::asString(data, "symbol"))->toJson();
  }
  if (name == u"isAccountLogin") co_return Json(providers::AccountManager::shared().isAccountLogin());
  if (name == u"updateSelectedStock") {
    const QString code = core::asString(data, "stockCode");
    if (!code.isEmpty()) CurrentStockManager::instance().updateSymbol(code);
    co_return Json(nullptr);
  }
  if (name == u"historyOrders") co_return Json(historyOrdersText().toStdString());
  co_return Json(nullptr);
}

}  // namespace qorvi::module::main
