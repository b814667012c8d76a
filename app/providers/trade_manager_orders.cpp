// The order requests of TradeManager.
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/symbol_utils.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "async/spawn.h"
#include "frame/next_frame.h"
#include "response_cache/cache_strategy.h"

#include <QPointer>
#include <cmath>

namespace qorvi::providers {

namespace {

using core::CError;
using core::OrderResultInfo;
using core::Result;

const char kNewOrderPath[] = "/account/newOrder/v3";
const char kModifyOrderPath[] = "/account/modifyOrder/v1";
const char kCancelOrderPath[] = "/account/cancelOrder/v1";
const char kSplitAlgoPath[] = "/account/splitAlgo/v1";
const char kNewSplitOrderPath[] = "/account/newSplitOrder/v1";

std::string s(const QString& text) { return text.toStdString(); }

// An order goes to the network once: no rule that could answer it from
// memory or merge it with a twin.
core::BrokerPostOptions orderOptions(Json body, const std::optional<QString>& session, const QString& accountNo) {
  core::BrokerPostOptions o;
  o.data = std::move(body);
  if (session) {
    o.customHeader = Json{{"Trade-Session", s(*session)}};
  }
  // Signed with this account's own session and key, or refused unsent.
  if (!accountNo.isEmpty()) {
    o.extra = Json{{"trade_account_no", s(accountNo)}};
  }
  o.cacheStrategy = response_cache::CacheStrategy::none(false);
  o.autoErrorToast = false;
  return o;
}

}  // namespace

bool isOutcomeUnknown(const CError& error) { return error.isOutcomeUnknown(); }

TradeManager::OrderAccount TradeManager::confirmedAccount(const QString& accountNo, bool mustBeCurrent,
                                                          const QString& failureText) {
  const std::shared_ptr<Account> current = currentAccount();
  if (accountNo.isEmpty()) {
    if (!current || !current->isLogin()) return {nullptr, OrderResultInfo::loginInValid()};
    return {current, {}};
  }
  std::shared_ptr<Account> named = AccountManager::shared().getAccount(accountNo);
  if (mustBeCurrent && named && (!current || current->accountNo != accountNo)) {
    // The user confirmed the order for another account than the one now
    // current: it is not placed for either.
    QString text = failureText;
    if (current) {
      text += QStringLiteral("，") + l10n::L10nHelper::l10n().accountFind_switch_account_to() + QStringLiteral(" ") +
              current->accountNo;
    }
    return {nullptr, OrderResultInfo{OrderResultInfo::kLoginInvalidCode, text}};
  }
  if (!named || !named->isLogin()) {
    return {nullptr, OrderResultInfo{OrderResultInfo::kLoginInvalidCode,
                                     failureText + QStringLiteral("，") +
                                         l10n::L10nHelper::l10n().marketTab_abnormal_account()}};
  }
  return {std::move(named), {}};
}

double TradeManager::handleAmountPerHand(const QString& stockCode, double lotSize) {
  if (!std::isnan(lotSize)) return lotSize;
  return core::SymbolUtils::market(stockCode) == core::MarketType::us ? 1.0 : 100.0;
}

Json newOrderBody(const NewOrderRequest& r, const QString& accountNo) {
  Json b = Json::object();
  b["stockCode"] = s(r.stockCode);
  b["orderPrice"] = r.orderPrice;
  b["orderQty"] = r.orderQty;
  b["orderSide"] = s(r.orderSide);
  b["hKEXOrderType"] = s(r.hKEXOrderType);
  if (r.tradingSessionId) b["tradingSessionId"] = s(*r.tradingSessionId);
  b["accountNo"] = s(accountNo);
  b["orderType"] = "New";
  b["orderId"] = "";
  b["hKEXShortSellFlag"] = "N";
  b["timeInForce"] = "";
  b["orderExpiryDate"] = "";
  b["skipPriceCheck"] = "";
  b["amountPerHand"] = TradeManager::handleAmountPerHand(r.stockCode, r.amountPerHand);
  return b;
}

Json modifyOrderBody(const ModifyOrderRequest& r, const QString& accountNo) {
  Json b = Json::object();
  b["accountNo"] = s(accountNo);
  b["orderId"] = s(r.orderId);
  b["stockCode"] = s(r.stockCode);
  b["orderSide"] = s(r.orderSide);
  b["orderPrice"] = r.orderPrice;
  b["orderQty"] = r.orderQty;
  for (const char* key : {"hKEXOrderType", "hKEXShortSellFlag", "timeInForce", "orderExpiryDate", "skipPriceCheck"}) {
    b[key] = "";
  }
  b["orderType"] = "Modify";
  if (r.tradingSessionId) b["tradingSessionId"] = s(*r.tradingSessionId);
  return b;
}

Json cancelOrderBody(const CancelOrderRequest& r) {
  Json b = Json::object();
  b["accountNo"] = s(r.accountNo);
  b["orderId"] = s(r.orderId);
  b["stockCode"] = s(r.stockCode);
  b["orderSide"] = s(r.orderSide);
  b["orderPrice"] = r.orderPrice;
  b["orderQty"] = r.orderQty;
  b["hKEXOrderType"] = "L";
  for (const char* key : {"hKEXShortSellFlag", "timeInForce", "orderExpiryDate", "skipPriceCheck"}) {
    b[key] = "";
  }
  b["orderType"] = "Cancel";
  return b;
}

Json splitProposalBody(const SplitProposalRequest& r) {
  Json b = Json::object();
  b["stockCode"] = s(r.stockCode);
  b["orderSide"] = s(r.orderSide);
  b["hKEXOrderType"] = s(r.hKEXOrderType);
  b["orderQty"] = r.orderQty;
  b["amountPerHand"] = TradeManager::handleAmountPerHand(r.stockCode, r.amountPerHand);
  return b;
}

Json splitOrderBody(const SplitOrderRequest& r) {
  Json b = Json::object();
  b["orderType"] = "New";
  b["stockCode"] = s(r.stockCode);
  b["orderSide"] = s(r.orderSide);
  b["hKEXShortSellFlag"] = "N";
  b["amountPerHand"] = TradeManager::handleAmountPerHand(r.stockCode, r.amountPerHand);
  b["orders"] = r.orders;
  return b;
}

QCoro::Task<OrderResultInfo> TradeManager::requestNewOrder(NewOrderRequest request) {
  const QString failureText = l10n::L10nHelper::l10n().tradePage_tips_submit_order_failed();
  const OrderAccount resolved = confirmedAccount(request.accountNo, true, failureText);
  if (!resolved.account) co_return resolved.refusal;
  QCoro::Task<OrderResultInfo> placed =
      placeOrder(QString::fromLatin1(kNewOrderPath), newOrderBody(request, resolved.account->accountNo), failureText,
                 true, resolved.account);
  co_return co_await std::move(placed);
}

QCoro::Task<OrderResultInfo> TradeManager::requestModifyOrder(ModifyOrderRequest request) {
  // The order's own account signs its modification, as its cancellation.
  const QString failureText = l10n::L10nHelper::l10n().tradePage_modify_fail();
  const OrderAccount resolved = confirmedAccount(request.accountNo, false, failureText);
  if (!resolved.account) co_return resolved.refusal;
  QCoro::Task<OrderResultInfo> placed =
      placeOrder(QString::fromLatin1(kModifyOrderPath), modifyOrderBody(request, resolved.account->accountNo),
                 failureText, false, resolved.account);
  co_return co_await std::move(placed);
}

QCoro::Task<OrderResultInfo> TradeManager::requestCancelOrder(CancelOrderRequest request) {
  // The order's own account signs its cancellation, whichever account is
  // current; one that holds no session sends nothing.
  const std::shared_ptr<Account> account =
      request.accountNo.isEmpty() ? currentAccount() : AccountManager::shared().getAccount(request.accountNo);
  if (!account || !account->isLogin()) co_return OrderResultInfo::loginInValid();
  QCoro::Task<OrderResultInfo> placed =
      placeOrder(QString::fromLatin1(kCancelOrderPath), cancelOrderBody(request),
                 l10n::L10nHelper::l10n().tradePage_cancel_order_fail(), false, account);
  co_return co_await std::move(placed);
}

QCoro::Task<OrderResultInfo> TradeManager::placeOrder(QString path, Json body, QString failureText, bool isNew,
                                                      std::shared_ptr<Account> account) {
  try {
    if (!account || !account->isLogin()) co_return OrderResultInfo::loginInValid();
    const async::Alive alive = async::guard(this);
    QCoro::Task<Result<Json, CError>> sent =
        core::TradeRequest::post<Json>(std::move(path), orderOptions(std::move(body), account->tradeSession, account->accountNo));
    const Result<Json, CError> result = co_await std::move(sent);
    // Every "0" envelope is an accepted order, with or without a payload.
    if (result.isSuccess()) {
      if (alive) {
        // The loads start after the frame that shows the answer: building
        // and signing their requests would hold up the caller's toast, and
        // their answers come later anyway.
        frame::afterNextFrame([self = QPointer<TradeManager>(this), isNew] {
          if (!self) return;
          if (isNew) {
            async::spawn(self->reload(true, true));
          } else {
            // The tables show the order's new state at once.
            async::spawn(self->requestAccountOrders());
          }
        });
      }
      co_return OrderResultInfo{OrderResultInfo::kSuccessCode, std::nullopt};
    }
    const CError& error = result.failure();
    if (isOutcomeUnknown(error)) {
      // Never sent again: today's orders first, so the caller can show where
      // the order stands, then everything else.
      if (alive) {
        QCoro::Task<ListLoadStatus> orders = requestAccountOrders();
        co_await std::move(orders);
        if (alive) async::spawn(reload(true, false));
      }
      co_return OrderResultInfo::outcomeUnknown(l10n::L10nHelper::l10n().tradePage_tips_order_result_unknown());
    }
    const QString code = error.code.value_or(QStringLiteral("-1"));
    const QString msg = error.msg && !error.msg->isEmpty() ? failureText + QStringLiteral("，") + *error.msg : failureText;
    co_return OrderResultInfo{code, msg};
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("order request failed: ") + QString::fromUtf8(e.what()));
    co_return OrderResultInfo::exception();
  }
}

