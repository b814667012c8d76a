// A sub-window that trades: places orders over the request relay, asks for
// loads (forwarded to the main window) and reports what its copy of the
// trading state shows.
#include "support/probe_app.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"

#include <chrono>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using providers::TradeManager;

Json resultJson(const core::OrderResultInfo& r) {
  return Json{{"code", json::str(r.code)}, {"msg", r.msg ? json::str(*r.msg) : Json(nullptr)}};
}

std::shared_ptr<FunctionMethodGroup> tradeGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("newOrder"), [](qint64, Json data) -> QCoro::Task<Json> {
    providers::NewOrderRequest r;
    r.hKEXOrderType = json::qstr(data["hKEXOrderType"]);
    r.orderQty = data["orderQty"].get<qint64>();
    r.orderSide = json::qstr(data["orderSide"]);
    r.stockCode = json::qstr(data["stockCode"]);
    r.orderPrice = data["orderPrice"].get<double>();
    r.accountNo = json::qstr(data.value("accountNo", Json("")));
    // The moment the order is placed here (the relayed order's click, for the benchmark).
    const qint64 clickUs = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
    QCoro::Task<core::OrderResultInfo> placed = TradeManager::shared().requestNewOrder(r);
    Json result = resultJson(co_await std::move(placed));
    result["clickUs"] = clickUs;
    co_return result;
  });
  group->add(QStringLiteral("modifyOrder"), [](qint64, Json data) -> QCoro::Task<Json> {
    providers::ModifyOrderRequest r;
    r.accountNo = json::qstr(data.value("accountNo", Json("")));
    r.orderId = json::qstr(data["orderId"]);
    r.orderQty = data["orderQty"].get<qint64>();
    r.orderSide = json::qstr(data["orderSide"]);
    r.stockCode = json::qstr(data["stockCode"]);
    r.orderPrice = data["orderPrice"].get<double>();
    QCoro::Task<core::OrderResultInfo> placed = TradeManager::shared().requestModifyOrder(r);
    co_return resultJson(co_await std::move(placed));
  });
  group->add(QStringLiteral("cancelOrder"), [](qint64, Json data) -> QCoro::Task<Json> {
    providers::CancelOrderRequest r;
    r.accountNo = json::qstr(data["accountNo"]);
    r.orderId = json::qstr(data["orderId"]);
    r.orderQty = data["orderQty"].get<double>();
    r.orderSide = json::qstr(data["orderSide"]);
    r.stockCode = json::qstr(data["stockCode"]);
    r.orderPrice = data["orderPrice"].get<double>();
    QCoro::Task<core::OrderResultInfo> placed = TradeManager::shared().requestCancelOrder(r);
    co_return resultJson(co_await std::move(placed));
  });
  group->add(QStringLiteral("requestAccountOrders"), [](qint64, Json) -> QCoro::Task<Json> {
    QCoro::Task<providers::ListLoadStatus> loaded = TradeManager::shared().requestAccountOrders();
    const providers::ListLoadStatus status = co_await std::move(loaded);
    co_return std::string(utils::enumName(status));
  });
  group->add(QStringLiteral("requestAccountSecAssets"), [](qint64, Json) -> QCoro::Task<Json> {
    QCoro::Task<bool> loaded = TradeManager::shared().requestAccountSecAssets(core::CurrencyType::HKD);
    co_return co_await std::move(loaded);
  });
  // A local change: notifies here and must not travel back.
  group->add(QStringLiteral("setQuoteMode"), [](qint64, Json data) -> QCoro::Task<Json> {
    TradeManager::shared().setQuoteMode(data.get<bool>());
    co_return true;
  });
  // The whole trading state as this window holds it.
  group->add(QStringLiteral("sharedState"), [](qint64, Json) -> QCoro::Task<Json> {
    co_return TradeManager::shared().sharedData();
  });
  group->add(QStringLiteral("state"), [](qint64, Json) -> QCoro::Task<Json> {
    const providers::TradeInfo info = TradeManager::shared().getCurrentAccountTradeInfo();
    Json positions = Json::array();
    for (const auto& p : info.positionList) positions.push_back(p.toJson());
    const l10n::L10n texts = l10n::L10nHelper::l10n();
    co_return Json{{"orders", static_cast<qint64>(info.orderList.size())},
                   {"unknownText", json::str(texts.tradePage_tips_order_result_unknown())},
                   {"submitFailedText", json::str(texts.tradePage_tips_submit_order_failed())},
                   {"positions", positions},
                   {"isAccountLogin", providers::AccountManager::shared().isAccountLogin()},
                   {"account", TradeManager::currentAccount() ? json::str(TradeManager::currentAccount()->accountNo)
                                                              : Json(nullptr)}};
  });
  return group;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("trade_probe"), [](const Json&) {
      (void)providers::UserManager::shared();
      (void)providers::AccountManager::shared();
      (void)TradeManager::shared();
      return std::make_shared<qorvi::test::ProbeWindowInfo>(QStringLiteral("trade_probe"), QStringLiteral("交易探针"), [] {
        return MethodGroupTable{{ChangeNotifierWMethod::kGroup, std::make_shared<ChangeNotifierWMethod>()},
                                {QStringLiteral("trade"), tradeGroup()}};
      });
    });
  });
}
