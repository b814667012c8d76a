// The real application in a sub-window, with one more method of the group
// "common" ("fast_trade_probe") through which the tests read a trading
// window: its kind, security, mode, loaded order, lower tab, frame limits
// and native title.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/function/fast_trade/fast_trade_container.h"
#include "app/module/main/pages/function/fast_trade/fast_trade_page.h"
#include "app/module/utils/function/fast_trade/fast_trade_view_model.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/module/utils/trade/action/trade_action.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/providers/account_manager.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "utils/enum_support.h"

#include <QApplication>

namespace {

using namespace qorvi;
using module::main::FastTradeContainer;

FastTradeContainer* container() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<FastTradeContainer*>()) return found;
  }
  return nullptr;
}

int dialogs() {
  int shown = 0;
  for (QWidget* w : QApplication::allWidgets()) {
    if (w->objectName() == u"pcPopTipsDialog" && w->isVisible()) ++shown;
  }
  return shown;
}

// Where the shown dialog's confirming button is on the screen.
Json okButton() {
  for (QWidget* w : QApplication::allWidgets()) {
    if ((w->objectName() == u"tipsOk" || w->objectName() == u"popTipsOk") && w->isVisible()) {
      const QPoint at = w->mapToGlobal(w->rect().center());
      return Json{{"x", at.x()}, {"y", at.y()}};
    }
  }
  return nullptr;
}

Json panelState(FastTradeContainer* c) {
  module::trade::TradeActionContainer* order = c->page()->orderPanel();
  module::trade::TradeAction* panel = order ? order->panel() : nullptr;
  if (!panel) return Json::object();
  return Json{{"assetId", panel->newAssetId.toStdString()},
              {"price", panel->price},
              {"quantity", panel->quantity},
              {"lotSize", panel->lotSize},
              {"login", providers::AccountManager::shared().isAccountLogin()}};
}

QCoro::Task<Json> probe(qint64, Json data) {
  FastTradeContainer* c = container();
  // {"action": "order", "price", "quantity"}: a buy through the panel's handle.
  if (c && data.is_object() && data.value("action", std::string()) == "order") {
    c->controller().onCurrentPriceChange(data.value("price", 0.0));
    c->controller().onCurrentAmountChange(data.value("quantity", 0.0));
    c->controller().trade(false);
    co_return Json::object();
  }
  const std::shared_ptr<window::WindowInfo> info = window::WindowManager::instance().currentWindowInfo();
  if (!c || !info) co_return Json::object();
  const module::function::FastTradeViewModel& vm = c->model();
  const QWidget* window = c->window();
  module::tables::TradeOrderPosition* area = c->page()->ordersAndPositions();
  co_return Json{{"kind", info->type().toStdString()},
                 {"assetId", vm.assetId().toStdString()},
                 {"mode", std::string(utils::enumName(vm.tradePageMode()))},
                 {"orderId", vm.order() ? vm.order()->orderId.value_or(QString()).toStdString() : std::string()},
                 {"tab", area ? area->currentIndex() : -1},
                 {"title", window->windowTitle().toStdString()},
                 {"dialogs", dialogs()},
                 {"ok", okButton()},
                 {"panel", panelState(c)},
                 {"winId", qint64(window->winId())},
                 {"frame",
                  {{"width", window->width()},
                   {"height", window->height()},
                   {"minWidth", window->minimumWidth()},
                   {"minHeight", window->minimumHeight()},
                   {"maxWidth", window->maximumWidth()},
                   {"maxHeight", window->maximumHeight()}}}};
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("fast_trade_probe"), &probe);
  });
}