QCoro::Task<Result<Json, CError>> TradeManager::fetchHkSplitOrderResult(SplitProposalRequest request) {
  core::BrokerPostOptions o;
  o.data = splitProposalBody(request);
  o.cacheStrategy = response_cache::CacheStrategy::none(false);
  o.autoErrorToast = false;
  QCoro::Task<Result<Json, CError>> sent = core::TradeRequest::post<Json>(QString::fromLatin1(kSplitAlgoPath), std::move(o));
  co_return co_await std::move(sent);
}

QCoro::Task<Result<Json, CError>> TradeManager::requestNewSplitOrder(SplitOrderRequest request) {
  // Decided: without a signed-in account nothing is sent; a batch confirmed
  // for an account that is no longer current neither.
  const OrderAccount resolved = confirmedAccount(
      request.accountNo, true, l10n::L10nHelper::l10n().tradePage_tips_submit_order_failed());
  if (!resolved.account) {
    co_return core::Failure<CError>{CError{.type = core::ErrorType::biz,
                                           .code = resolved.refusal.code,
                                           .msg = resolved.refusal.msg,
                                           .delivery = app_core::request::Delivery::notSent}};
  }
  const std::shared_ptr<Account>& account = resolved.account;
  const async::Alive alive = async::guard(this);
  QCoro::Task<Result<Json, CError>> sent = core::TradeRequest::post<Json>(
      QString::fromLatin1(kNewSplitOrderPath), orderOptions(splitOrderBody(request), account->tradeSession, account->accountNo));
  Result<Json, CError> result = co_await std::move(sent);
  // The caller gets the result as it came; a lost answer is looked up here.
  if (alive && result.isFailure() && isOutcomeUnknown(result.failure())) {
    async::spawn(reload(true, true));
  }
  co_return result;
}

}  // namespace qorvi::providers
