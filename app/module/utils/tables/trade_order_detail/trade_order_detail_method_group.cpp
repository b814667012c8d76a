#include "app/module/utils/tables/trade_order_detail/trade_order_detail_method_group.h"

#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/safe_convert.h"
#include "app/core/window/main_window_info.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/tables/trade_order_detail/deal_item.h"
#include "app/providers/account_manager.h"
#include "app/providers/api/api_service.h"
#include "app/providers/trade_manager.h"
#include "app/providers/trade_models/trade_items.h"
#include "app/quote/cache/cache_manager.h"
#include "app_core/log/qorv_log.h"

#include <QTimeZone>
#include <exception>

namespace qorvi::module::tables {

namespace {

const char kLoadOrderPath[] = "/account/loadOrder/v1";
const char kLoadDetailsPath[] = "/account/loadDetails/v1";

// Signed by the request layer with the named account's own session.
core::BrokerPostOptions accountRequest(Json body, const QString& accountNo) {
  core::BrokerPostOptions o;
  o.data = std::move(body);
  o.extra = Json{{providers::kTradeAccountNoKey, accountNo.toStdString()}};
  return o;
}

QString symbolOf(const Json& data) { return core::asString(data, "symbol"); }

}  // namespace

void TradeOrderDetailMethodGroup::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(kGroup, [] { return std::make_shared<TradeOrderDetailMethodGroup>(); });
}

QString TradeOrderDetailMethodGroup::accountNo() {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  return account ? account->accountNo : QString();
}

QString TradeOrderDetailMethodGroup::tradeSession() {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  return account && account->tradeSession && !account->tradeSession->isEmpty() ? kSessionPlaceholder : QString();
}

QCoro::Task<Json> TradeOrderDetailMethodGroup::fetchOrderData(QString accountNo, QString orderNo) {
  providers::TradeOrder order;
  if (accountNo.isEmpty()) co_return order.toJson();
  try {
    // The broker's day, whatever the machine's zone.
    const QString today =
        providers::TradeManager::shared().clock().todayIn(QTimeZone("Asia/Hong_Kong")).toString(QStringLiteral("ddMMyyyy"));
    Json body{{"accountNo", accountNo.toStdString()},
              {"orderId", orderNo.toStdString()},
              {"fromDate", today.toStdString()},
              {"toDate", today.toStdString()}};
    QCoro::Task<core::Result<Json, core::CError>> sent =
        core::TradeRequest::post<Json>(QString::fromLatin1(kLoadOrderPath), accountRequest(std::move(body), accountNo));
    const core::Result<Json, core::CError> result = co_await std::move(sent);
    if (result.isSuccess() && result.success().is_object()) {
      const Json rows = core::asList(result.success(), "output");
      for (const Json& row : rows) {
        if (core::asString(row, "orderId") == orderNo) {
          order = providers::TradeOrder::fromJson(row);
          break;
        }
      }
    }
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("order detail: the order did not load: ") + QString::fromUtf8(e.what()));
    order = {};
  }
  co_return order.toJson();
}

QCoro::Task<QString> TradeOrderDetailMethodGroup::fetchOrderDetail(QString accountNo, QString orderNo) {
  std::vector<DealItem> deals;
  if (accountNo.isEmpty()) co_return dealListText(deals);
  try {
    Json body{{"accountNo", accountNo.toStdString()}, {"orderId", orderNo.toStdString()}};
    QCoro::Task<core::Result<Json, core::CError>> sent =
        core::TradeRequest::post<Json>(QString::fromLatin1(kLoadDetailsPath), accountRequest(std::move(body), accountNo));
    const core::Result<Json, core::CError> result = co_await std::move(sent);
    if (result.isSuccess() && result.success().is_object()) {
      for (const Json& row : core::asList(result.success(), "output")) deals.push_back(DealItem::fromJson(row));
    }
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("order detail: the deals did not load: ") + QString::fromUtf8(e.what()));
    deals.clear();
  }
  co_return dealListText(deals);
}

QCoro::Task<Json> TradeOrderDetailMethodGroup::onCall(qint64 /*fromWindowId*/, QString name, Json data) {
  if (name == u"accountNo") co_return Json(accountNo().toStdString());
  if (name == u"tradeSession") co_return Json(tradeSession().toStdString());
  if (name == u"quoteModel") {
    co_return quote::CacheManager::shared().getQuoteModel(symbolOf(data))->toJson();
  }
  if (name == u"priceFloat") {
    const QString symbol = symbolOf(data);
    const quote::QuoteModelPtr model = quote::CacheManager::shared().getQuoteModel(symbol);
    co_return Json(quotes::getPriceFloatByCode(symbol, model.get()));
  }
  if (name == u"tradeOrder") {
    QCoro::Task<Json> loaded = fetchOrderData(core::asString(data, "accountNo"), core::asString(data, "orderNo"));
    co_return co_await std::move(loaded);
  }
  if (name == u"dealItemList") {
    QCoro::Task<QString> loaded = fetchOrderDetail(core::asString(data, "accountNo"), core::asString(data, "orderNo"));
    const QString text = co_await std::move(loaded);
    co_return Json(text.toStdString());
  }
  co_return Json(nullptr);
}

// --- senders

namespace {

QCoro::Task<Json> send(QString name, Json data) {
  QCoro::Task<Json> answer = window::WindowManager::instance().invokeMethod(
      window::WMethod{std::move(name), TradeOrderDetailMethodGroup::kGroup, std::move(data)}, window::kMainWindowId);
  co_return co_await std::move(answer);
}

Json orderArguments(const QString& accountNo, const QString& orderNo, const QString& tradeSession) {
  return Json{{"accountNo", accountNo.toStdString()},
              {"orderNo", orderNo.toStdString()},
              {"tradeSession", tradeSession.toStdString()}};
}

QString textOf(const Json& answer) { return answer.is_string() ? QString::fromStdString(answer.get<std::string>()) : QString(); }

}  // namespace

QCoro::Task<QString> TradeOrderDetailWindowMethods::getAccountNo() {
  QCoro::Task<Json> answer = send(QStringLiteral("accountNo"), Json(nullptr));
  co_return textOf(co_await std::move(answer));
}

QCoro::Task<QString> TradeOrderDetailWindowMethods::getTradeSession() {
  QCoro::Task<Json> answer = send(QStringLiteral("tradeSession"), Json(nullptr));
  co_return textOf(co_await std::move(answer));
}

QCoro::Task<Json> TradeOrderDetailWindowMethods::tradeOrder(QString accountNo, QString orderNo, QString tradeSession) {
  QCoro::Task<Json> answer = send(QStringLiteral("tradeOrder"), orderArguments(accountNo, orderNo, tradeSession));
  co_return co_await std::move(answer);
}

QCoro::Task<QString> TradeOrderDetailWindowMethods::dealItemList(QString accountNo, QString orderNo,
                                                                 QString tradeSession) {
  QCoro::Task<Json> answer = send(QStringLiteral("dealItemList"), orderArguments(accountNo, orderNo, tradeSession));
  co_return textOf(co_await std::move(answer));
}

}  // namespace qorvi::module::tables
