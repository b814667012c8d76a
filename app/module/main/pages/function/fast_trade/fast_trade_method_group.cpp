#include "app/module/main/pages/function/fast_trade/fast_trade_method_group.h"

#include "app/core/utils/safe_convert.h"
#include "app/core/window/main_window_info.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/function/fast_trade/fast_trade_view_model.h"
#include "app/module/utils/function/fast_trade/fast_trade_window_methods.h"
#include "app/module/utils/function/trade_grey/trade_grey_method_group.h"
#include "app/module/utils/tables/trade_order_detail/trade_order_detail_method_group.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/quote/cache/cache_manager.h"

#include <array>
#include <utility>

namespace qorvi::module::main {

namespace {

using Handler = QCoro::Task<Json> (*)(Json data);

core::CurrencyType currentCurrency() {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  return account ? core::currencyTypeFromText(account->currencyType) : core::CurrencyType::HKD;
}

QString currencyName(core::CurrencyType currency) {
  const std::string_view name = utils::enumName(currency);
  return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QCoro::Task<Json> accountNo(Json) { co_return Json(FastTradeMethodGroup::getAccountNo().toStdString()); }
QCoro::Task<Json> tradeSession(Json) { co_return Json(FastTradeMethodGroup::getTradeSession().toStdString()); }
QCoro::Task<Json> currentSymbol(Json) { co_return Json(CurrentStockManager::instance().symbol().toStdString()); }
QCoro::Task<Json> quoteModel(Json data) {
  co_return FastTradeMethodGroup::getQuoteModelInfo(core::asString(data, "symbol"));
}
QCoro::Task<Json> mainAssets(Json) {
  co_return providers::TradeManager::shared().getCurrentAccountTradeInfo().mainAssets.toJson();
}
// {currency code: {"name", "ccy", "exRate"}} re-based on the account's currency.
QCoro::Task<Json> currencyRates(Json) {
  Json out = Json::object();
  for (const auto& [ccy, rate] : providers::TradeManager::shared().getRateByCurrency(currentCurrency())) {
    out[ccy.toStdString()] = rate.toJson();
  }
  co_return out;
}
QCoro::Task<Json> currencyType(Json) { co_return Json(currencyName(currentCurrency()).toStdString()); }
QCoro::Task<Json> updatePrivateMode(Json data) {
  providers::AccountManager::shared().updatePrivateMode(core::asBool(data, "isPrivate"));
  co_return Json(nullptr);
}
QCoro::Task<Json> updateModifyOrder(Json data) {
  QCoro::Task<void> ran = function::runActionIfRegistered(
      function::TradeGreyMethodGroup::kModifyOrderAction, {{QStringLiteral("orderId"), core::asString(data, "orderId")}});
  co_await std::move(ran);
  co_return Json(nullptr);
}
// An open fast-trade window switches security (the page ignores "" and its own).
QCoro::Task<Json> updateAssetId(Json data) {
  QCoro::Task<void> ran = function::runActionIfRegistered(
      function::FastTradeViewModel::kUpdateAssetIdAction, {{QStringLiteral("assetId"), core::asString(data, "assetId")}});
  co_await std::move(ran);
  co_return Json(nullptr);
}

const auto& methods() {
  static const std::array<std::pair<QStringView, Handler>, 10> table{{
      {u"accountNo", &accountNo},
      {u"tradeSession", &tradeSession},
      {u"get_current_stock_symbol", &currentSymbol},
      {u"quoteModel", &quoteModel},
      {u"mainAssets", &mainAssets},
      {u"currencyRates", &currencyRates},
      {u"currencyType", &currencyType},
      {u"updatePrivateMode", &updatePrivateMode},
      {u"updateModifyOrder", &updateModifyOrder},
      {u"updateAssetId", &updateAssetId},
  }};
  return table;
}

}  // namespace

void FastTradeMethodGroup::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(function::FastTradeWindowMethods::kGroup,
                                              [] { return std::make_shared<FastTradeMethodGroup>(); });
}

QCoro::Task<Json> FastTradeMethodGroup::onCall(qint64 /*fromWindowId*/, QString name, Json data) {
  for (const auto& [method, handler] : methods()) {
    if (method == name) {
      QCoro::Task<Json> answered = handler(std::move(data));
      co_return co_await std::move(answered);
    }
  }
  co_return Json(nullptr);
}

QString FastTradeMethodGroup::getAccountNo() { return tables::TradeOrderDetailMethodGroup::accountNo(); }

QString FastTradeMethodGroup::getTradeSession() { return tables::TradeOrderDetailMethodGroup::tradeSession(); }

Json FastTradeMethodGroup::getQuoteModelInfo(const QString& symbol) {
  return quote::CacheManager::shared().getQuoteModel(symbol)->toJson();
}

}  // namespace qorvi::module::main
