#include "app/providers/trade_manager_group.h"

#include "app/core/window/main_window_info.h"
#include "app/core/window/window_manager.h"
#include "app/providers/trade_manager.h"
#include "app_core/log/qorv_log.h"

namespace qorvi::providers {

namespace {

std::optional<core::CurrencyType> currencyOf(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  return utils::enumByName<core::CurrencyType>(value.get_ref<const std::string&>());
}

Json statusJson(ListLoadStatus status) { return std::string(utils::enumName(status)); }

bool flag(const Json& data, const char* key) {
  if (!data.is_object()) return false;
  const auto it = data.find(key);
  return it != data.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

void TradeManagerGroup::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(kGroup, [] { return std::make_shared<TradeManagerGroup>(); });
}

QCoro::Task<Json> TradeManagerGroup::forward(QString name, Json data) {
  try {
    QCoro::Task<Json> asked =
        window::WindowManager::instance().invokeMethod(window::WMethod{std::move(name), kGroup, std::move(data)});
    co_return co_await std::move(asked);
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("trade_manager call failed: ") + QString::fromUtf8(e.what()));
    co_return Json(nullptr);
  }
}

QCoro::Task<Json> TradeManagerGroup::onCall(qint64 /*fromWindowId*/, QString name, Json data) {
  TradeManager& trade = TradeManager::shared();
  Json answer = nullptr;
  if (name == u"initialCurrentTrade") {
    const bool withOrders = !data.is_object() || !data.contains("withOrders") || flag(data, "withOrders");
    answer = co_await trade.reload(flag(data, "force"), withOrders);
  } else if (name == u"switchMainCurrency") {
    const std::optional<core::CurrencyType> currency = currencyOf(data);
    if (!currency) throw std::invalid_argument("not a currency");
    co_await trade.switchMainCurrency(*currency);
  } else if (name == u"requestAccountMainAssets") {
    const std::optional<core::CurrencyType> currency =
        data.is_object() && data.contains("currency") ? currencyOf(data["currency"]) : std::nullopt;
    answer = co_await trade.requestAccountMainAssetsWithParams(flag(data, "force"), currency);
  } else if (name == u"requestAccountSecAssets") {
    const std::optional<core::CurrencyType> currency = currencyOf(data);
    if (!currency) throw std::invalid_argument("not a currency");
    answer = co_await trade.requestAccountSecAssets(*currency);
  } else if (name == u"requestAccountAssetInterest") {
    co_await trade.requestAccountAssetInterest();
  } else if (name == u"requestExchangeRate") {
    co_await trade.requestExchangeRate();
  } else if (name == u"requestAccountSessionRule") {
    co_await trade.requestAccountSessionRule();
  } else if (name == u"requestDualCounterRelationship") {
    answer = co_await trade.requestDualCounterRelationship();
  } else if (name == u"requestAccountOrders") {
    answer = statusJson(co_await trade.requestAccountOrders());
  } else if (name == u"requestTradeHistoryOrderStocks") {
    answer = statusJson(co_await trade.requestTradeHistoryOrderStocks());
  } else if (name == u"requestAccountHistoryOrders" || name == u"requestHistoryOrderPage") {
    QMap<QString, QString> filter;
    if (data.is_object() && data.contains("filter") && data["filter"].is_object()) {
      for (auto it = data["filter"].begin(); it != data["filter"].end(); ++it) {
        if (it.value().is_string()) filter.insert(QString::fromStdString(it.key()), json::qstr(it.value()));
      }
    }
    const QString stockCode =
        data.is_object() && data.contains("stockCode") && data["stockCode"].is_string() ? json::qstr(data["stockCode"]) : QString();
    if (name == u"requestHistoryOrderPage") {
      const int pageNo =
          data.is_object() && data.contains("pageNo") && data["pageNo"].is_number_integer() ? data["pageNo"].get<int>() : 1;
      const HistoryOrderPage page = co_await trade.requestHistoryOrderPage(filter, stockCode, pageNo);
      Json rows = Json::array();
      for (const TradeOrder& o : page.orders) rows.push_back(o.toJson());
      answer = Json{{"status", statusJson(page.status)}, {"pageNo", page.pageNo}, {"output", std::move(rows)}};
    } else {
      answer = statusJson(co_await trade.requestAccountHistoryOrders(filter, stockCode, flag(data, "isReload")));
    }
  } else {
    co_return Json(nullptr);
  }
  // Some loads store without notifying; the caller's window gets the state
  // with its answer all the same.
  co_await trade.shareData();
  co_return answer;
}

}  // namespace qorvi::providers
