#include "app/module/utils/tables/bridge/trade_order_bridge_handlers.h"

#include "app/module/utils/tables/trade_order_and_position/trade_order_manager_window.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "async/spawn.h"

namespace qorvi::module {

namespace {

using Ctrl = std::shared_ptr<webview::CefWebViewController>;

// Missing or null: the window for the whole account.
std::optional<QString> securityId(const Json& params) {
  if (!params.is_array() || params.empty() || params[0].is_null()) return std::nullopt;
  if (!params[0].is_string()) throw webview::BridgeParameterError("parameter 0 is not text");
  const QString id = QString::fromStdString(params[0].get<std::string>());
  if (id.isEmpty()) return std::nullopt;
  return id;
}

Json open(core::PositionOrderIndex index, const Json& params) {
  // Not awaited: the page has its answer while the window comes up.
  async::spawn(tables::TradeOrderManagerWindow::show(index, securityId(params)));
  return Json(nullptr);
}

}  // namespace

QCoro::Task<Json> openDeskOrders(QWidget*, Json params) { co_return open(core::PositionOrderIndex::fundOrder, params); }

QCoro::Task<Json> openDeskPositions(QWidget*, Json params) {
  co_return open(core::PositionOrderIndex::fundPosition, params);
}

void registerTradeOrderBridgeHandlers() {
  using webview::JsHandlers;
  JsHandlers::registerHandler(QStringLiteral("openDeskOrders"),
                              [](QWidget* context, Ctrl, Json params) { return openDeskOrders(context, std::move(params)); });
  JsHandlers::registerHandler(QStringLiteral("openDeskPositions"), [](QWidget* context, Ctrl, Json params) {
    return openDeskPositions(context, std::move(params));
  });
}

}  // namespace qorvi::module
