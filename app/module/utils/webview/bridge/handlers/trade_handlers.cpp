#include "app/module/utils/webview/bridge/handlers/trade_handlers.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/page_event.h"
#include "app/core/controller/page_jump_controller.h"
#include "app/module/utils/webview/fund_trade_windows.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/providers/account_manager.h"
#include "app/providers/fund_manager/fund_manager.h"
#include "async/spawn.h"

namespace qorvi::webview {

namespace {

using Ctrl = std::shared_ptr<CefWebViewController>;

inline constexpr char kUpdateCurrencyAction[] = "/main2/update_currency";

}  // namespace

void registerTradeHandlers() {
  // A fund page reports a finished trade: the fund state is refreshed and
  // shared with the other windows.
  JsHandlers::registerHandler(QStringLiteral("postWebViewMessageEvent"),
                              [](QWidget*, Ctrl, Json params) -> QCoro::Task<Json> {
                                const std::optional<Json> message = json::parse(bridgeStringParam(params, 0).toStdString());
                                if (!message || !message->is_object()) {
                                  throw BridgeParameterError("the message is no JSON map");
                                }
                                const auto type = message->find("type");
                                if (!message->empty() && type != message->end() && *type == "TradeResult" &&
                                    providers::AccountManager::shared().account()) {
                                  providers::FundManager::shared().onFundInfoChange(true);
                                }
                                co_return Json{{"status", 1}};
                              });

  JsHandlers::registerHandler(QStringLiteral("updateAccountCurrency"),
                              [](QWidget*, Ctrl, Json params) -> QCoro::Task<Json> {
                                const std::optional<QString> currency = bridgeOptionalString(params, 0);
                                if (!currency) co_return Json{{"status", 0}};
                                QCoro::Task<QVariant> running = controller::AppController::invokePath(
                                    QString::fromLatin1(kUpdateCurrencyAction),
                                    QVariantMap{{QStringLiteral("currency"), *currency}});
                                co_await std::move(running);
                                co_return Json{{"status", 1}};
                              });

  JsHandlers::registerHandler(QStringLiteral("toFundQuotePage"), [](QWidget*, Ctrl, Json params) -> QCoro::Task<Json> {
    if (!params.is_array() || params.empty()) throw BridgeParameterError("toFundQuotePage needs its arguments");
    const Json& first = params.at(0);
    Json arguments = first.is_null() ? Json::object() : bridgeObjectParam(params, 0);
    controller::PageJumpController::shared().publishEvent(
        std::make_shared<controller::FundQuotePageEvent>(std::move(arguments)));
    co_return Json();
  });

  JsHandlers::registerHandler(QStringLiteral("fundPurchase"), [](QWidget*, Ctrl, Json params) -> QCoro::Task<Json> {
    async::spawn(module::FundPurchaseWindow::show(bridgeStringParam(params, 0)));
    co_return Json{{"status", 1}};
  });
  JsHandlers::registerHandler(QStringLiteral("fundRedeem"), [](QWidget*, Ctrl, Json params) -> QCoro::Task<Json> {
    async::spawn(module::FundRedeemWindow::show(bridgeStringParam(params, 0)));
    co_return Json{{"status", 1}};
  });
}

}  // namespace qorvi::webview
